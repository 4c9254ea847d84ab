// The line-break rule of loading a text, on arbitrary bytes.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fail.h"
#include "line_breaks.h"

namespace {

using zerft::fuzz::Fail;

// CR LF stays one break; a CR or an LF on its own is a break of its own.
std::string Reference(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += "\r\n";
      ++i;
    } else if (text[i] == '\r' || text[i] == '\n') {
      out += "\r\n";
    } else {
      out += text[i];
    }
  }
  return out;
}

bool OnlyCrLf(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
  }
  return true;
}

std::string WithoutBreaks(std::string_view text) {
  std::string out;
  for (char ch : text) {
    if (ch != '\r' && ch != '\n') out += ch;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string normal = zerft::NormalizeLineBreaks(text);

  if (!OnlyCrLf(normal)) Fail("a break other than CR LF is left", text);
  if (WithoutBreaks(normal) != WithoutBreaks(text))
    Fail("a byte other than CR, LF was changed", text);
  if (normal != Reference(text)) Fail("breaks counted differently", text);
  if (zerft::NormalizeLineBreaks(normal) != normal)
    Fail("normalising twice changes the text", text);
  if (zerft::HasOnlyCrLfBreaks(text) != (normal == text)) {
    Fail("HasOnlyCrLfBreaks disagrees with what normalising does", text);
  }
  if (!zerft::HasOnlyCrLfBreaks(normal)) Fail("HasOnlyCrLfBreaks rejects a normalised text", text);
  return 0;
}
