#include "memo_box.h"

#include <new>
#include <utility>

// Scintilla's interfaces, then the two lexers that the boxes use, which the build takes from
// Lexilla alone (cmake/scintilla.cmake).
#include "ILexer.h"
#include "LexerModule.h"
#include "SciLexer.h"
#include "Scintilla.h"
#include "app_error.h"
#include "line_breaks.h"

extern Lexilla::LexerModule lmXML;
extern Lexilla::LexerModule lmCPP;

namespace zerft {

namespace {

constexpr int kNoLexer = 0;
constexpr int kMapLexer = 1;
constexpr int kScriptLexer = 2;

// The keywords that the C++ lexer shows as such: those of C and C++, as highlighters of C do.
constexpr char kCppKeywords[] =
    "and and_eq asm auto bitand bitor bool break case catch char class compl const const_cast "
    "continue default delete do double dynamic_cast else enum explicit export extern false float "
    "for friend goto if inline int long mutable namespace new not not_eq operator or or_eq "
    "private protected public register reinterpret_cast return short signed sizeof static "
    "static_cast struct switch template this throw true try typedef typeid typename union "
    "unsigned using virtual void volatile wchar_t while xor xor_eq";

struct StyleColour {
  int style;
  COLORREF colour;
  bool bold;
};

// The colours of the two highlightings, those of the editors that map makers know.
constexpr StyleColour kMapColours[] = {
    {SCE_H_TAG, RGB(0x00, 0x00, 0x80), false},
    {SCE_H_TAGUNKNOWN, RGB(0x00, 0x00, 0x80), false},
    {SCE_H_ATTRIBUTE, RGB(0x00, 0x80, 0x80), false},
    {SCE_H_ATTRIBUTEUNKNOWN, RGB(0x00, 0x80, 0x80), false},
    {SCE_H_NUMBER, RGB(0x00, 0x7f, 0x7f), false},
    {SCE_H_DOUBLESTRING, RGB(0x7f, 0x00, 0x7f), false},
    {SCE_H_SINGLESTRING, RGB(0x7f, 0x00, 0x7f), false},
    {SCE_H_OTHER, RGB(0x80, 0x00, 0x80), false},
    {SCE_H_COMMENT, RGB(0x80, 0x80, 0x00), false},
    {SCE_H_ENTITY, RGB(0x80, 0x00, 0x80), false},
    {SCE_H_TAGEND, RGB(0x00, 0x00, 0x80), false},
    {SCE_H_XMLSTART, RGB(0x80, 0x00, 0x80), false},
    {SCE_H_XMLEND, RGB(0x80, 0x00, 0x80), false},
    {SCE_H_CDATA, RGB(0x80, 0x80, 0x00), false},
};
constexpr StyleColour kScriptColours[] = {
    {SCE_C_COMMENT, RGB(0x00, 0x7f, 0x00), false},
    {SCE_C_COMMENTLINE, RGB(0x00, 0x7f, 0x00), false},
    {SCE_C_COMMENTDOC, RGB(0x7f, 0x7f, 0x7f), false},
    {SCE_C_NUMBER, RGB(0x00, 0x7f, 0x7f), false},
    {SCE_C_WORD, RGB(0x00, 0x00, 0x7f), true},
    {SCE_C_STRING, RGB(0x7f, 0x00, 0x7f), false},
    {SCE_C_CHARACTER, RGB(0x7f, 0x00, 0x7f), false},
    {SCE_C_PREPROCESSOR, RGB(0x7f, 0x7f, 0x00), false},
    {SCE_C_OPERATOR, RGB(0x00, 0x00, 0x00), true},
};

}  // namespace

MemoBox::MemoBox(HWND parent, int id, const wchar_t* fontFace, int pointsTimes100, int characterSet,
                 app::BoxRole role)
    : box_(::CreateWindowExW(WS_EX_CLIENTEDGE, L"Scintilla", L"",
                             WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_CLIPCHILDREN, 0,
                             0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             ::GetModuleHandleW(nullptr), nullptr)),
      role_(role) {
  if (box_ == nullptr) throw std::bad_alloc();
  direct_ = reinterpret_cast<DirectFunction>(::SendMessageW(box_, SCI_GETDIRECTFUNCTION, 0, 0));
  directPointer_ = reinterpret_cast<void*>(::SendMessageW(box_, SCI_GETDIRECTPOINTER, 0, 0));
  // The face in UTF-8, which Scintilla takes it in.
  char face[LF_FACESIZE * 3] = {};
  ::WideCharToMultiByte(CP_UTF8, 0, fontFace, -1, face, sizeof face - 1, nullptr, nullptr);
  Call(SCI_STYLESETFONT, STYLE_DEFAULT, reinterpret_cast<std::intptr_t>(face));
  Call(SCI_STYLESETSIZEFRACTIONAL, STYLE_DEFAULT, pointsTimes100);
  Call(SCI_STYLESETCHARACTERSET, STYLE_DEFAULT, characterSet);
  Call(SCI_STYLECLEARALL);
  for (const auto& [style, colour, bold] : kMapColours) {
    (void)bold;
    Call(SCI_STYLESETFORE, static_cast<std::uintptr_t>(style), static_cast<std::intptr_t>(colour));
  }
  // The two lexers' styles share numbers: each highlighting sets its own colours when it is
  // chosen (FollowText); these are the map's until then.
  Call(SCI_SETMARGINTYPEN, 0, SC_MARGIN_NUMBER);
  Call(SCI_SETMARGINWIDTHN, 1, 0);
  Call(SCI_SETWRAPMODE, SC_WRAP_WORD);
  Call(SCI_SETHSCROLLBAR, 0);
  // Lines are laid out as they are shown: a big text is never laid out whole at once.
  Call(SCI_SETLAYOUTCACHE, SC_CACHE_PAGE);
  // The window hears of each insertion and deletion, so that the margin and the highlighting
  // follow the text.
  Call(SCI_SETMODEVENTMASK, SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT);
  SetDocumentSettings();
  FollowText();
}

std::intptr_t MemoBox::Call(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) const {
  return direct_(directPointer_, message, wParam, lParam);
}

// The settings that belong to a document, which each new document needs again: UTF-8, and CR LF
// for the line breaks that the user types.
void MemoBox::SetDocumentSettings() {
  Call(SCI_SETCODEPAGE, SC_CP_UTF8);
  Call(SCI_SETEOLMODE, SC_EOL_CRLF);
}

std::string_view MemoBox::Utf8() const {
  const auto length = static_cast<std::size_t>(Call(SCI_GETLENGTH));
  if (length == 0) return {};
  return {reinterpret_cast<const char*>(Call(SCI_GETCHARACTERPOINTER)), length};
}

// A text set comes with a save point; any change that the user makes leaves it, and undoing
// every change comes back to it, with the same bytes again.
bool MemoBox::Edited() const { return Call(SCI_GETMODIFY) != 0; }

void MemoBox::Set(std::string_view bytes) {
  const app::TextEncoding shown = app::ShownEncoding(bytes);
  const std::size_t size = app::ShownUtf8Length(bytes, shown);
  if (size > kMostDocumentBytes) throw std::bad_alloc();
  // The box hears of nothing while the text goes in, and wraps it once it is in: a wrapping box
  // would lay out every line as it arrived.
  const std::intptr_t events = Call(SCI_GETMODEVENTMASK);
  const std::intptr_t wrap = Call(SCI_GETWRAPMODE);
  Call(SCI_SETMODEVENTMASK, 0);
  Call(SCI_SETWRAPMODE, SC_WRAP_NONE);
  const bool held = Replace(bytes, size, shown);
  Call(SCI_SETWRAPMODE, static_cast<std::uintptr_t>(wrap));
  Call(SCI_SETMODEVENTMASK, static_cast<std::uintptr_t>(events));
  FollowText();
  if (!held) throw std::bad_alloc();
}

// A new document for each text: the old one goes whole, where deleting its text would take a
// pass over its lines, and a text too big to highlight is held without a style byte for each of
// its bytes. False when the memory ran out, with the box empty.
bool MemoBox::Replace(std::string_view bytes, std::size_t size, app::TextEncoding shown) {
  const std::intptr_t options =
      size > kMostStyledBytes ? SC_DOCUMENTOPTION_STYLES_NONE : SC_DOCUMENTOPTION_DEFAULT;
  const std::intptr_t document = Call(SCI_CREATEDOCUMENT, 0, options);
  Call(SCI_SETDOCPOINTER, 0, document);  // a null one makes an empty one
  if (document != 0) Call(SCI_RELEASEDOCUMENT, 0, document);
  SetDocumentSettings();
  shown_ = shown;
  Call(SCI_SETUNDOCOLLECTION, 0);
  // Room for the text and then some: reading the text asks for a byte of room past it.
  constexpr std::size_t kSlack = 1 << 12;
  Call(SCI_ALLOCATE, size + kSlack);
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
    Call(SCI_APPENDTEXT, piece.size(), reinterpret_cast<std::intptr_t>(piece.data()));
  }
  const bool held = document != 0 && Call(SCI_GETSTATUS) != SC_STATUS_BADALLOC;
  if (!held) {
    Call(SCI_SETSTATUS, SC_STATUS_OK);
    Call(SCI_CLEARALL);
    // An empty box, which is what is left when the text did not fit, shows as a box starts.
    shown_ = app::TextEncoding::kCp1251;
  }
  Call(SCI_SETUNDOCOLLECTION, 1);
  Call(SCI_EMPTYUNDOBUFFER);
  Call(SCI_SETSAVEPOINT);
  return held;
}

