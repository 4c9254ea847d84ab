#pragma once
// The problems that a run met (elements and calls left out, a run that found nothing) and its
// warnings (values read as their defaults), shown in one message box once the run has ended and
// its lines are in the output box.

#include <QString>

#include "conversion_report.h"

namespace zerft {

struct ProblemsBoxContent {
  QString text;     // the first problems (app::kProblemsInBoxText), one a line, and how many
                    // there were in all; then the first warnings under their heading
  QString details;  // every problem and warning kept, when the text does not list them all;
                    // else empty
};

// The box's content for `report` (app::ProblemsBoxLinesOf): each line shown as a box shows its
// bytes (ShownText), as UTF-8 when it is (an editor map's ids), else as code page 1251 (a
// script's own bytes).
ProblemsBoxContent ProblemsBoxContentOf(const ConversionReport& report);

// Shows the problems and warnings of `report` in one modal box with the warning icon, parented to
// Form1, with the program title as its caption; shows nothing when there are none.
void ShowProblemsBox(const ConversionReport& report);

}  // namespace zerft
