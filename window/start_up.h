#pragma once
// The start of the program: the language of Qt's own texts, and what the program's command line
// asks of the window, `zerft [FILE]`.

#include <QStringList>

class QCoreApplication;
class TForm1;

namespace zerft {

// Makes Qt's own texts Russian, as the rest of the window is: the buttons of the message boxes,
// the Find box and Qt's file dialogs, from Qt's Russian translations of qtbase (Debian's
// qt6-translations-l10n), whatever the system's language; also the formats of Qt's locale, such
// as the dates and sizes of the file dialog. Without the translations Qt's texts stay English.
// Whether they were found.
bool SpeakRussian(QCoreApplication& application);

// Loads the file that the first argument after the program's name names into the input box,
// as Load does (the same rules, the same error box); with no argument, nothing. The desktop
// starts the program so for a file opened from it.
void LoadFileArgument(TForm1& window, const QStringList& arguments);

}  // namespace zerft