app::EncodeResult MemoBox::Encoded() const {
  if (Edited()) return app::EditedBytes(Utf8(), shown_);
  return {app::UneditedBytes(Utf8(), shown_), std::nullopt};
}

MemoBox::Bytes MemoBox::Read(app::Withheld withheld) const {
  Bytes bytes;
  const std::string_view utf8 = Utf8();
  const bool edited = Edited();
  // The box's own bytes where they are the text's: an unedited UTF-8 text, and ASCII, each with
  // the line breaks that an edit gives. An edited editor map goes back as UTF-8 whatever the box
  // shows, which for ASCII is the same bytes.
  const bool ownBytes = !edited ? shown_ == app::TextEncoding::kUtf8 || app::IsAscii(utf8)
                                : (app::IsAscii(utf8) ||
                                   app::EditedEncoding(utf8, shown_) == app::TextEncoding::kUtf8);
  if (ownBytes && (!edited || HasOnlyCrLfBreaks(utf8))) {
    bytes.borrowed_ = utf8;
    return bytes;
  }
  app::EncodeResult encoded = Encoded();
  if (encoded.unmapped) {
    const std::intptr_t line =
        Call(SCI_LINEFROMPOSITION, static_cast<std::uintptr_t>(encoded.unmapped->index));
    throw app::AppError(app::UnmappedCharacterMessage(
        encoded.unmapped->code, line + 1, app::BoxName(role_), app::WithheldText(withheld)));
  }
  bytes.owned_ = std::move(encoded.bytes);
  return bytes;
}

