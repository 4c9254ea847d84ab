#include "memo_text.h"

#include <Qsci/qsciscintilla.h>

#include <cstdint>
#include <new>
#include <string>

#include "box_text.h"
#include "error_box.h"
#include "line_breaks.h"
#include "messages.h"

namespace zerft {

using Sci = QsciScintillaBase;

MemoText::MemoText(QsciScintilla* box, app::BoxRole role) : QObject(box), box_(box), role_(role) {
  box_->setUtf8(true);
  box_->setEolMode(QsciScintilla::EolWindows);
  connect(box_, &QsciScintilla::textChanged, this, [this] { edited_ = true; });
}

void MemoText::Set(std::string_view bytes) {
  const app::TextEncoding shown = app::ShownEncoding(bytes);
  const std::size_t size = app::ShownUtf8Length(bytes, shown);
  if (size > kMostDocumentBytes) throw std::bad_alloc();
  // The box hears of nothing while the text goes in, and wraps it once it is in: told of each
  // change, its accessibility layer would copy the whole text, and a wrapping box would lay out
  // every line as it arrived.
  const long events = box_->SendScintilla(Sci::SCI_GETMODEVENTMASK);
  const long wrap = box_->SendScintilla(Sci::SCI_GETWRAPMODE);
  box_->SendScintilla(Sci::SCI_SETMODEVENTMASK, 0UL);
  box_->SendScintilla(Sci::SCI_SETWRAPMODE, static_cast<unsigned long>(Sci::SC_WRAP_NONE));
  const bool held = Replace(bytes, size, shown);
  box_->SendScintilla(Sci::SCI_SETWRAPMODE, static_cast<unsigned long>(wrap));
  box_->SendScintilla(Sci::SCI_SETMODEVENTMASK, static_cast<unsigned long>(events));
  emit box_->textChanged();  // what the box shows with its text follows it (its margin, its lexer)
  edited_ = false;
  // An empty box, which is what is left when the text did not fit, shows as a box starts.
  shown_ = held ? shown : app::TextEncoding::kCp1251;
  if (!held) throw std::bad_alloc();
}

// A new document for each text: the old one goes whole, where deleting its text would take a
// pass over its lines, and a text too big to highlight is held without a style byte for each of
// its bytes. The document's own settings are set again. False when the memory ran out, with
// the box empty.
bool MemoText::Replace(std::string_view bytes, std::size_t size, app::TextEncoding shown) {
  const auto options =
      static_cast<long>(size > kMostStyledBytes ? Sci::SC_DOCUMENTOPTION_STYLES_NONE
                                                : Sci::SC_DOCUMENTOPTION_DEFAULT);
  const long lineBreaks = box_->SendScintilla(Sci::SCI_GETEOLMODE);
  auto* document =
      reinterpret_cast<void*>(box_->SendScintilla(Sci::SCI_CREATEDOCUMENT, 0UL, options));
  box_->SendScintilla(Sci::SCI_SETDOCPOINTER, 0UL, document);  // a null one makes an empty one
  if (document != nullptr) box_->SendScintilla(Sci::SCI_RELEASEDOCUMENT, 0UL, document);
  box_->setUtf8(true);
  box_->SendScintilla(Sci::SCI_SETEOLMODE, static_cast<unsigned long>(lineBreaks));
  box_->SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 0UL);
  // Room for the text and then some: reading the text asks for a byte of room past it, and a
  // document without that room would grow, copying all that it holds.
  constexpr std::size_t kSlack = 1 << 12;
  box_->SendScintilla(Sci::SCI_ALLOCATE, static_cast<unsigned long>(size + kSlack));
  // In pieces, so that the UTF-8 is never in memory whole beside the document; ASCII and a UTF-8
  // text go in as they are.
  constexpr std::size_t kPiece = 1 << 20;
  std::string utf8;
  for (std::size_t done = 0; done < bytes.size(); done += kPiece) {
    std::string_view piece = bytes.substr(done, kPiece);
    if (shown == app::TextEncoding::kCp1251 && !app::IsAscii(piece)) {
      utf8.clear();
      app::AppendShownUtf8(piece, shown, utf8);
      piece = utf8;
    }
    box_->SendScintilla(Sci::SCI_APPENDTEXT, static_cast<std::uintptr_t>(piece.size()),
                        piece.data());
  }
  const bool held =
      document != nullptr && box_->SendScintilla(Sci::SCI_GETSTATUS) != Sci::SC_STATUS_BADALLOC;
  if (!held) {
    box_->SendScintilla(Sci::SCI_SETSTATUS, 0UL);
    box_->SendScintilla(Sci::SCI_CLEARALL);
  }
  box_->SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 1UL);
  box_->SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
  box_->setModified(false);
  return held;
}

std::string_view HeldText(const QsciScintilla& box) {
  const auto length = static_cast<std::size_t>(box.SendScintilla(Sci::SCI_GETLENGTH));
  if (length == 0) return {};
  const auto* text =
      static_cast<const char*>(box.SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
  return {text, length};
}

std::string_view MemoText::Utf8() const { return HeldText(*box_); }

app::EncodeResult MemoText::Encoded() const {
  if (edited_) return app::EditedBytes(Utf8(), shown_);
  return {app::UneditedBytes(Utf8(), shown_), std::nullopt};
}

std::string MemoText::Get(app::Withheld withheld) const {
  return std::string(Read(withheld).View());
}

MemoText::Bytes MemoText::Read(app::Withheld withheld) const {
  Bytes bytes;
  const std::string_view utf8 = Utf8();
  // The box's own bytes where they are the text's: an unedited UTF-8 text, and ASCII, each with
  // the line breaks that an edit gives. An edited editor map goes back as UTF-8 whatever the box
  // shows, which for ASCII is the same bytes.
  const bool ownBytes = !edited_ ? shown_ == app::TextEncoding::kUtf8 || app::IsAscii(utf8)
                                 : (app::IsAscii(utf8) ||
                                    app::EditedEncoding(utf8, shown_) == app::TextEncoding::kUtf8);
  if (ownBytes && (!edited_ || HasOnlyCrLfBreaks(utf8))) {
    bytes.borrowed_ = utf8;
    return bytes;
  }
  app::EncodeResult encoded = Encoded();
  if (encoded.unmapped) {
    const long line = box_->SendScintilla(Sci::SCI_LINEFROMPOSITION,
                                          static_cast<unsigned long>(encoded.unmapped->index));
    constexpr app::Language language = app::kWindowLanguage;
    throw WindowError(app::UnmappedCharacterMessage(
        encoded.unmapped->code, line + 1, app::BoxName(role_, language),
        app::WithheldText(withheld, language), language));
  }
  bytes.owned_ = std::move(encoded.bytes);
  return bytes;
}

bool MemoText::Holds(std::string_view bytes) const {
  // Each byte takes at least one byte of UTF-8, and an edit's line breaks only grow.
  if (!edited_ && Utf8().size() < bytes.size()) return false;
  if (!edited_ && shown_ == app::TextEncoding::kUtf8) return Utf8() == bytes;
  const app::EncodeResult encoded = Encoded();
  return !encoded.unmapped && encoded.bytes == bytes;
}

}  // namespace zerft
