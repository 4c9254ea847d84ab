#include "settings.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// Its order matters: shlobj.h needs windows.h first.
#include <shlobj.h>

#include <map>
#include <string_view>

#include "input_file.h"
#include "output_file.h"
#include "wide_text.h"

namespace zerft::settings {

namespace {

constexpr char kSection[] = "[folders]";

// The folder of the settings file, made when missing; empty when there is no such folder.
std::wstring SettingsFolder(bool make) {
  wchar_t appData[MAX_PATH] = {};
  if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData))) {
    return {};
  }
  std::wstring folder = std::wstring(appData) + L"\\zerft";
  if (make) ::CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

std::string SettingsFile(bool make) {
  const std::wstring folder = SettingsFolder(make);
  return folder.empty() ? std::string() : Utf8Of(folder + L"\\zerft.ini");
}

// The keys and values of the file's lines "key=value"; none for a missing or unreadable file.
std::map<std::string, std::string> Read() {
  std::map<std::string, std::string> values;
  const std::string path = SettingsFile(false);
  if (path.empty()) return values;
  try {
    const InputFile file(path, 1 << 20, InputAccess::kRead);
    std::string_view text = file.Bytes();
    while (!text.empty()) {
      const std::size_t end = text.find("\r\n");
      const std::string_view line = text.substr(0, end);
      text.remove_prefix(end == std::string_view::npos ? text.size() : end + 2);
      const std::size_t equals = line.find('=');
      if (equals != std::string_view::npos) {
        values[std::string(line.substr(0, equals))] = std::string(line.substr(equals + 1));
      }
    }
  } catch (const FileError&) {
    // No settings yet.
  }
  return values;
}

}  // namespace

std::string Folder(const char* key) {
  const auto values = Read();
  const auto found = values.find(key);
  return found == values.end() ? std::string() : found->second;
}

void KeepFolder(const char* key, const std::string& folder) {
  auto values = Read();
  values[key] = folder;
  std::string text = std::string(kSection) + "\r\n";
  for (const auto& [name, value] : values) {
    text += name;
    text += '=';
    text += value;
    text += "\r\n";
  }
  const std::string path = SettingsFile(true);
  if (path.empty()) return;
  try {
    WriteWholeFile(path, text);
  } catch (const FileError&) {
    // Kept for this run only: the dialog itself starts there until the window closes.
  }
}

}  // namespace zerft::settings
