#include "memo_box.h"

#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexerxml.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <string_view>

#include "error_box.h"
#include "memo_text.h"
#include "messages.h"

namespace zerft {

using Sci = QsciScintillaBase;

namespace {

// Highlighting in the box's own font, for every style of the lexer.
QsciLexer* InFont(QsciLexer* lexer, const QFont& font) {
  lexer->setDefaultFont(font);
  lexer->setFont(font);
  return lexer;
}

// The window's font in points: the editor sizes its styles' fonts in points only, and the
// window's font is given in pixels.
QFont InPoints(const QWidget& window) {
  QFont font = window.font();
  if (font.pointSizeF() <= 0) font.setPointSizeF(font.pixelSize() * 72.0 / window.logicalDpiY());
  return font;
}

bool DragsFiles(const QMimeData* mime) { return mime != nullptr && mime->hasUrls(); }

// The search of the box's text as it holds it now.
app::FoldedSearch SearchOf(const QsciScintilla& box, const QByteArray& sought) {
  return {HeldText(box),
          std::string_view(sought.constData(), static_cast<std::size_t>(sought.size()))};
}

// Selects `found`, the caret at its end, and scrolls it into view. Not the editor's own find,
// which first lays out every line above the place, as the editor's "ensure visible" does.
void Select(QsciScintillaBase& box, const app::TextRange& found) {
  box.SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(found.start),
                    static_cast<long>(found.end));
}

}  // namespace

MemoBox::MemoBox(QWidget* parent)
    : QsciScintilla(parent),
      mapLexer_(InFont(new QsciLexerXML(this), InPoints(*parent))),
      scriptLexer_(InFont(new QsciLexerCPP(this), InPoints(*parent))) {
  setFont(InPoints(*parent));
  setMarginsFont(InPoints(*parent));
  setMarginLineNumbers(0, true);
  setWrapMode(WrapWord);
  // No annotations: while they show, a wrapping editor lays out every line of the text each time
  // its styles are reset, as setting a lexer does.
  setAnnotationDisplay(AnnotationHidden);
  SendScintilla(SCI_SETHSCROLLBAR, 0UL);
  findSteps_ = new QTimer(this);
  findSteps_->setInterval(0);
  connect(findSteps_, &QTimer::timeout, this, [this] { StepFind(); });
  connect(this, &QsciScintilla::textChanged, this, [this] {
    StopFind();  // its places are of the text before
    FollowText();
  });
  FollowText();
}

MemoBox::~MemoBox() { StopFind(); }

void MemoBox::FollowText() {
  // The editor makes its vertical bar one shown as needed whenever its wrapping changes, as it
  // does while a text is put in; the box keeps its bar.
  if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOn) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  }
  // A text too big to style is not wrapped either: a caret put far down a wrapping box makes the
  // editor lay out every line above it first, which for 100 MB holds the window a minute and a
  // half. Such a box scrolls sideways instead.
  const bool wraps = static_cast<std::size_t>(SendScintilla(SCI_GETLENGTH)) <= kMostStyledBytes;
  if (wraps != (wrapMode() != WrapNone)) {
    setWrapMode(wraps ? WrapWord : WrapNone);
    SendScintilla(SCI_SETHSCROLLBAR, wraps ? 0UL : 1UL);
  }
  int digits = 1;
  for (long lines = SendScintilla(SCI_GETLINECOUNT); lines >= 10; lines /= 10) ++digits;
  if (digits != digits_) {
    digits_ = digits;
    setMarginWidth(0, QString(digits + 1, u'0'));
  }
  // A new document has no lexer of its own yet: each text that is put in comes in one.
  QsciLexer* wanted = LexerForText();
  void* document = SendScintillaPtrResult(SCI_GETDOCPOINTER);
  if (wanted != lexer() || document != document_) {
    setLexer(wanted);
    document_ = document;
  }
}

