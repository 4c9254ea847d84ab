#include "error_box.h"

#include <utility>

#include "box_text.h"
#include "cp1251.h"
#include "messages.h"
#include "wide_text.h"

namespace zerft {

std::string ProgramTitle() { return std::string(app::ProgramTitle(app::kWindowLanguage)); }

std::string ErrorBoxTextFor(const std::exception_ptr& error) {
  app::ShownMessage message = app::ErrorBoxMessage(error, app::kWindowLanguage);
  if (message.encoding == app::TextEncoding::kUtf8) return std::move(message.text);
  std::string shown;
  app::AppendUtf8OfCp1251(message.text, shown);
  return shown;
}

void ShowErrorBox(HWND owner, const std::exception_ptr& error) noexcept {
  try {
    const std::wstring text = Wide(ErrorBoxTextFor(error));
    const std::wstring title = Wide(ProgramTitle());
    ::MessageBoxW(owner, text.c_str(), title.c_str(), MB_OK | MB_ICONERROR);
  } catch (...) {
    // Not even the box could be made (memory): there is no one left to tell.
  }
}

}  // namespace zerft
