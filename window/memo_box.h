#pragma once
// A text box of the window (Memo1, Memo2): an editor made for big texts, which numbers its lines,
// highlights a map or a script and wraps long lines at its width while the text is small enough
// (kMostStyledBytes), and finds text without holding the window.

#include <Qsci/qsciscintilla.h>

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <optional>

#include "text_find.h"

class QsciLexer;
class QTimer;

namespace zerft {

class MemoBox : public QsciScintilla {
 public:
  // An empty editable box in the font of `parent`.
  explicit MemoBox(QWidget* parent);
  ~MemoBox() override;

  // Selects the next place after the cursor that holds `text`, in any case, going on from the
  // start after the end; false, with the selection unchanged, when the text holds it nowhere.
  // Searches the whole text before it returns.
  bool FindText(const QString& text);

  // Finds `text` as FindText does, in steps from the event loop (app::SteppedFind), so that the
  // window goes on meanwhile; a search under way stops first. The first step is taken at once.
  // Once the search has ended, selects the place found, or says in a message box, in the
  // window's language, that the text is nowhere. Ctrl+F and F3 find so.
  void StartFind(const QString& text);
  // Whether a search that StartFind started is under way.
  bool Finding() const { return search_.has_value(); }
  // Stops a search under way, changing nothing: Esc does, and so does any change of the text.
  void StopFind();

  // Marks the text unstyled from `start` on: the editor styles it as far as it is shown, where
  // the editor's own recolouring, which setting a lexer does, styles the whole text at once.
  void recolor(int start = 0, int end = -1) override;

 protected:
  // Tab moves the focus on and Shift+Tab back, as in every other control of the window.
  bool focusNextPrevChild(bool next) override;
  // Ctrl+F asks for a text and finds it; F3 finds the same text again; Esc stops a search.
  void keyPressEvent(QKeyEvent* event) override;
  // A file dragged onto the box is the window's to load: the box lets it through.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // The line-number margin as wide as the line count, and the highlighting and the wrapping that
  // fit the text.
  void FollowText();
  QsciLexer* LexerForText() const;
  // One step of the search under way, and what its end shows.
  void StepFind();
  void EndFind();

  QsciLexer* mapLexer_;
  QsciLexer* scriptLexer_;
  QString lastFound_;
  // The search under way: the text sought in the box's UTF-8, and where it has got to.
  QByteArray sought_;
  std::optional<app::SteppedFind> search_;
  QTimer* findSteps_;
  int digits_ = 0;
  void* document_ = nullptr;  // the document that the lexer was set for
};

}  // namespace zerft
