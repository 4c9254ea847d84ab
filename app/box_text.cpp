#include "box_text.h"

#include <optional>

#include "blanks.h"
#include "line_breaks.h"
#include "map_form.h"
#include "text_encoding.h"

namespace zerft::app {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

// The encoding that the XML declaration at the start of `text` names, or none.
std::optional<std::string_view> DeclaredEncoding(std::string_view text) {
  if (StartsWith(text, kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
  constexpr std::string_view kOpen = "<?xml";
  if (!StartsWith(text, kOpen) || text.size() == kOpen.size() ||
      !IsWhiteSpace(text[kOpen.size()])) {
    return std::nullopt;
  }
  const std::string_view declaration = text.substr(0, text.find("?>"));
  std::size_t at = declaration.find("encoding");
  if (at == std::string_view::npos) return std::nullopt;
  at += 8;
  const auto skipBlanks = [&] {
    while (at < declaration.size() && IsWhiteSpace(declaration[at])) ++at;
  };
  skipBlanks();
  if (at >= declaration.size() || declaration[at] != '=') return std::nullopt;
  ++at;
  skipBlanks();
  if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\'')) {
    return std::nullopt;
  }
  const std::size_t close = declaration.find(declaration[at], at + 1);
  if (close == std::string_view::npos) return std::nullopt;
  return declaration.substr(at + 1, close - at - 1);
}

bool IsUtf8Name(std::string_view name) {
  std::string lower;
  for (const char ch : name) lower += ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch + 32) : ch;
  return lower == "utf-8" || lower == "utf8";
}

}  // namespace

TextEncoding ShownEncoding(std::string_view bytes) {
  if (StartsWith(bytes, kUtf8ByteOrderMark)) return TextEncoding::kUtf8;
  return !IsAscii(bytes) && IsUtf8(bytes) ? TextEncoding::kUtf8 : TextEncoding::kCp1251;
}

std::size_t ShownUtf8Length(std::string_view bytes, TextEncoding encoding) {
  return encoding == TextEncoding::kUtf8 ? bytes.size() : Utf8LengthOfCp1251(bytes);
}

void AppendShownUtf8(std::string_view bytes, TextEncoding encoding, std::string& utf8) {
  if (encoding == TextEncoding::kUtf8) {
    utf8 += bytes;
  } else {
    AppendUtf8OfCp1251(bytes, utf8);
  }
}

std::string ShownUtf8(std::string_view bytes) {
  std::string utf8;
  AppendShownUtf8(bytes, ShownEncoding(bytes), utf8);
  return utf8;
}

std::string UneditedBytes(std::string_view utf8, TextEncoding shown) {
  // The box holds the UTF-8 of the table's characters, each of which has its byte.
  return shown == TextEncoding::kUtf8 ? std::string(utf8) : EncodeCp1251FromUtf8(utf8).bytes;
}

TextEncoding EditedEncoding(std::string_view utf8, TextEncoding shown) {
  if (DetectMapForm(utf8) != MapForm::kEditor) return shown;
  const std::optional<std::string_view> declared = DeclaredEncoding(utf8);
  if (!declared || IsUtf8Name(*declared)) return TextEncoding::kUtf8;
  return IsWindows1251Name(*declared) ? TextEncoding::kCp1251 : shown;
}

EncodeResult EditedBytes(std::string_view utf8, TextEncoding shown) {
  EncodeResult result;
  if (EditedEncoding(utf8, shown) == TextEncoding::kUtf8) {
    result.bytes = utf8;
  } else {
    result = EncodeCp1251FromUtf8(utf8);
    if (result.unmapped) return result;
  }
  if (!HasOnlyCrLfBreaks(result.bytes)) result.bytes = NormalizeLineBreaks(result.bytes);
  return result;
}

}  // namespace zerft::app
