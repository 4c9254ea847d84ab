#pragma once
// Whole-file reading and writing for the Load and Save buttons.

#include <QString>
#include <string>
#include <string_view>

namespace zerft {

// Every byte of the file, zero bytes included. WindowError "Cannot open file %s" when the file
// cannot be opened, "Stream read error" when reading it fails on the way.
std::string ReadWholeFile(const QString& path);

// Makes `bytes` the whole content of the file. The text goes to a temporary file beside it that
// replaces the old file only once every byte is written, so a failed save leaves the old file as
// it was; where no temporary file can be made, the file is written in place. A replaced file
// keeps its permissions. An existing file without write permission is refused, by its permission
// bits, so that this holds for root as well. Errors (WindowError): "Cannot create file %s" when
// the file cannot be made or is refused, "Stream write error" when not every byte got written.
void WriteWholeFile(const QString& path, std::string_view bytes);

}  // namespace zerft
