#pragma once
// The lead-trimming rule by which the name and model fields are collected.

#include <string>
#include <string_view>

namespace zerft {

// Adds each byte of `chars` in turn to `text`: a byte is appended when `text` begins with a
// byte above "0" (48, unsigned), otherwise it replaces the whole text. So the field keeps its
// text from its first byte above "0" on, or the last byte read when no such byte comes.
void LeadTrimmedAppend(std::string& text, std::string_view chars);

// The same rule for one byte.
inline void LeadTrimmedAppend(std::string& text, char ch) {
  LeadTrimmedAppend(text, std::string_view(&ch, 1));
}

// Where the rule leaves a field collected from `chars` alone, starting empty: the piece of
// `chars` that the field then holds.
inline std::string_view LeadTrimmed(std::string_view chars) {
  for (std::size_t k = 0; k < chars.size(); ++k) {
    if (static_cast<unsigned char>(chars[k]) > '0') return chars.substr(k);
  }
  return chars.empty() ? chars : chars.substr(chars.size() - 1);
}

}  // namespace zerft
