#pragma once
// The text that a window's Scintilla box holds, on its way in and out: put in by pieces as the
// UTF-8 that shows its bytes, and given back as bytes by the rule of box_text.h, borrowed from
// the box where they are its very bytes. Each window keeps what it alone knows: whether the user
// has edited the text, and where the box keeps it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "box_text.h"
#include "messages.h"

namespace zerft::app {

// The most bytes that a box's document holds: Scintilla counts its text in int positions. A code
// page 1251 byte takes one to three of them, as the box holds the text as UTF-8.
inline constexpr std::size_t kMostDocumentBytes = 0x7FFFFFFF;

// The most bytes of a text that a box holds with styles, which its highlighting needs, and wraps
// at its width: styling runs from the start of the text to the place shown, and a caret put far
// down a wrapping box lays out every line above it, which for 100 MB held the window for a minute
// and a half.
inline constexpr std::size_t kMostStyledBytes = std::size_t{2} << 20;

// Calls `take` with the UTF-8 that shows `bytes` in `shown`, a piece of at most 1 MiB of bytes at
// a time, so that the whole of it is never in memory beside the box's own copy; ASCII and UTF-8
// pieces are views of `bytes`.
void ForEachShownPiece(std::string_view bytes, TextEncoding shown,
                       const std::function<void(std::string_view piece)>& take);

// The 1-based line of the place `index` of `text`, whose lines end with CR LF, CR or LF, as a
// box ends them.
std::int64_t LineOfPlace(std::string_view text, std::size_t index);

// The bytes that a box gives back of the text `utf8` that it holds, which shows its bytes in
// `shown` and which the user has `edited` or not: those of box_text.h's rule.
class BoxTextBytes {
 public:
  // Reads them; a character without a byte raises AppError (UnmappedCharacterMessage in
  // `language`), which names it, its line, the box `box` and that `withheld` does not happen.
  BoxTextBytes(std::string_view utf8, TextEncoding shown, bool edited, BoxRole box,
               Withheld withheld, Language language);

  // The bytes: a view of `utf8`, valid while the box does not change, where they are its very
  // bytes (an unedited UTF-8 text, ASCII, and an edited text that goes back as UTF-8, each with
  // the line breaks that an edit gives them), else bytes of their own.
  std::string_view View() const { return borrowed_ ? *borrowed_ : std::string_view(owned_); }

 private:
  std::string owned_;
  std::optional<std::string_view> borrowed_;
};

// Whether a box that holds `utf8`, shown in `shown` and `edited` or not, gives back `bytes`, byte
// for byte.
bool GivesBack(std::string_view utf8, TextEncoding shown, bool edited, std::string_view bytes);

}  // namespace zerft::app
