#pragma once
// The bytes of a text box: shown as UTF-8 or as code page 1251 by the app layer's rule
// (box_text.h), and read back byte for byte.

#include <QObject>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "box_files.h"
#include "box_text.h"
#include "messages.h"

class QsciScintilla;

namespace zerft {

// The most bytes that a box's document holds: it counts its text in int positions. A code page
// 1251 byte takes one to three of them, as the box holds the text as UTF-8; a UTF-8 text's bytes
// take one each.
inline constexpr std::size_t kMostDocumentBytes = 0x7FFFFFFF;

// The most bytes of a text that a box holds with styles, which its highlighting needs: styling
// runs from the start of the text to the place shown, and past this size a jump to the end
// would hold the window for seconds.
inline constexpr std::size_t kMostStyledBytes = std::size_t{2} << 20;

// The text that `box` holds, as UTF-8 in a box set to UTF-8: valid until the box changes. Its
// document moves its gap to the end for it, once.
std::string_view HeldText(const QsciScintilla& box);

// The box holds a UTF-8 text's very bytes, and each byte of any other text as the UTF-8 of its
// code page 1251 character, lone CR and LF and zero bytes included, so a text put in comes back
// exactly as it was for as long as the user has not edited it. Once edited, its line breaks are
// read as CR LF, whatever the user's keys or paste put in, and its characters go back in the
// encoding of the app layer's rule.
class MemoText : public QObject, public app::BoxBytes {
 public:
  // `role` names the box in messages. Sets the box to UTF-8 and to CR LF for the line breaks
  // that the user types.
  MemoText(QsciScintilla* box, app::BoxRole role);

  // Shows `bytes` in the box, replacing its whole text, with nothing to undo. A text that the
  // box cannot hold raises std::bad_alloc: before anything changed when it is past
  // kMostDocumentBytes, else with the box empty.
  void Set(std::string_view bytes) override;

  // The bytes of the box's text. A character with no byte in the code page raises WindowError
  // naming it and its line, and that `withheld` does not happen then.
  std::string Get(app::Withheld withheld) const;

  // The same bytes, borrowed from the box's document where they are its very bytes (ASCII, with
  // the line breaks that Get gives): valid until the box changes. A run reads a big map so
  // without copying it.
  class Bytes {
   public:
    std::string_view View() const { return borrowed_ ? *borrowed_ : std::string_view(owned_); }

   private:
    friend class MemoText;
    std::string owned_;
    std::optional<std::string_view> borrowed_;
  };
  Bytes Read(app::Withheld withheld) const;

  // Whether the box's text is `bytes`, byte for byte.
  bool Holds(std::string_view bytes) const override;

  // The encoding that the box shows its text in: that of the last text put in by Set.
  app::TextEncoding Shown() const { return shown_; }

 private:
  // Puts `bytes`, `size` bytes as UTF-8 in `shown`, into a new document of the box.
  bool Replace(std::string_view bytes, std::size_t size, app::TextEncoding shown);
  // The box's text as UTF-8; valid until the box changes.
  std::string_view Utf8() const;
  // The box's bytes, with CR LF line breaks once edited, or its first character without a byte.
  app::EncodeResult Encoded() const;

  QsciScintilla* box_;
  app::BoxRole role_;
  bool edited_ = false;
  app::TextEncoding shown_ = app::TextEncoding::kCp1251;
};

}  // namespace zerft
