#pragma once
// Whole-file reading and writing for the Load and Save buttons.

#include <QString>
#include <string>
#include <string_view>

namespace zerft {

// Every byte of the file, zero bytes included, read to its end whatever size it gave when
// opened. WindowError "Cannot open file %s" when the file cannot be opened, "Stream read error"
// when reading it fails on the way, "Text exceeds memo capacity" once it holds more than
// `maxBytes`: reading stops there, so a huge file costs no more memory than that.
std::string ReadWholeFile(const QString& path, std::size_t maxBytes);

// Makes `bytes` the whole content of the file. The text goes to a temporary file beside it that
// replaces the old file only once every byte is written, so a failed save leaves the old file as
// it was. Where no temporary file can be made (a folder without write rights), an existing file
// is written over in place, its space reserved first so that a full disk or a size limit refuses
// the save before any old byte is lost, and a new file is made directly. A replaced file
// keeps its permissions. An existing file without write permission is refused, by its permission
// bits, so that this holds for root as well. Errors (WindowError): "Cannot create file %s" when
// the file cannot be made or is refused, "Stream write error" when not every byte got written.
void WriteWholeFile(const QString& path, std::string_view bytes);

}  // namespace zerft
