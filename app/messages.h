#pragma once
// Every text of the app layer that a user reads, in one place: the refusals of a request, what a
// run that found nothing says, how warnings are set apart from problems, the refusal of a character
// without a byte, the names of the boxes and the descriptions of the file filters. Each front end
// speaks in its own words where it names its own controls or options; the texts are English, and
// UTF-8 where they are not ASCII.

#include <cstdint>
#include <string>
#include <string_view>

#include "conversion.h"
#include "map_form.h"
#include "request.h"

namespace zerft::app {

// Who says a message: the command line, which names its commands and options, or a window
// (the Qt one, the Windows one, the page), which names its buttons and choices.
enum class FrontEnd { kCommandLine, kWindow };

// The text of `refusal`, without a period at the end.
std::string RefusalMessage(const Refusal& refusal, FrontEnd speaker);

// What a race map run in `direction` that found nothing in a text of `kind` says: that nothing
// was found, and what the text looks like instead with the command, button or choice that reads
// it. `format` is the SAMP form that the run read (SAMP to map).
std::string NothingFoundMessage(Direction direction, SampFormat format, TextKind kind,
                                FrontEnd speaker);

// What an editor map run in `direction` that found nothing in a text of `kind` says: that nothing
// was found, and what the text looks like instead (empty, a SAMP script for a map run, a map for a
// script run, a race 1.0 map, kRaceMap, for a map run) with the command, button or choice that
// reads it.
std::string EditorNothingFoundMessage(Direction direction, TextKind kind, FrontEnd speaker);

// The heading of a run's warnings in a problems box (values read as their defaults, the elements
// converted all the same), and the start of a warning's line on standard error.
std::string_view WarningsHeading();
std::string_view WarningPrefix();

// The boxes of a window, as a message names them.
enum class BoxRole { kInput, kOutput };
std::string_view BoxName(BoxRole box);

// What a refusal keeps from happening, as the end of its message: "nothing was converted",
// "nothing was saved".
enum class Withheld { kConversion, kSave };
std::string_view WithheldText(Withheld what);

// The refusal of a character that code page 1251 has no byte for: `code`, at the 1-based
// `line` of the box named `boxName`, and what is withheld ("The character U+20b4 "₴" in line 3
// of the output box has no byte in code page 1251; nothing was saved").
std::string UnmappedCharacterMessage(char32_t code, std::int64_t line, std::string_view boxName,
                                     std::string_view withheld);

// The file dialogs and the kinds of file that their filters offer.
enum class FileDialog { kOpen, kSave };
enum class FileKind { kMap, kText, kAll };
// The description of a filter, with its pattern in parentheses, as the dialog shows it.
std::string_view FileFilterDescription(FileDialog dialog, FileKind kind);

}  // namespace zerft::app
