#include "output_text.h"

#include <cstdint>
#include <utility>

#include "simd.h"

namespace zerft {

std::int64_t CountCrLf(std::string_view text) {
  std::int64_t count = 0;
  const char* data = text.data();
  const std::size_t size = text.size();
  std::size_t i = 0;
  // Sixty-four bytes a step: a pair ends where an LF follows a CR, the CR of a block's last byte
  // carried into the next block. Pairs are a few a block, so their bits are counted one by one.
  std::uint64_t carry = 0;
  for (; i + 64 <= size; i += 64) {
    const auto [cr, lf] = simd::EqualMasks64(data + i, '\r', '\n');
    for (std::uint64_t ends = ((cr << 1) | carry) & lf; ends != 0; ends &= ends - 1) ++count;
    carry = cr >> 63;
  }
  if (carry && i < size && data[i] == '\n') {
    ++count;
    ++i;
  }
  for (; i + 1 < size; ++i) count += data[i] == '\r' && data[i + 1] == '\n';
  return count;
}

std::size_t LastLineStart(std::string_view text) {
  if (text.size() < 2) return 0;
  const std::size_t crlf = text.substr(0, text.size() - 2).rfind("\r\n");
  return crlf == std::string_view::npos ? 0 : crlf + 2;
}

void OutputText::Clear() {
  text_.clear();
  countedUpTo_ = 0;
  countedLines_ = 0;
}

void OutputText::AddLine(std::string_view text) {
  text_ += text;
  text_ += "\r\n";
}

std::int64_t OutputText::LineCount() {
  countedLines_ += CountCrLf(std::string_view(text_).substr(countedUpTo_));
  countedUpTo_ = text_.size();
  return countedLines_;
}

void OutputText::DeleteLine(std::int64_t index) {
  const std::int64_t count = LineCount();
  if (index < 0 || index >= count) return;
  std::size_t start = 0;
  std::size_t end = 0;  // one past the line's CR LF
  if (index == count - 1) {
    start = LastLineStart(text_);
    end = text_.size();
  } else {
    std::size_t k = 0;
    for (std::int64_t line = 0; line < index; ++line) k = text_.find("\r\n", k) + 2;
    start = k;
    end = text_.find("\r\n", k) + 2;
  }
  text_.erase(start, end - start);
  // The lines before the deleted one stay counted.
  countedUpTo_ = start;
  countedLines_ = index;
}

std::string OutputText::TakeText() {
  countedUpTo_ = 0;
  countedLines_ = 0;
  return std::exchange(text_, {});
}

}  // namespace zerft
