#pragma once
// A host that keeps the output in memory and records every call, for the converter tests.

#include <string>
#include <string_view>
#include <vector>

#include "conversion.h"
#include "output_text.h"

namespace zerft::testing {

// A text split at its CR LF line ends; what follows the last one is no line.
inline std::vector<std::string> LinesOf(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t k = 0;
  for (std::size_t crlf; (crlf = text.find("\r\n", k)) != std::string_view::npos; k = crlf + 2) {
    lines.emplace_back(text.substr(k, crlf - k));
  }
  return lines;
}

class RecordingHost : public ConversionHost {
 public:
  void LockControls() override {
    calls.push_back("Lock");
    locked = true;
  }
  void UnlockControls() override {
    calls.push_back("Unlock");
    locked = false;
  }
  void ClearOutput() override {
    calls.push_back("Clear");
    output.Clear();
  }
  void AddOutputLine(std::string_view text) override { output.AddLine(text); }
  std::int64_t OutputLineCount() override { return output.LineCount(); }
  void DeleteOutputLine(std::int64_t index) override {
    calls.push_back("Delete " + std::to_string(index));
    output.DeleteLine(index);
  }
  void SetProgress(int percent) override { progress.push_back(percent); }
  void SetCaption(std::string_view text) override {
    calls.push_back("Caption " + std::string(text));
    caption = text;
  }

  // The output split at its CR LF line ends.
  std::vector<std::string> Lines() const { return LinesOf(output.Text()); }

  OutputText output;
  std::vector<std::string> calls;
  std::vector<int> progress;
  std::string caption = "title";
  bool locked = false;
};

// A tick source that advances 7 ms at each reading.
inline std::uint32_t SevenMsTicks() {
  static std::uint32_t now = 0;
  return now += 7;
}

}  // namespace zerft::testing
