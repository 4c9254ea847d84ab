#include "problems_box.h"

#include <utility>
#include <vector>

#include "box_text.h"
#include "error_box.h"
#include "problem_lines.h"
#include "wide_text.h"

namespace zerft {

std::string ProblemsBoxText(const ConversionReport& report) {
  const std::vector<std::string> lines = app::ProblemsBoxLinesOf(report, app::kWindowLanguage).text;
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += app::ShownUtf8(lines[i]);
  }
  return WithNulsShown(std::move(text));
}

void ShowProblemsBox(HWND owner, const ConversionReport& report) {
  if (!app::ShowsProblemsBox(report)) return;
  const std::wstring text = Wide(ProblemsBoxText(report));
  const std::wstring title = Wide(ProgramTitle());
  ::MessageBoxW(owner, text.c_str(), title.c_str(), MB_OK | MB_ICONWARNING);
}

}  // namespace zerft
