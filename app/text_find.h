#pragma once
// Finding a text in a text box in steps, as editors find in a big text: each step searches the
// places that begin in one slice of the box's text, so that a window lets its events through
// between the steps and may stop the search after any of them. A search goes on from the cursor
// to the end of the text, then from its start up to the cursor, as the boxes' Find always has.
//
// A window drives it from its event loop: it makes a SteppedFind at the cursor, calls Step from a
// zero timer until it returns true, each time with a FoldedSearch over the box's text as it holds
// it (Scintilla's SCI_GETCHARACTERPOINTER), and then selects Found() or says that the text is
// nowhere (TextNotFoundMessage). The match is the app layer's own, so that every window finds
// alike: the editors fold case by their own tables, QScintilla's ASCII alone.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zerft::app {

// A place in a box's text, in the box's positions: bytes of the UTF-8 that it holds.
struct TextRange {
  std::int64_t start = 0;
  std::int64_t end = 0;
  bool operator==(const TextRange&) const = default;
};

// The search of one stretch of a box's text for the text sought.
class BoxSearch {
 public:
  virtual ~BoxSearch() = default;
  // The first place that begins at `start` or after and ends at `end` or before and holds the
  // text sought, in the box's own matching; none when the stretch holds none.
  virtual std::optional<TextRange> Search(std::int64_t start, std::int64_t end) = 0;
};

// The search of a box's text, UTF-8 as a box holds it, for the UTF-8 text `sought` in any case:
// the letters of ASCII, of Latin-1 and of Cyrillic match their other case, every other character
// only itself, and a byte that is no UTF-8 only itself. The two cases of each such letter are as
// long in UTF-8, so a place found is as long as the text sought.
class FoldedSearch : public BoxSearch {
 public:
  // `text` stays the box's: valid while the box does not change.
  FoldedSearch(std::string_view text, std::string_view sought);
  std::optional<TextRange> Search(std::int64_t start, std::int64_t end) override;

 private:
  bool MatchesAt(std::size_t at) const;

  std::string_view text_;
  std::string_view sought_;
  std::array<bool, 256> firstBytes_{};  // the first bytes of either case of the first character
  // Either case of the first character in UTF-8, which a place begins with: a quick look that
  // passes over most places of a Cyrillic text, whose letters share their first bytes.
  std::array<std::string, 2> firstCharacter_;
};

// The bytes of a box's text whose places one step searches: a step holds the window some 10 ms at
// the slowest, and an ASCII text searches much faster.
inline constexpr std::int64_t kFindStepBytes = std::int64_t{1} << 20;

class SteppedFind {
 public:
  // A search from `cursor` through a box's text of `length` bytes for a text of `soughtBytes`
  // bytes of UTF-8 (at least one), each step searching the places that begin in `stepBytes`.
  SteppedFind(std::int64_t cursor, std::int64_t length, std::int64_t soughtBytes,
              std::int64_t stepBytes = kFindStepBytes);

  // Searches the places that begin in the next slice; whether the search has ended.
  bool Step(BoxSearch& box);
  // Takes the steps that are left.
  void Finish(BoxSearch& box);

  bool Ended() const { return ended_; }
  // The first place found after the cursor, else the first before it; none when the text holds
  // the text sought nowhere (or before the search has ended).
  const std::optional<TextRange>& Found() const { return found_; }

 private:
  // Moves on to the places before the cursor once those after it are searched, or ends.
  void TurnAtTheEnd();

  std::int64_t cursor_;
  std::int64_t length_;
  // How far past its first byte a place may end: a character of the text sought matches a
  // character of one to four bytes in any case, whatever its own length.
  std::int64_t reach_;
  std::int64_t stepBytes_;
  std::int64_t next_;   // the first place not yet searched
  std::int64_t limit_;  // where the places of this round end: the end of the text, then the cursor
  bool wrapped_ = false;
  bool ended_ = false;
  std::optional<TextRange> found_;
};

}  // namespace zerft::app
