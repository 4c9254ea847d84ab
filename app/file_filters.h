#pragma once
// The file filters of the load and save dialogs, and the default extension of a saved result.

#include <span>
#include <string_view>

#include "messages.h"
#include "request.h"

namespace zerft::app {

struct FileFilter {
  FileKind kind;
  std::string_view pattern;  // "*.map"
  // The description with the pattern in parentheses, as the dialog shows it (UTF-8).
  std::string_view Description(FileDialog dialog) const {
    return FileFilterDescription(dialog, kind);
  }
};

// The filters of `dialog` in the order it offers them: maps, texts, all files for a load; texts,
// maps, all files for a save.
std::span<const FileFilter> FileFiltersOf(FileDialog dialog);

// The extension, without its ".", that a saved file named without one gets when the output box
// holds the result of a run in `direction`: "map" for either, the extension of the tool's first
// results.
std::string_view DefaultExtension(Direction direction);

}  // namespace zerft::app
