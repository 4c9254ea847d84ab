#pragma once
// The problems that a run met (elements and calls left out, a run that found nothing) and its
// warnings (values read as their defaults), shown in one message box once the run has ended and
// its lines are in the output box.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "conversion_report.h"

namespace zerft {

// How the box shows a NUL byte of a quoted value, which would end the system's box text there:
// U+2400 SYMBOL FOR NULL, in UTF-8.
inline constexpr std::string_view kShownNul = "\xE2\x90\x80";

// `text` with each NUL as kShownNul.
inline std::string WithNulsShown(std::string text) {
  for (std::size_t at = text.find('\0'); at != std::string::npos; at = text.find('\0', at)) {
    text.replace(at, 1, kShownNul);
    at += kShownNul.size();
  }
  return text;
}

// The box's text for `report` (UTF-8): the lines of app::ProblemsBoxLinesOf, one a line, each
// shown as a box shows its bytes (app::ShownUtf8): as UTF-8 when it is (an editor map's ids),
// else as code page 1251 (a script's or a race map's own bytes), a NUL as kShownNul. The system's
// message box has no room for details: the first problems and how many there were, then the
// first warnings under their heading.
std::string ProblemsBoxText(const ConversionReport& report);

// Shows the problems and warnings of `report` in one box modal to `owner`, with the warning icon
// and the program title as its caption; shows nothing when there are none.
void ShowProblemsBox(HWND owner, const ConversionReport& report);

}  // namespace zerft
