#include "lead_trim.h"

#include <algorithm>

namespace zerft {

namespace {
bool AboveZero(char ch) { return static_cast<unsigned char>(ch) > '0'; }
}  // namespace

std::string_view LeadTrimmed(std::string_view chars) {
  auto first = std::find_if(chars.begin(), chars.end(), AboveZero);
  if (first != chars.end()) return chars.substr(static_cast<std::size_t>(first - chars.begin()));
  return chars.empty() ? chars : chars.substr(chars.size() - 1);
}

void LeadTrimmedAppend(std::string& text, std::string_view chars) {
  if (chars.empty()) return;
  if (!text.empty() && AboveZero(text.front())) {
    text.append(chars);
  } else {
    text.assign(LeadTrimmed(chars));
  }
}

}  // namespace zerft
