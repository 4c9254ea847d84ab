#include "problems_box.h"

#include <QMessageBox>
#include <QStringList>
#include <string>
#include <vector>

#include "error_box.h"
#include "form1.h"
#include "problem_lines.h"
#include "qt_text.h"

namespace zerft {

namespace {

QString Joined(const std::vector<std::string>& lines) {
  QStringList shown;
  for (const std::string& line : lines) shown << ShownText(line);
  return shown.join(u'\n');
}

}  // namespace

ProblemsBoxContent ProblemsBoxContentOf(const ConversionReport& report) {
  const app::ProblemsBoxLines lines = app::ProblemsBoxLinesOf(report, app::kWindowLanguage);
  return {Joined(lines.text), lines.details.empty() ? QString() : Joined(lines.details)};
}

void ShowProblemsBox(const ConversionReport& report) {
  if (!app::ShowsProblemsBox(report)) return;
  const ProblemsBoxContent content = ProblemsBoxContentOf(report);
  QMessageBox box(QMessageBox::Warning, ProgramTitle(), content.text, QMessageBox::Ok, Form1);
  if (!content.details.isEmpty()) box.setDetailedText(content.details);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace zerft
