#pragma once
// The file filters of the load and save dialogs, and the default extension of a saved result.

#include <span>
#include <string_view>

#include "messages.h"

namespace zerft::app {

struct FileFilter {
  FileKind kind;
  std::string_view pattern;  // "*.map"
  // The description with the pattern in parentheses, as the dialog shows it (UTF-8).
  std::string_view Description(FileDialog dialog) const {
    return FileFilterDescription(dialog, kind);
  }
};

// The filters of `dialog` in the order it offers them: maps, texts, Pawn scripts, all files for a
// load; texts, maps, Pawn scripts, all files for a save.
std::span<const FileFilter> FileFiltersOf(FileDialog dialog);

// The extension, without its ".", that a saved file named without one gets for `text`, what the
// output box holds (its bytes, or the UTF-8 that it shows): "map" for a map, whose first character
// past blanks, tabs, line breaks and a UTF-8 byte order mark is "<" (its first element); else
// "txt", that of the save dialog's first filter, for a script or anything else.
std::string_view DefaultExtension(std::string_view text);

}  // namespace zerft::app
