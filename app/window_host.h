#pragma once
// A window's conversion runs, as both windows run their MTAtoSAMP and SAMPtoMTA: the request of
// each button, the checks before a run, the run over the input box's bytes, its output collected
// and put into the output box at once when it ends (a box takes a whole text far faster than line
// by line), and its problems shown after it. Each window draws what it is told to show.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "box_files.h"
#include "conversion.h"
#include "conversion_report.h"
#include "held_text.h"
#include "map_form.h"
#include "output_text.h"
#include "request.h"

namespace zerft::app {

// The request of MTAtoSAMP: the SAMP form `format` and the `comments` chosen, the map form found
// in the text, the world, the interior and the distances as the map gives them.
ConversionRequest MapToSampRequest(SampFormat format, bool comments);

// The request of SAMPtoMTA into the map form `form`: a race map from the SAMP form `format`, an
// editor map from every form.
ConversionRequest SampToMapRequest(MapForm form, SampFormat format);

// The request of SAMPtoSAMP: every call the script holds into the SAMP form `format`, the world,
// the interior and the distances as each object's call gives them.
ConversionRequest SampToSampRequest(SampFormat format);

// The host of a window's runs, which keeps the run's output until the run ends. Its own errors
// are AppErrors in the window's language (kWindowLanguage).
class WindowHost : public ConversionHost {
 public:
  // Runs `request`. A refusal of it stops the run before anything changes, and so does a
  // character of the input box without a byte; with the map form left to be found, the form
  // found is shown and the request checked again with it. Then the converter runs over the
  // input box's bytes; its output goes into the output box when the run ends, by an error too
  // (which then goes on), and its problems are shown after it.
  void Run(const ConversionRequest& request);

  // The most bytes that a run's output or a load may put into a box: kMemoCapacity, or less for
  // a test.
  std::size_t MemoCapacity() const { return memoCapacity_; }
  void SetMemoCapacity(std::size_t bytes) { memoCapacity_ = bytes; }

  // The output of the run under way. A line that would take it past MemoCapacity ends the run
  // before it is added, long before the memory runs out: the lines before it are shown as on
  // any error.
  void ClearOutput() final;
  void AddOutputLine(std::string_view text) final;
  std::int64_t OutputLineCount() final;
  void DeleteOutputLine(std::int64_t index) final;

 protected:
  // The bytes of the input box as a run takes them (the reading of BoxTextBytes, for a
  // conversion).
  virtual BoxTextBytes ReadInputBox() const = 0;
  // Checks the choice of the map form `form`.
  virtual void ShowMapForm(MapForm form) = 0;
  // Puts `text` into the output box, replacing what it held; std::bad_alloc when it cannot hold
  // it.
  virtual void ShowOutput(std::string_view text) = 0;
  // Shows the problems of `report`, if it has any.
  virtual void ShowProblems(const ConversionReport& report) = 0;

 private:
  void ShowRunOutput();

  OutputText output_;
  std::size_t memoCapacity_ = kMemoCapacity;
};

}  // namespace zerft::app
