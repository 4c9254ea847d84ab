#include "errors.h"

namespace zerft {

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

std::string CannotOpenFileMessage(std::string_view path) {
  return "Cannot open file " + std::string(path);
}

std::string CannotCreateFileMessage(std::string_view path) {
  return "Cannot create file " + std::string(path);
}

}  // namespace zerft
