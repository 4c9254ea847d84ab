#pragma once
// A text box of the window (Memo1, Memo2): a Scintilla editor in UTF-8 that shows bytes by the
// app layer's rule (box_text.h: code page 1251 or UTF-8) and gives them back byte for byte while
// the user has not edited them; it numbers its lines, highlights a map (XML) or a script (C++),
// wraps long lines and finds text.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "box_files.h"
#include "box_text.h"
#include "messages.h"

namespace zerft {

// The most bytes that a box's document holds: it counts its text in int positions. A code page
// 1251 byte takes one to three of them, as the box holds the text as UTF-8.
inline constexpr std::size_t kMostDocumentBytes = 0x7FFFFFFF;

// The most bytes of a text that a box holds with styles, which its highlighting needs.
inline constexpr std::size_t kMostStyledBytes = std::size_t{2} << 20;

class MemoBox : public app::BoxBytes {
 public:
  // Creates the box as a child of `parent` with control id `id`, its text in `font` at
  // `pointsTimes100` hundredths of a point. `role` names it in messages ("input box").
  MemoBox(HWND parent, int id, const wchar_t* fontFace, int pointsTimes100, int characterSet,
          app::BoxRole role);
  MemoBox(const MemoBox&) = delete;
  MemoBox& operator=(const MemoBox&) = delete;

  HWND Handle() const { return box_; }

  // Shows `bytes`, replacing the whole text, with nothing to undo. Throws std::bad_alloc for a
  // text that the box cannot hold: before anything changed when it is past the document's
  // limit, else with the box empty.
  void Set(std::string_view bytes) override;

  // The bytes of the box, exactly as a conversion or a save takes them: borrowed from the box's
  // document where they are its very bytes, valid until the box changes. A character with no
  // byte in the code page raises app::AppError naming it and its line, and that `withheld` does
  // not happen then.
  class Bytes {
   public:
    std::string_view View() const { return borrowed_ ? *borrowed_ : std::string_view(owned_); }

   private:
    friend class MemoBox;
    std::string owned_;
    std::optional<std::string_view> borrowed_;
  };
  Bytes Read(app::Withheld withheld) const;

  // Whether the box's text is `bytes`, byte for byte.
  bool Holds(std::string_view bytes) const override;

  // Follows a change of the text: the line-number margin as wide as the line count, and the
  // highlighting that fits the text. The window calls it for each change the box reports.
  void FollowText();

  // Selects the next place after the cursor that holds `text` (UTF-8), in any case, going on
  // from the start after the end; false, with the selection unchanged, when there is none.
  bool FindText(const std::string& text);
  // The text last looked for; empty before the first search.
  const std::string& LastFound() const { return lastFound_; }

  // A Scintilla message to the box, through its direct function.
  std::intptr_t Call(unsigned message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) const;

 private:
  // The box's text as UTF-8; valid until the box changes.
  std::string_view Utf8() const;
  bool Edited() const;
  // The box's bytes, with CR LF line breaks once edited, or its first character without a byte.
  app::EncodeResult Encoded() const;
  bool Replace(std::string_view bytes, std::size_t size, app::TextEncoding shown);
  void SetDocumentSettings();
  // Which highlighting fits the text: 0 none, 1 a map, 2 a script.
  int LexerForText() const;

  HWND box_;
  app::BoxRole role_;
  using DirectFunction = std::intptr_t (*)(void*, unsigned, std::uintptr_t, std::intptr_t);
  DirectFunction direct_ = nullptr;
  void* directPointer_ = nullptr;
  // The encoding that the box shows its text in: that of the last text put in by Set.
  app::TextEncoding shown_ = app::TextEncoding::kCp1251;
  std::string lastFound_;
  int digits_ = 0;
  int lexer_ = -1;                   // the highlighting set, as LexerForText tells it
  std::intptr_t lexerDocument_ = 0;  // the document that it was set for
};

}  // namespace zerft
