#include "text_find.h"

#include <algorithm>

#include "text_encoding.h"

namespace zerft::app {

namespace {

// A character of UTF-8 text and its length in bytes; a byte that begins no valid sequence is a
// character of its own, outside Unicode, so that it matches only itself.
struct Character {
  char32_t code;
  std::size_t length;
};

constexpr char32_t kNotUtf8 = 0x110000;

Character CharacterAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const auto follows = [&](std::size_t i) {
    return at + i < text.size() && (byte(i) & 0xC0) == 0x80;
  };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  if (lead >= 0xC2 && lead < 0xE0 && follows(1)) {
    return {static_cast<char32_t>((lead & 0x1F) << 6 | (byte(1) & 0x3F)), 2};
  }
  if (lead >= 0xE0 && lead < 0xF0 && follows(1) && follows(2)) {
    const char32_t code = (lead & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    if (code >= 0x800 && (code < 0xD800 || code > 0xDFFF)) return {code, 3};
  }
  if (lead >= 0xF0 && lead < 0xF5 && follows(1) && follows(2) && follows(3)) {
    const char32_t code =
        (lead & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
    if (code >= 0x10000 && code <= 0x10FFFF) return {code, 4};
  }
  return {kNotUtf8 + lead, 1};
}

// The small letter of a capital of ASCII, Latin-1 or Cyrillic; any other character itself.
char32_t Folded(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;  // А to Я
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;  // Ѐ to Џ, Ё among them
  // The pairs of the rest of Cyrillic: the capital first, at an even code, but from Ӂ to Ӎ.
  if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F)) {
    return c | 1;
  }
  if (c >= 0x4C1 && c <= 0x4CE) return (c & 1) != 0 ? c + 1 : c;
  if (c == 0x4C0) return 0x4CF;  // Ӏ
  return c;
}

// The capital of a small letter that Folded gives; any other character itself.
char32_t Capital(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 0x20;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F)) {
    return c & ~char32_t{1};
  }
  if (c >= 0x4C1 && c <= 0x4CE) return (c & 1) == 0 ? c - 1 : c;
  if (c == 0x4CF) return 0x4C0;
  return c;
}

// The bytes of `code` as CharacterAt reads them.
std::string BytesOf(char32_t code) {
  if (code >= kNotUtf8) return std::string(1, static_cast<char>(code - kNotUtf8));
  std::string utf8;
  AppendUtf8(utf8, code);
  return utf8;
}

}  // namespace

FoldedSearch::FoldedSearch(std::string_view text, std::string_view sought)
    : text_(text), sought_(sought) {
  if (sought_.empty()) return;
  const char32_t first = Folded(CharacterAt(sought_, 0).code);
  firstCharacter_ = {BytesOf(first), BytesOf(Capital(first))};
  for (const std::string& bytes : firstCharacter_)
    firstBytes_[static_cast<unsigned char>(bytes[0])] = true;
}

bool FoldedSearch::MatchesAt(std::size_t at) const {
  std::size_t i = 0;
  while (i < sought_.size()) {
    if (at >= text_.size()) return false;
    const Character wanted = CharacterAt(sought_, i);
    const Character there = CharacterAt(text_, at);
    if (wanted.length != there.length || Folded(wanted.code) != Folded(there.code)) return false;
    i += wanted.length;
    at += there.length;
  }
  return true;
}

std::optional<TextRange> FoldedSearch::Search(std::int64_t start, std::int64_t end) {
  const auto size = static_cast<std::int64_t>(sought_.size());
  end = std::min(end, static_cast<std::int64_t>(text_.size()));
  if (size == 0) return std::nullopt;
  for (std::int64_t at = std::max<std::int64_t>(start, 0); at + size <= end; ++at) {
    const auto place = static_cast<std::size_t>(at);
    if (!firstBytes_[static_cast<unsigned char>(text_[place])]) continue;
    const bool beginsSo =
        text_.compare(place, firstCharacter_[0].size(), firstCharacter_[0]) == 0 ||
        text_.compare(place, firstCharacter_[1].size(), firstCharacter_[1]) == 0;
    if (beginsSo && MatchesAt(place)) return TextRange{at, at + size};
  }
  return std::nullopt;
}

SteppedFind::SteppedFind(std::int64_t cursor, std::int64_t length, std::int64_t soughtBytes,
                         std::int64_t stepBytes)
    : cursor_(std::clamp<std::int64_t>(cursor, 0, std::max<std::int64_t>(length, 0))),
      length_(std::max<std::int64_t>(length, 0)),
      reach_(4 * std::max<std::int64_t>(soughtBytes, 1)),
      stepBytes_(std::max<std::int64_t>(stepBytes, 1)),
      next_(cursor_),
      limit_(length_) {
  if (soughtBytes <= 0) ended_ = true;
  TurnAtTheEnd();
}

void SteppedFind::TurnAtTheEnd() {
  if (ended_ || next_ < limit_) return;
  if (!wrapped_ && cursor_ > 0) {
    wrapped_ = true;
    next_ = 0;
    limit_ = cursor_;
    return;
  }
  ended_ = true;
}

bool SteppedFind::Step(BoxSearch& box) {
  if (ended_) return true;
  const std::int64_t sliceEnd = std::min(limit_, next_ + stepBytes_);
  // A place that begins in the slice may end past it; one that begins past it is the next
  // slice's, which may hold one that begins before it and ends further on.
  const std::optional<TextRange> found = box.Search(next_, std::min(length_, sliceEnd + reach_));
  if (found && found->start < sliceEnd) {
    found_ = found;
    ended_ = true;
    return true;
  }
  next_ = sliceEnd;
  TurnAtTheEnd();
  return ended_;
}

void SteppedFind::Finish(BoxSearch& box) {
  while (!Step(box)) {
  }
}

}  // namespace zerft::app
