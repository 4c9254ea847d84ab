#include "box_files.h"

#include <new>

#include "app_error.h"
#include "errors.h"
#include "input_file.h"
#include "output_file.h"
#include "system_files.h"

namespace zerft::app {

std::string ReadForBox(const std::string& path, std::size_t capacity) {
  InputFile file(path, capacity, InputAccess::kRead);
  return file.TakeText();
}

void ShowInBox(BoxBytes& box, std::string_view bytes, Language language) {
  if (box.Holds(bytes)) return;
  try {
    box.Set(bytes);
  } catch (const std::bad_alloc&) {
    throw AppError(std::string(TextExceedsMemoCapacityMessage(language)));
  }
}

void SaveBoxText(const std::string& path, std::string_view bytes) { WriteWholeFile(path, bytes); }

std::string PathWithDefaultExtension(const std::string& path, std::string_view extension) {
#ifdef _WIN32
  const std::size_t nameStart = path.find_last_of("/\\") + 1;
#else
  const std::size_t nameStart = path.find_last_of('/') + 1;
#endif
  if (path.find('.', nameStart) != std::string::npos ||
      system_files::StatusOf(path).kind != system_files::Kind::kMissing) {
    return path;
  }
  return path + "." + std::string(extension);
}

}  // namespace zerft::app
