#pragma once
// A text box of the window (Memo1, Memo2): a Scintilla editor in UTF-8 that shows bytes as the
// run rules say (code page 1251 or UTF-8) and gives them back byte for byte while the user has
// not edited them; it numbers its lines, highlights a map (XML) or a script (C++), wraps long
// lines and finds text.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "run_rules.h"

namespace zerft {

class MemoBox {
 public:
  // Creates the box as a child of `parent` with control id `id`, its text in `font` at
  // `pointsTimes100` hundredths of a point. `what` names it in messages ("input box").
  MemoBox(HWND parent, int id, const wchar_t* fontFace, int pointsTimes100, int characterSet,
          const char* what);
  MemoBox(const MemoBox&) = delete;
  MemoBox& operator=(const MemoBox&) = delete;

  HWND Handle() const { return box_; }

  // Shows `bytes`, replacing the whole text, with nothing to undo. Throws std::bad_alloc for a
  // text that the box cannot hold: before anything changed when it is past the document's
  // limit, else with the box empty.
  void Set(std::string_view bytes);
  // The bytes of the box (run_rules::BytesOfBox): valid until the box changes.
  run_rules::BoxBytes Read(const char* refusal) const;
  // Whether the box holds `bytes` exactly, as they would be shown.
  bool Holds(std::string_view bytes) const;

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
  bool Replace(std::string_view bytes, std::size_t size, run_rules::BoxEncoding encoding);
  void SetDocumentSettings();
  // Which highlighting fits the text: 0 none, 1 a map, 2 a script.
  int LexerForText() const;

  HWND box_;
  const char* what_;
  using DirectFunction = std::intptr_t (*)(void*, unsigned, std::uintptr_t, std::intptr_t);
  DirectFunction direct_ = nullptr;
  void* directPointer_ = nullptr;
  run_rules::BoxEncoding encoding_ = run_rules::BoxEncoding::kCp1251;
  std::string lastFound_;
  int digits_ = 0;
  int lexer_ = -1;                   // the highlighting set, as LexerForText tells it
  std::intptr_t lexerDocument_ = 0;  // the document that it was set for
};

}  // namespace zerft
