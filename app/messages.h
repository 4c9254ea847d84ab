#pragma once
// Every text of the app layer that a user reads, in one place: the refusals of a request, what a
// run that found nothing says, how warnings are set apart from problems, the refusal of a
// character without a byte, the names of the boxes, the descriptions of the file filters, the
// errors of the file layer and of the core as an error box shows them, the count of problems and
// of warnings past those listed, and the Find box of a text box. Each front end speaks in its own
// words where it names its own controls or options, and in its own language: English
// (zerft-convert, byte for byte as it has always written), or Russian (the windows). The texts
// are UTF-8 where they are not ASCII; they come from the catalogues of catalogue.h.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "box_text.h"
#include "conversion.h"
#include "file_error.h"
#include "map_form.h"
#include "request.h"

namespace zerft::app {

// The languages of the messages.
enum class Language { kEnglish, kRussian };

// The language that the windows speak (the Qt one, the Windows one); zerft-convert speaks English.
inline constexpr Language kWindowLanguage = Language::kRussian;

// "Зерфтор/Дезерфтор (Zerft convertor V1.0)", the program's title in every language: the caption
// of a window and of every box that it shows but the about box.
std::string_view ProgramTitle(Language language);

// The about box: its caption, "Zerft convertor V1.0", and its text, its lines separated by LF.
std::string_view AboutCaption(Language language);
std::string_view AboutText(Language language);

// Who says a message: the command line, which names its commands and options, or a window
// (the Qt one, the Windows one, the page), which names its buttons and choices.
enum class FrontEnd { kCommandLine, kWindow };

// A Russian message begins with a capital letter; an English one keeps the case of its first
// word, as zerft-convert has always written it ("no SAMP objects found").

// The text of `refusal`, without a period at the end.
std::string RefusalMessage(const Refusal& refusal, FrontEnd speaker,
                           Language language = Language::kEnglish);

// What a race map run (or a SAMP to SAMP run) in `direction` that found nothing in a text of
// `kind` says: that nothing was found, and what the text looks like instead with the command,
// button or choice that reads it (for SAMP to SAMP, which reads every form, only a map is of
// another kind). `format` is the SAMP form that the run read (SAMP to map).
std::string NothingFoundMessage(Direction direction, SampFormat format, TextKind kind,
                                FrontEnd speaker, Language language = Language::kEnglish);

// What an editor map run in `direction` that found nothing in a text of `kind` says: that nothing
// was found, and what the text looks like instead (empty, a SAMP script for a map run, a map for a
// script run, a race 1.0 map, kRaceMap, for a map run) with the command, button or choice that
// reads it.
std::string EditorNothingFoundMessage(Direction direction, TextKind kind, FrontEnd speaker,
                                      Language language = Language::kEnglish);

// The heading of a run's warnings in a problems box (values read as their defaults, the elements
// converted all the same), in `language`, and the start of a warning's line on standard error.
std::string_view WarningsHeading(Language language = Language::kEnglish);
std::string_view WarningPrefix();

// The boxes of a window, as a message names them.
enum class BoxRole { kInput, kOutput };
std::string_view BoxName(BoxRole box, Language language = Language::kEnglish);

// What a refusal keeps from happening, as the end of its message: "nothing was converted",
// "nothing was saved".
enum class Withheld { kConversion, kSave };
std::string_view WithheldText(Withheld what, Language language = Language::kEnglish);

// The refusal of a character that code page 1251 has no byte for: `code`, at the 1-based
// `line` of the box named `boxName`, and what is withheld (BoxName and WithheldText in the same
// language): "The character U+20b4 "₴" in line 3 of the output box has no byte in code page
// 1251; nothing was saved".
std::string UnmappedCharacterMessage(char32_t code, std::int64_t line, std::string_view boxName,
                                     std::string_view withheld,
                                     Language language = Language::kEnglish);

// The file dialogs and the kinds of file that their filters offer.
enum class FileDialog { kOpen, kSave };
enum class FileKind { kMap, kText, kPawn, kAll };
// The description of a filter, with its pattern in parentheses, as the dialog shows it: the
// program's own Russian texts in every language.
std::string_view FileFilterDescription(FileDialog dialog, FileKind kind);

// The message of a file error in `language`: for English its own message, which names the path
// as the system spells it.
std::string FileErrorMessage(const FileError& error, Language language);

// "Text exceeds memo capacity": a text that a box cannot hold.
std::string_view TextExceedsMemoCapacityMessage(Language language);

// The line after the first `shown` problems of `total`: "1234 problems in all, the first 20 of
// them shown.".
std::string MoreProblemsMessage(std::int64_t total, std::size_t shown, Language language);
// The same for warnings.
std::string MoreWarningsMessage(std::int64_t total, std::size_t shown, Language language);

// A message as an error box shows it: its text with the period rule (ErrorBoxText), and how its
// bytes read, as UTF-8 or as code page 1251, which the core's own messages are written in.
struct ShownMessage {
  std::string text;
  TextEncoding encoding = TextEncoding::kUtf8;
};

// The error box's message for `error`: the file layer's errors, the core's range check and
// overflow errors and a lack of memory in the words of `language`; an AppError's own message,
// which its thrower worded; any other error of the core its own message, whose words the core
// gives (English: "line 3: object "wall": no posX"). An error that carries no message of ours
// gives an empty text.
ShownMessage ErrorBoxMessage(const std::exception_ptr& error, Language language);

// The Find box of a text box: its caption and the label of its text.
std::string_view FindCaption(Language language);
std::string_view FindLabel(Language language);

// What Find says when `text` (UTF-8) is nowhere in the box: "Cannot find "text"".
std::string TextNotFoundMessage(std::string_view text, Language language);

}  // namespace zerft::app
