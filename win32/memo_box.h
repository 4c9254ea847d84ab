#pragma once
// A text box of the window (Memo1, Memo2): a Scintilla editor in UTF-8 that shows bytes by the
// app layer's rule (box_text.h: code page 1251 or UTF-8) and gives them back byte for byte while
// the user has not edited them (held_text.h); it numbers its lines, highlights a map (XML) or a
// script (C++) and wraps long lines while the text is small enough (app::kMostStyledBytes), and
// finds text a step at a time (app::BoxFind), which the window drives from its message loop.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "box_files.h"
#include "box_text.h"
#include "held_text.h"
#include "messages.h"
#include "text_find.h"

namespace zerft {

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
  // not happen then, in the window's language.
  app::BoxTextBytes Read(app::Withheld withheld) const;

  // Whether the box's text is `bytes`, byte for byte.
  bool Holds(std::string_view bytes) const override;

  // Follows a change of the text: the line-number margin as wide as the line count, and the
  // highlighting that fits the text. The window calls it for each change the box reports.
  void FollowText();

  // Starts a search for `text` (UTF-8) in any case from the end of the selection, going on from
  // the start after the end; a search under way stops first, and an empty text starts none.
  void StartFind(const std::string& text);
  // Takes steps of the search under way for at most about `milliseconds`, and tells how it
  // stands; a place found is selected and scrolled to.
  app::BoxFind::Outcome StepFind(unsigned milliseconds);
  // Stops the search under way, if any: the user pressed Esc or changed the text.
  void StopFind() { find_.Stop(); }
  bool Finding() const { return find_.Finding(); }
  // The text last looked for; empty before the first search.
  const std::string& LastFound() const { return find_.LastSought(); }

  // A Scintilla message to the box, through its direct function.
  std::intptr_t Call(unsigned message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) const;

 private:
  // The box's text as UTF-8; valid until the box changes.
  std::string_view Utf8() const;
  bool Edited() const;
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
  app::BoxFind find_;
  int digits_ = 0;
  int lexer_ = -1;                   // the highlighting set, as LexerForText tells it
  std::intptr_t lexerDocument_ = 0;  // the document that it was set for
};

}  // namespace zerft
