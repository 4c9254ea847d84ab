#pragma once
// The problems and warnings of a run's report as the lines that a front end shows: each in full
// with the period rule of the error messages, then how many there were when not all are listed;
// the warnings after the problems, under their own heading in a box.

#include <cstddef>
#include <string>
#include <vector>

#include "conversion_report.h"
#include "messages.h"

namespace zerft::app {

// The most problems, and the most warnings, that a problems box lists in its text, so that it
// fits a screen.
inline constexpr std::size_t kProblemsInBoxText = 20;

// The first `count` problems that `report` kept (all of them when it kept fewer), one a line,
// then the line that tells how many there were when that is more (MoreProblemsMessage, in
// `language`). The problems are the core's own texts, which it words in English.
std::vector<std::string> ProblemLines(const ConversionReport& report, std::size_t count,
                                      Language language = Language::kEnglish);

// The same for the warnings of `report`.
std::vector<std::string> WarningLines(const ConversionReport& report, std::size_t count,
                                      Language language = Language::kEnglish);

struct ProblemsBoxLines {
  // The first kProblemsInBoxText problems and the total; then, when there are warnings, a blank
  // line after any problems, WarningsHeading and the first kProblemsInBoxText warnings and their
  // total.
  std::vector<std::string> text;
  // Every problem and every warning kept, laid out alike, when the text does not list them all.
  std::vector<std::string> details;
};

// Whether a run with `report` shows a problems box: it met problems or warnings.
bool ShowsProblemsBox(const ConversionReport& report);

// The lines of a problems box for `report`, in `language`.
ProblemsBoxLines ProblemsBoxLinesOf(const ConversionReport& report,
                                    Language language = Language::kEnglish);

// The lines that a program writes on standard error for `report`: every problem kept, then
// every warning kept, each after WarningPrefix.
std::vector<std::string> StandardErrorLines(const ConversionReport& report);

}  // namespace zerft::app