bool MemoBox::Holds(std::string_view bytes) const {
  const std::string_view utf8 = Utf8();
  const bool edited = Edited();
  // Each byte takes at least one byte of UTF-8, and an edit's line breaks only grow.
  if (!edited && utf8.size() < bytes.size()) return false;
  if (!edited && shown_ == app::TextEncoding::kUtf8) return utf8 == bytes;
  const app::EncodeResult encoded = Encoded();
  return !encoded.unmapped && encoded.bytes == bytes;
}

void MemoBox::FollowText() {
  int digits = 1;
  for (std::intptr_t lines = Call(SCI_GETLINECOUNT); lines >= 10; lines /= 10) ++digits;
  if (digits != digits_) {
    digits_ = digits;
    const std::string zeros(static_cast<std::size_t>(digits) + 1, '0');
    const std::intptr_t width =
        Call(SCI_TEXTWIDTH, STYLE_LINENUMBER, reinterpret_cast<std::intptr_t>(zeros.c_str()));
    // A few pixels more, so that the numbers do not touch the text.
    constexpr std::intptr_t kPadding = 4;
    Call(SCI_SETMARGINWIDTHN, 0, width + kPadding);
  }
  // A new document has no lexer of its own yet: each text that is put in comes in one.
  const int wanted = LexerForText();
  const std::intptr_t document = Call(SCI_GETDOCPOINTER);
  if (wanted == lexer_ && document == lexerDocument_) return;
  lexer_ = wanted;
  lexerDocument_ = document;
  Scintilla::ILexer5* lexer = nullptr;
  if (wanted == kMapLexer) lexer = lmXML.Create();
  if (wanted == kScriptLexer) lexer = lmCPP.Create();
  Call(SCI_SETILEXER, 0, reinterpret_cast<std::intptr_t>(lexer));
  if (lexer == nullptr) return;
  Call(SCI_STYLECLEARALL);
  if (wanted == kScriptLexer) {
    Call(SCI_SETKEYWORDS, 0, reinterpret_cast<std::intptr_t>(kCppKeywords));
    for (const auto& [style, colour, bold] : kScriptColours) {
      Call(SCI_STYLESETFORE, static_cast<std::uintptr_t>(style),
           static_cast<std::intptr_t>(colour));
      Call(SCI_STYLESETBOLD, static_cast<std::uintptr_t>(style), bold ? 1 : 0);
    }
  } else {
    for (const auto& [style, colour, bold] : kMapColours) {
      Call(SCI_STYLESETFORE, static_cast<std::uintptr_t>(style),
           static_cast<std::intptr_t>(colour));
      Call(SCI_STYLESETBOLD, static_cast<std::uintptr_t>(style), bold ? 1 : 0);
    }
  }
  Call(SCI_COLOURISE, 0, 0);
}

