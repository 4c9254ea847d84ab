#pragma once
// What a conversion of editor maps tells its front end besides the output: the problems it met
// (elements left out), the warnings (values read as their defaults, the elements converted) and
// what it could not convert.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "conversion.h"

namespace zerft {

// Counts by name, in the order the names first came. Past kMaxNames names, new names are counted
// together under kOtherNames, so that hostile input cannot grow the list without bound.
class NameCounts {
 public:
  static constexpr std::size_t kMaxNames = 1000;
  static constexpr std::string_view kOtherNames = "(other names)";

  struct Entry {
    std::string name;
    std::int64_t count = 0;
  };

  void Add(std::string_view name, std::int64_t count = 1);
  const std::vector<Entry>& Entries() const { return entries_; }
  bool Empty() const { return entries_.empty(); }
  // "3 marker, 1 spawnpoint": each count, a blank and the name, separated by ", ".
  std::string Text() const;

 private:
  // Looks names up without making a string of them.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };
  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;
};

struct ConversionReport {
  // The problems kept: the first kMaxProblems, in the order of the input.
  static constexpr std::size_t kMaxProblems = 1000;

  // Keeps `message` (such as "line 3: object \"wall\": no posX") while there is room, and
  // counts it in any case.
  void AddProblem(std::string message);
  // Whether AddProblem keeps the next message, so that a caller need not make one that only
  // counts; CountProblem counts one without its message.
  bool KeepsProblems() const { return problems.size() < kMaxProblems; }
  void CountProblem() { ++problemCount; }
  // The line that follows the first `shown` problems when there were more: "1234 problems in
  // all, the first 1000 of them shown."; empty when there were not.
  std::string MoreProblemsLine(std::size_t shown) const;

  // Keeps `message` (such as "line 3: vehicle \"car\": rotX \"\" is not a number; 0 used") while
  // there is room, and counts it in any case: a value that the element was converted without.
  void AddWarning(std::string message);
  // The line that follows the first `shown` warnings when there were more: "1234 warnings in
  // all, the first 1000 of them shown."; empty when there were not.
  std::string MoreWarningsLine(std::size_t shown) const;

  std::vector<std::string> problems;
  std::int64_t problemCount = 0;  // all problems, also those past kMaxProblems
  // The warnings kept, the first kMaxProblems in the order of the input, and all of them counted.
  // They do not make a run fail.
  std::vector<std::string> warnings;
  std::int64_t warningCount = 0;
  // Elements converted (map to SAMP) or written (SAMP to map).
  std::int64_t converted = 0;
  // Map to SAMP: the element kinds that have no counterpart. SAMP to map: the calls on converted
  // objects and vehicles that have none.
  NameCounts notConverted;
  // SAMP to map: the arguments given that an editor map cannot hold, by parameter name.
  NameCounts notKept;
};

// The longest value that a problem quotes in full.
inline constexpr std::size_t kQuotedValueBytes = 40;

// `value` in double quotes, for a problem's message: cut to kQuotedValueBytes at a UTF-8
// character boundary, with "..." after it, when longer.
std::string QuotedValue(std::string_view value);

// Runs `work(report)` inside ConversionRun, then UnlockControls and SetProgress(100), and gives
// the report the work filled in. An error from the work goes on as ConversionRun lets it.
template <class Work>
ConversionReport RunReporting(ConversionHost& host, TickSource ticks, Work&& work) {
  ConversionReport report;
  ConversionRun(
      host,
      [&] {
        work(report);
        host.UnlockControls();
        host.SetProgress(100);
      },
      ticks);
  return report;
}

}  // namespace zerft
