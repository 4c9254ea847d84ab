#include "output_text.h"

#include <cstring>
#include <utility>

namespace zerft {

std::int64_t CountCrLf(std::string_view text) {
  std::int64_t count = 0;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    const void* cr = std::memchr(p, '\r', static_cast<std::size_t>(end - p));
    if (!cr) break;
    p = static_cast<const char*>(cr) + 1;
    if (p < end && *p == '\n') {
      ++count;
      ++p;
    }
  }
  return count;
}

void OutputText::Clear() {
  text_.clear();
  lineCount_ = 0;
}

void OutputText::AddLine(std::string_view text) {
  text_ += text;
  text_ += "\r\n";
  // The CR LF appended cannot pair with the bytes around it, so the count is additive.
  lineCount_ += CountCrLf(text) + 1;
}

void OutputText::DeleteLine(std::int64_t index) {
  if (index < 0 || index >= lineCount_) return;
  std::size_t start = 0;
  std::size_t end = 0;  // one past the line's CR LF
  if (index == lineCount_ - 1) {
    // The text ends in the last line's CR LF; the line starts after the CR LF before it.
    end = text_.size();
    start = 0;
    for (std::size_t k = end - 2; k >= 2; --k) {
      if (text_[k - 1] == '\n' && text_[k - 2] == '\r') {
        start = k;
        break;
      }
    }
  } else {
    std::int64_t line = 0;
    std::size_t k = 0;
    while (true) {
      const std::size_t crlf = text_.find("\r\n", k);
      if (line == index) {
        start = k;
        end = crlf + 2;
        break;
      }
      k = crlf + 2;
      ++line;
    }
  }
  text_.erase(start, end - start);
  --lineCount_;
}

std::string OutputText::TakeText() {
  lineCount_ = 0;
  return std::exchange(text_, {});
}

}  // namespace zerft