// A map opens with its "<map" element; any other text is taken for a script, whose calls and
// rows read as C. A text too big to style is shown plain.
int MemoBox::LexerForText() const {
  const auto length = static_cast<std::size_t>(Call(SCI_GETLENGTH));
  if (length == 0 || length > kMostStyledBytes ||
      (Call(SCI_GETDOCUMENTOPTIONS) & SC_DOCUMENTOPTION_STYLES_NONE) != 0) {
    return kNoLexer;
  }
  const std::string_view text = Utf8();
  for (const char ch : text) {
    if (ch == '<') return kMapLexer;
    if (ch != ' ' && ch != '\t' && ch != '\r' && ch != '\n') return kScriptLexer;
  }
  return kNoLexer;
}

bool MemoBox::FindText(const std::string& text) {
  if (text.empty()) return false;
  lastFound_ = text;
  const std::intptr_t length = Call(SCI_GETLENGTH);
  const std::intptr_t from = Call(SCI_GETSELECTIONEND);
  Call(SCI_SETSEARCHFLAGS, 0);  // any case, anywhere in a word
  const auto search = [&](std::intptr_t start, std::intptr_t end) {
    Call(SCI_SETTARGETRANGE, static_cast<std::uintptr_t>(start), end);
    return Call(SCI_SEARCHINTARGET, text.size(), reinterpret_cast<std::intptr_t>(text.data()));
  };
  std::intptr_t found = search(from, length);
  if (found < 0) found = search(0, length);
  if (found < 0) return false;
  Call(SCI_SETSEL, static_cast<std::uintptr_t>(Call(SCI_GETTARGETSTART)), Call(SCI_GETTARGETEND));
  Call(SCI_SCROLLCARET);
  return true;
}

}  // namespace zerft
