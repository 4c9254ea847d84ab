#include "problem_lines.h"

#include <algorithm>

#include "errors.h"

namespace zerft::app {

std::vector<std::string> ProblemLines(const ConversionReport& report, std::size_t count,
                                      Language language) {
  const std::size_t listed = std::min(count, report.problems.size());
  std::vector<std::string> lines;
  lines.reserve(listed + 1);
  for (std::size_t i = 0; i < listed; ++i) lines.push_back(ErrorBoxText(report.problems[i]));
  if (report.problemCount > static_cast<std::int64_t>(listed)) {
    lines.push_back(MoreProblemsMessage(report.problemCount, listed, language));
  }
  return lines;
}

ProblemsBoxLines ProblemsBoxLinesOf(const ConversionReport& report, Language language) {
  const std::size_t kept = report.problems.size();
  ProblemsBoxLines lines{ProblemLines(report, kProblemsInBoxText, language), {}};
  if (kProblemsInBoxText < kept) lines.details = ProblemLines(report, kept, language);
  return lines;
}

std::vector<std::string> StandardErrorProblemLines(const ConversionReport& report) {
  return ProblemLines(report, report.problems.size());
}

}  // namespace zerft::app
