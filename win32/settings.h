#pragma once
// What the window keeps between runs: the folders that its dialogs start in, in the file
// %APPDATA%\zerft\zerft.ini (UTF-8, "[folders]", then "load=" and "save=" lines).

#include <string>

namespace zerft::settings {

// The folder kept under `key` ("load" or "save"), UTF-8; empty when none is kept.
std::string Folder(const char* key);
// Keeps `folder` under `key`. A settings file that cannot be written is passed over: the folder
// is then kept for this run alone.
void KeepFolder(const char* key, const std::string& folder);

}  // namespace zerft::settings
