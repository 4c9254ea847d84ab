#pragma once
// Loading a file into a text box and saving a box's text, over the file layer (files/).
//
// The rules of a load: the file is read, not mapped (a mapped file that another program cuts
// short while it is copied into the box would end the program and lose the user's text); its
// line breaks become CR LF; it may hold at most the box's capacity, counted after that; and a
// box that holds the same text already is left alone, its cursor and its undo with it. A save
// writes the box's bytes whole by the file layer's rules (a failed save never costs the file
// that was there), a name without an extension getting the default one.

#include <cstddef>
#include <string>
#include <string_view>

#include "messages.h"

namespace zerft::app {

// The most bytes that a run's output or a loaded file may put into a box. A box holds its text
// as UTF-8, one to three bytes for each byte of code page 1251 and at most 2^31 - 1 bytes in
// Scintilla, and a text costs a few bytes more per byte on its way in or out (the bytes read, a
// run's output, a style byte for each byte of a small text): 1 GiB keeps within the memory of an
// ordinary desktop.
inline constexpr std::size_t kMemoCapacity = std::size_t{1} << 30;

// The bytes of a box, as the load rules reach them.
class BoxBytes {
 public:
  virtual ~BoxBytes() = default;
  // Whether the box's text is `bytes`, byte for byte.
  virtual bool Holds(std::string_view bytes) const = 0;
  // Shows `bytes`, replacing the whole text; std::bad_alloc when the box cannot hold them.
  virtual void Set(std::string_view bytes) = 0;
};

// The text of the file at `path` (the system's spelling of it) for a box of `capacity` bytes,
// read by the rules above; FileError when it cannot be read or is past the capacity.
std::string ReadForBox(const std::string& path, std::size_t capacity);

// Puts `bytes` into `box`, unless it holds them already; AppError "Text exceeds memo capacity"
// (in `language`) when the box cannot hold them.
void ShowInBox(BoxBytes& box, std::string_view bytes, Language language = Language::kEnglish);

// Makes `bytes` the whole content of the file at `path`; FileError when it cannot.
void SaveBoxText(const std::string& path, std::string_view bytes);

// `path` with "." and `extension` added when its file name has no "." and it names no file that
// is there already.
std::string PathWithDefaultExtension(const std::string& path, std::string_view extension);

}  // namespace zerft::app