// A map opens with its "<map" element; any other text is taken for a script, whose calls and
// rows read as C. A text too big to style (kMostStyledBytes) is shown plain.
QsciLexer* MemoBox::LexerForText() const {
  const auto length = static_cast<std::size_t>(SendScintilla(SCI_GETLENGTH));
  if (length == 0 || length > kMostStyledBytes ||
      (SendScintilla(SCI_GETDOCUMENTOPTIONS) & SC_DOCUMENTOPTION_STYLES_NONE) != 0) {
    return nullptr;
  }
  for (long at = 0; static_cast<std::size_t>(at) < length; ++at) {
    const auto ch = static_cast<char>(SendScintilla(SCI_GETCHARAT, static_cast<unsigned long>(at)));
    if (ch == '<') return mapLexer_;
    if (ch != ' ' && ch != '\t' && ch != '\r' && ch != '\n') return scriptLexer_;
  }
  return nullptr;
}

void MemoBox::recolor(int start, int /*end*/) {
  SendScintilla(SCI_STARTSTYLING, static_cast<unsigned long>(start), 0L);
  viewport()->update();
}

// Past the editor's own override, which keeps Tab for itself.
bool MemoBox::focusNextPrevChild(bool next) {
  return QWidget::focusNextPrevChild(next);  // NOLINT(bugprone-parent-virtual-call)
}

bool MemoBox::FindText(const QString& text) {
  StopFind();
  if (text.isEmpty()) return false;
  lastFound_ = text;
  const QByteArray sought = isUtf8() ? text.toUtf8() : text.toLatin1();
  app::SteppedFind find(SendScintilla(SCI_GETCURRENTPOS), SendScintilla(SCI_GETLENGTH),
                        sought.size());
  app::FoldedSearch search = SearchOf(*this, sought);
  find.Finish(search);
  if (!find.Found()) return false;
  Select(*this, *find.Found());
  return true;
}

void MemoBox::StartFind(const QString& text) {
  StopFind();
  if (text.isEmpty()) return;
  lastFound_ = text;
  sought_ = isUtf8() ? text.toUtf8() : text.toLatin1();
  search_.emplace(SendScintilla(SCI_GETCURRENTPOS), SendScintilla(SCI_GETLENGTH), sought_.size());
  StepFind();
  if (!search_) return;
  findSteps_->start();
  QApplication::setOverrideCursor(Qt::BusyCursor);
}

void MemoBox::StepFind() {
  app::FoldedSearch search = SearchOf(*this, sought_);
  if (search_ && search_->Step(search)) EndFind();
}

void MemoBox::EndFind() {
  const std::optional<app::TextRange> found = search_->Found();
  StopFind();
  if (found) {
    Select(*this, *found);
    return;
  }
  const std::string message =
      app::TextNotFoundMessage(lastFound_.toStdString(), app::kWindowLanguage);
  QMessageBox box(QMessageBox::Information, ProgramTitle(), QString::fromStdString(message),
                  QMessageBox::Ok, window());
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

void MemoBox::StopFind() {
  if (findSteps_->isActive()) {
    findSteps_->stop();
    QApplication::restoreOverrideCursor();
  }
  search_.reset();
}

void MemoBox::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Find)) {
    StopFind();
    bool ok = false;
    const QString text =
        QInputDialog::getText(this, QString::fromUtf8(app::FindCaption(app::kWindowLanguage)),
                              QString::fromUtf8(app::FindLabel(app::kWindowLanguage)),
                              QLineEdit::Normal, lastFound_, &ok);
    if (ok && !text.isEmpty()) StartFind(text);
    return;
  }
  if (event->matches(QKeySequence::FindNext) && !lastFound_.isEmpty()) {
    StartFind(lastFound_);
    return;
  }
  if (event->key() == Qt::Key_Escape && Finding()) {
    StopFind();
    return;
  }
  QsciScintilla::keyPressEvent(event);
}

void MemoBox::dragEnterEvent(QDragEnterEvent* event) {
  if (DragsFiles(event->mimeData())) {
    event->ignore();
    return;
  }
  QsciScintilla::dragEnterEvent(event);
}

void MemoBox::dragMoveEvent(QDragMoveEvent* event) {
  if (DragsFiles(event->mimeData())) {
    event->ignore();
    return;
  }
  QsciScintilla::dragMoveEvent(event);
}

void MemoBox::dropEvent(QDropEvent* event) {
  if (DragsFiles(event->mimeData())) {
    event->ignore();
    return;
  }
  QsciScintilla::dropEvent(event);
}

}  // namespace zerft
