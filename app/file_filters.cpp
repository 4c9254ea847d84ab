#include "file_filters.h"

namespace zerft::app {

namespace {

constexpr FileFilter kMaps = {FileKind::kMap, "*.map"};
constexpr FileFilter kTexts = {FileKind::kText, "*.txt"};
constexpr FileFilter kAllFiles = {FileKind::kAll, "*.*"};

constexpr FileFilter kOpenFilters[] = {kMaps, kTexts, kAllFiles};
constexpr FileFilter kSaveFilters[] = {kTexts, kMaps, kAllFiles};

}  // namespace

std::span<const FileFilter> FileFiltersOf(FileDialog dialog) {
  if (dialog == FileDialog::kOpen) return kOpenFilters;
  return kSaveFilters;
}

std::string_view DefaultExtension(Direction) { return "map"; }

}  // namespace zerft::app
