#pragma once
// The lead-trimming rule by which the name and model fields are collected.

#include <string>
#include <string_view>

namespace zerft {

// Adds each byte of `chars` in turn to the lead-trimmed field `text`: a byte is appended when
// `text` begins with a byte above the digit "0", otherwise it replaces the whole text.
void LeadTrimmedAppend(std::string& text, std::string_view chars);

// The same rule for one byte.
inline void LeadTrimmedAppend(std::string& text, char ch) {
  LeadTrimmedAppend(text, std::string_view(&ch, 1));
}

// The piece of `chars` that a lead-trimmed field collected from `chars` alone holds.
inline std::string_view LeadTrimmed(std::string_view chars) {
  for (std::size_t k = 0; k < chars.size(); ++k) {
    if (static_cast<unsigned char>(chars[k]) > '0') return chars.substr(k);
  }
  return chars.empty() ? chars : chars.substr(chars.size() - 1);
}

}  // namespace zerft
