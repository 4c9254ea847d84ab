#include "error_box.h"

#include <new>

#include "app_error.h"
#include "cp1251.h"
#include "errors.h"
#include "file_error.h"
#include "wide_text.h"

namespace zerft {

std::string ProgramTitle() { return "Зерфтор/Дезерфтор (Zerft convertor V1.0)"; }

std::string ErrorBoxTextFor(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const ConversionError& e) {
    std::string text = ErrorBoxText(e.what());
    if (dynamic_cast<const app::AppError*>(&e) || dynamic_cast<const FileError*>(&e)) return text;
    std::string shown;
    app::AppendUtf8OfCp1251(text, shown);
    return shown;
  } catch (const std::bad_alloc&) {
    return ErrorBoxText("Out of memory");
  } catch (...) {
    return {};
  }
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
