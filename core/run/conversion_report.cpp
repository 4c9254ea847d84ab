#include "conversion_report.h"

namespace zerft {

void NameCounts::Add(std::string_view name, std::int64_t count) {
  auto found = index_.find(name);
  if (found == index_.end()) {
    if (entries_.size() >= kMaxNames) {
      name = kOtherNames;
      found = index_.find(name);
    }
    if (found == index_.end()) {
      found = index_.emplace(std::string(name), entries_.size()).first;
      entries_.push_back({std::string(name), 0});
    }
  }
  entries_[found->second].count += count;
}

std::string NameCounts::Text() const {
  std::string text;
  for (const Entry& entry : entries_) {
    if (!text.empty()) text += ", ";
    text += std::to_string(entry.count);
    text += ' ';
    text += entry.name;
  }
  return text;
}

void ConversionReport::AddProblem(std::string message) {
  if (problems.size() < kMaxProblems) problems.push_back(std::move(message));
  ++problemCount;
}

std::string QuotedValue(std::string_view value) {
  std::string quoted = "\"";
  if (value.size() <= kQuotedValueBytes) {
    quoted += value;
  } else {
    std::size_t end = kQuotedValueBytes;
    while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80) --end;
    quoted += value.substr(0, end);
    quoted += "...";
  }
  quoted += '"';
  return quoted;
}

void ConversionReport::AddWarning(std::string message) {
  if (warnings.size() < kMaxProblems) warnings.push_back(std::move(message));
  ++warningCount;
}

std::string ConversionReport::MoreWarningsLine(std::size_t shown) const {
  if (warningCount <= static_cast<std::int64_t>(shown)) return {};
  return std::to_string(warningCount) + " warnings in all, the first " + std::to_string(shown) +
         " of them shown.";
}

std::string ConversionReport::MoreProblemsLine(std::size_t shown) const {
  if (problemCount <= static_cast<std::int64_t>(shown)) return {};
  return std::to_string(problemCount) + " problems in all, the first " + std::to_string(shown) +
         " of them shown.";
}

}  // namespace zerft
