#pragma once
// White space: the bytes that separate the words of the texts read, as XML and Pawn source have
// them.

#include <string_view>

namespace zerft {

// Space, tab, CR or LF: what separates tokens, and what TrimWhiteSpace takes off.
constexpr bool IsWhiteSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

// Space or tab: the white space within a line.
constexpr bool IsSpaceOrTab(char ch) { return ch == ' ' || ch == '\t'; }

// `text` without the white space at its two ends.
constexpr std::string_view TrimWhiteSpace(std::string_view text) {
  std::size_t start = 0;
  std::size_t end = text.size();
  while (start < end && IsWhiteSpace(text[start])) ++start;
  while (end > start && IsWhiteSpace(text[end - 1])) --end;
  return text.substr(start, end - start);
}

}  // namespace zerft
