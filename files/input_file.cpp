#include "input_file.h"

#include <algorithm>

#include "line_breaks.h"

namespace zerft {

namespace sf = system_files;

namespace {

[[noreturn]] void TextExceedsCapacity() { throw FileError(FileProblem::kTextExceedsMemoCapacity); }

}  // namespace

InputFile::InputFile(const std::string& path, std::size_t maxBytes, InputAccess access) {
  const sf::File file = NamesStandardStream(path) ? sf::StandardInput() : sf::OpenToRead(path);
  const std::optional<sf::Status> status =
      file.IsOpen() ? sf::StatusOf(file) : std::optional<sf::Status>();
  if (!status || status->kind == sf::Kind::kFolder) {
    throw FileError(FileProblem::kCannotOpen, ShownPath(path));
  }
  std::size_t sizeHint = 0;
  if (status->kind == sf::Kind::kRegular && status->size > 0) {
    // Line breaks only grow: a file larger than the limit is refused without reading it.
    if (status->size > maxBytes) TextExceedsCapacity();
    sizeHint = static_cast<std::size_t>(status->size);
    if (access == InputAccess::kMapped) {
      mapping_ = sf::Mapping(file, sizeHint);
      bytes_ = mapping_.Bytes();
    }
  }
  if (bytes_.empty()) ReadToEnd(file, maxBytes, sizeHint);
  const BreakUnits units = BreakUnitsOf(bytes_);
  if (!HasOnlyCrLfBreaks(bytes_, units)) Normalize(units, maxBytes);
}

std::string InputFile::TakeText() {
  std::string text = owned_.empty() ? std::string(bytes_) : std::move(owned_);
  mapping_ = sf::Mapping();
  owned_.clear();
  bytes_ = {};
  return text;
}

// The size that a file reports is a first guess only: a file that is not regular has none, and
// one that is written meanwhile may grow, so reading goes on to the end either way. A regular
// file is read into room for its size and one byte more, which tells that it ended there.
void InputFile::ReadToEnd(const sf::File& file, std::size_t maxBytes, std::size_t sizeHint) {
  constexpr std::size_t kFirstRead = 64 * 1024;
  // One byte past the limit tells that the text is past it.
  const std::size_t ceiling = maxBytes < kNoTextLimit ? maxBytes + 1 : maxBytes;
  std::string bytes(std::min(std::max(kFirstRead, sizeHint + 1), ceiling), '\0');
  std::size_t got = 0;
  while (true) {
    if (got > maxBytes) TextExceedsCapacity();
    if (got == bytes.size()) bytes.resize(std::min(bytes.size() * 2, ceiling));
    const std::optional<std::size_t> n = sf::ReadSome(file, bytes.data() + got, bytes.size() - got);
    if (!n) throw FileError(FileProblem::kStreamRead);
    if (*n == 0) break;
    got += *n;
  }
  bytes.resize(got);
  owned_ = std::move(bytes);
  bytes_ = owned_;
}

// Makes the line breaks CR LF into a text of its own, piece by piece: each piece of a mapped file
// is released to the system once it is copied, and the limit is checked after each piece.
void InputFile::Normalize(BreakUnits units, std::size_t maxBytes) {
  // An even size, so that every piece of a UTF-16 text starts on a whole unit.
  constexpr std::size_t kPiece = 32u << 20;
  const std::size_t unit = UnitSize(units);
  std::string normalized;
  normalized.reserve(std::min(bytes_.size() + bytes_.size() / 8, maxBytes));
  std::size_t done = 0;
  while (done < bytes_.size()) {
    std::size_t end = std::min(bytes_.size(), done + kPiece);
    // A CR LF pair stays whole within one piece: a piece that ends in a CR takes the LF after it.
    if (end + unit <= bytes_.size() && bytes_.substr(end - unit, 2 * unit) == CrLfOf(units)) {
      end += unit;
    }
    normalized += NormalizeLineBreaks(bytes_.substr(done, end - done), units);
    if (normalized.size() > maxBytes) TextExceedsCapacity();
    mapping_.ReleaseBefore(end);
    done = end;
  }
  mapping_ = sf::Mapping();
  owned_ = std::move(normalized);
  bytes_ = owned_;
}

}  // namespace zerft
