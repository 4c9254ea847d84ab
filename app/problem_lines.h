#pragma once
// The problems of a run's report as the lines that a front end shows: each problem in full with
// the period rule of the error messages, then how many there were when not all are listed.

#include <cstddef>
#include <string>
#include <vector>

#include "conversion_report.h"
#include "messages.h"

namespace zerft::app {

// The most problems that a problems box lists in its text, so that it fits a screen.
inline constexpr std::size_t kProblemsInBoxText = 20;

// The first `count` problems that `report` kept (all of them when it kept fewer), one a line,
// then the line that tells how many there were when that is more (MoreProblemsMessage, in
// `language`). The problems are the core's own texts, which it words in English.
std::vector<std::string> ProblemLines(const ConversionReport& report, std::size_t count,
                                      Language language = Language::kEnglish);

struct ProblemsBoxLines {
  std::vector<std::string> text;     // the first kProblemsInBoxText problems and the total
  std::vector<std::string> details;  // every problem kept, when the text does not list them all
};

// The lines of a problems box for `report`, in `language`.
ProblemsBoxLines ProblemsBoxLinesOf(const ConversionReport& report,
                                    Language language = Language::kEnglish);

// The lines that a program writes on standard error for `report`: every problem kept.
std::vector<std::string> StandardErrorProblemLines(const ConversionReport& report);

}  // namespace zerft::app
