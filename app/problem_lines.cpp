#include "problem_lines.h"

#include <algorithm>

#include "errors.h"
#include "messages.h"

namespace zerft::app {

namespace {

// The first `count` of the texts `kept`, each as a box shows it, then `more` when it is not empty.
std::vector<std::string> LinesOf(const std::vector<std::string>& kept, std::size_t count,
                                 std::string more) {
  const std::size_t listed = std::min(count, kept.size());
  std::vector<std::string> lines;
  lines.reserve(listed + 1);
  for (std::size_t i = 0; i < listed; ++i) lines.push_back(ErrorBoxText(kept[i]));
  if (!more.empty()) lines.push_back(std::move(more));
  return lines;
}

// The problems and then the warnings of `report`, `count` of each at most, as a box lays them out.
std::vector<std::string> BoxLines(const ConversionReport& report, std::size_t count,
                                  Language language) {
  std::vector<std::string> lines = ProblemLines(report, count, language);
  if (report.warningCount == 0) return lines;
  if (!lines.empty()) lines.emplace_back();
  lines.emplace_back(WarningsHeading(language));
  for (std::string& line : WarningLines(report, count, language)) lines.push_back(std::move(line));
  return lines;
}

}  // namespace

std::vector<std::string> ProblemLines(const ConversionReport& report, std::size_t count,
                                      Language language) {
  const std::size_t listed = std::min(count, report.problems.size());
  return LinesOf(report.problems, count,
                 report.problemCount > static_cast<std::int64_t>(listed)
                     ? MoreProblemsMessage(report.problemCount, listed, language)
                     : std::string());
}

std::vector<std::string> WarningLines(const ConversionReport& report, std::size_t count,
                                      Language language) {
  const std::size_t listed = std::min(count, report.warnings.size());
  return LinesOf(report.warnings, count,
                 report.warningCount > static_cast<std::int64_t>(listed)
                     ? MoreWarningsMessage(report.warningCount, listed, language)
                     : std::string());
}

bool ShowsProblemsBox(const ConversionReport& report) {
  return report.problemCount > 0 || report.warningCount > 0;
}

ProblemsBoxLines ProblemsBoxLinesOf(const ConversionReport& report, Language language) {
  ProblemsBoxLines lines{BoxLines(report, kProblemsInBoxText, language), {}};
  if (kProblemsInBoxText < report.problems.size() || kProblemsInBoxText < report.warnings.size()) {
    lines.details = BoxLines(report, ConversionReport::kMaxProblems, language);
  }
  return lines;
}

std::vector<std::string> StandardErrorLines(const ConversionReport& report) {
  std::vector<std::string> lines = ProblemLines(report, report.problems.size());
  for (std::string& line : WarningLines(report, report.warnings.size())) {
    lines.push_back(std::string(WarningPrefix()) + line);
  }
  return lines;
}

}  // namespace zerft::app
