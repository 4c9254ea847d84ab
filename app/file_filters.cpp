#include "file_filters.h"

namespace zerft::app {

namespace {

constexpr FileFilter kMaps = {FileKind::kMap, "*.map"};
constexpr FileFilter kTexts = {FileKind::kText, "*.txt"};
constexpr FileFilter kPawnScripts = {FileKind::kPawn, "*.pwn"};
constexpr FileFilter kAllFiles = {FileKind::kAll, "*.*"};

// The pairs of the race 1.0 window in their order, the Pawn scripts before all files.
constexpr FileFilter kOpenFilters[] = {kMaps, kTexts, kPawnScripts, kAllFiles};
constexpr FileFilter kSaveFilters[] = {kTexts, kMaps, kPawnScripts, kAllFiles};

}  // namespace

std::span<const FileFilter> FileFiltersOf(FileDialog dialog) {
  if (dialog == FileDialog::kOpen) return kOpenFilters;
  return kSaveFilters;
}

std::string_view DefaultExtension(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    text.remove_prefix(kByteOrderMark.size());
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && text[first] == '<' ? "map" : "txt";
}

}  // namespace zerft::app
