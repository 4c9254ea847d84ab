// The problem and warning lines of a report, for a problems box and for standard error.

#include "problem_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace zerft::app {
namespace {

ConversionReport ReportOf(int problems) {
  ConversionReport report;
  for (int i = 1; i <= problems; ++i) {
    report.AddProblem("line " + std::to_string(i) + ": object: no posX");
  }
  return report;
}

TEST(ProblemLines, EachProblemInFullWithThePeriodRule) {
  ConversionReport report;
  const std::string longId(300, 'w');
  report.AddProblem("line 2: object \"" + longId + "\": no posZ");
  report.AddProblem("ends in a period.");
  report.AddProblem("line 4: object \"стена\": model \"x\" is not a number");
  EXPECT_EQ(
      ProblemLines(report, kProblemsInBoxText),
      (std::vector<std::string>{"line 2: object \"" + longId + "\": no posZ.", "ends in a period.",
                                "line 4: object \"стена\": model \"x\" is not a number."}));
  EXPECT_EQ(ProblemLines(report, 1),
            (std::vector<std::string>{"line 2: object \"" + longId + "\": no posZ.",
                                      "3 problems in all, the first 1 of them shown."}));
  EXPECT_TRUE(ProblemLines(ConversionReport(), 5).empty());
}

TEST(ProblemLines, BoxListsTheFirstTwentyAndItsDetailsEveryOneKept) {
  const struct {
    int problems;
    std::size_t text, details;
    const char* total;  // the last line of the text
  } cases[] = {
      {20, 20, 0, "line 20: object: no posX."},
      {21, 21, 21, "21 problems in all, the first 20 of them shown."},
      {1500, 21, 1001, "1500 problems in all, the first 20 of them shown."},
  };
  for (const auto& c : cases) {
    const ProblemsBoxLines lines = ProblemsBoxLinesOf(ReportOf(c.problems));
    ASSERT_EQ(lines.text.size(), c.text) << c.problems;
    EXPECT_EQ(lines.text.back(), c.total);
    EXPECT_EQ(lines.details.size(), c.details) << c.problems;
  }
  const ProblemsBoxLines many = ProblemsBoxLinesOf(ReportOf(1500));
  EXPECT_EQ(many.details[999], "line 1000: object: no posX.");
  EXPECT_EQ(many.details[1000], "1500 problems in all, the first 1000 of them shown.");
}

TEST(ProblemLines, StandardErrorGetsEveryProblemKept) {
  EXPECT_EQ(StandardErrorLines(ReportOf(25)).size(), 25u);
  const std::vector<std::string> lines = StandardErrorLines(ReportOf(1001));
  ASSERT_EQ(lines.size(), 1001u);
  EXPECT_EQ(lines[0], "line 1: object: no posX.");
  EXPECT_EQ(lines[1000], "1001 problems in all, the first 1000 of them shown.");
}

ConversionReport WithWarnings(ConversionReport report, int warnings) {
  for (int i = 1; i <= warnings; ++i) {
    report.AddWarning("line " + std::to_string(100 + i) +
                      ": vehicle: rotX \"\" is not a number; 0 used");
  }
  return report;
}

// Warnings come after the problems: in a box under their own heading, a blank line between, each
// kind listed to its own limit; on standard error each after "warning: ".
TEST(ProblemLines, WarningsFollowTheProblemsUnderTheirHeading) {
  const std::string warning = "line 101: vehicle: rotX \"\" is not a number; 0 used.";
  EXPECT_EQ(ProblemsBoxLinesOf(WithWarnings(ReportOf(1), 1)).text,
            (std::vector<std::string>{"line 1: object: no posX.", "", "Warnings:", warning}));
  EXPECT_EQ(ProblemsBoxLinesOf(WithWarnings(ConversionReport(), 1)).text,
            (std::vector<std::string>{"Warnings:", warning}));
  EXPECT_TRUE(ProblemsBoxLinesOf(WithWarnings(ConversionReport(), 1)).details.empty());

  const ProblemsBoxLines many = ProblemsBoxLinesOf(WithWarnings(ReportOf(2), 1500));
  ASSERT_EQ(many.text.size(), 2u + 2 + 21);
  EXPECT_EQ(many.text.back(), "1500 warnings in all, the first 20 of them shown.");
  ASSERT_EQ(many.details.size(), 2u + 2 + 1001);
  EXPECT_EQ(many.details[4], warning);
  EXPECT_EQ(many.details.back(), "1500 warnings in all, the first 1000 of them shown.");

  EXPECT_EQ(
      StandardErrorLines(WithWarnings(ReportOf(1), 2)),
      (std::vector<std::string>{"line 1: object: no posX.", "warning: " + warning,
                                "warning: line 102: vehicle: rotX \"\" is not a number; 0 used."}));
  EXPECT_TRUE(ShowsProblemsBox(WithWarnings(ConversionReport(), 1)));
  EXPECT_FALSE(ShowsProblemsBox(ConversionReport()));
}

}  // namespace
}  // namespace zerft::app
