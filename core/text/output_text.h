#pragma once
// The output of a run held in memory as one text of CR LF-ended lines.

#include <cstdint>
#include <string>
#include <string_view>

namespace zerft {

// The output text as a host keeps it: each added text followed by CR LF. Its lines are the pieces
// that end in CR LF, so an added text with CR LF inside makes several lines, and a long line is
// one line however it is shown.
class OutputText {
 public:
  void Clear();
  void AddLine(std::string_view text);
  // Counts the lines added since the last count, so adding a line costs only its copy.
  std::int64_t LineCount();
  // Removes the line at the 0-based index with its CR LF; an index out of range removes nothing.
  // The last line is found from the end, so the closing step of a run costs the line's length.
  void DeleteLine(std::int64_t index);

  const std::string& Text() const { return text_; }
  std::string TakeText();

 private:
  std::string text_;
  std::size_t countedUpTo_ = 0;  // a line start: text_[0, countedUpTo_) holds countedLines_ lines
  std::int64_t countedLines_ = 0;
};

// The number of CR LF pairs in a text.
std::int64_t CountCrLf(std::string_view text);

// Where the last line of a text that ends in CR LF starts: after the last CR LF that ends before
// the text's final two bytes, or 0 when there is none (a text shorter than two bytes included).
std::size_t LastLineStart(std::string_view text);

}  // namespace zerft
