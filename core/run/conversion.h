#pragma once
// The frame of a conversion run and the interface through which it reaches whoever shows it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "input_text.h"

namespace zerft {

// What a run does to its window (or to any other front end). All calls come from the thread
// that runs the conversion.
class ConversionHost {
 public:
  virtual ~ConversionHost() = default;
  // Makes the controls that start a run or choose its options unusable, and usable again.
  virtual void LockControls() = 0;
  virtual void UnlockControls() = 0;
  // Removes every output line.
  virtual void ClearOutput() = 0;
  // Appends `text` and a CR LF to the output text; a CR LF inside `text` makes more lines.
  virtual void AddOutputLine(std::string_view text) = 0;
  // The number of CR LF-ended lines of the output text.
  virtual std::int64_t OutputLineCount() = 0;
  // Removes the line at the 0-based `index` with its CR LF; an index out of range removes nothing.
  virtual void DeleteOutputLine(std::int64_t index) = 0;
  // Shows 0..100 as the run's progress.
  virtual void SetProgress(int percent) = 0;
  // Shows `text` as the window's caption.
  virtual void SetCaption(std::string_view text) = 0;
};

// The forms of SAMP object script text. CreateDynamicObject is the CreateObject form with the
// streamer's "CreateDynamicObject(" in place of "CreateObject(": a form that is written, not read.
enum class SampFormat { CreateObject, xObjects, CreateDynamicObject };

// A millisecond counter that wraps after 2^32 ms.
using TickSource = std::uint32_t (*)();
// Milliseconds of the steady clock, read as 32 bits.
std::uint32_t SteadyTicks();

// The caption after a run: the milliseconds in decimal followed by " ms".
std::string ElapsedCaption(std::uint32_t milliseconds);

// Runs `work` inside the frame of a run: LockControls, ClearOutput, the start time, the work, then
// SetCaption(ElapsedCaption(elapsed)), the elapsed time taken modulo 2^32. The work does its own
// closing steps, UnlockControls among them. When the work throws, UnlockControls is called and the
// error goes on unchanged; the caption stays.
void ConversionRun(ConversionHost& host, const std::function<void()>& work,
                   TickSource ticks = SteadyTicks);

// Reports the progress value p × 100 div L of the scan steps p = 1 .. L-1 to the host, so the
// values run from 0 to 99. Steps are reported in increasing order; a step whose value repeats the
// value just set makes no call, so a scan costs a compare per reported step and a division only
// when the value changes.
class ScanProgress {
 public:
  ScanProgress(ConversionHost& host, std::int64_t length)
      : host_(host), length_(length), nextChange_(length > 1 ? 1 : kNoStep) {}

  // Sets the value of every step up to `step` that changes what the host shows. Steps past L-1
  // have no value: with L below 2 nothing is ever set.
  void Reach(std::int64_t step) {
    if (step >= nextChange_) Advance(step);
  }

 private:
  static constexpr std::int64_t kNoStep = INT64_MAX;

  void Advance(std::int64_t step);

  ConversionHost& host_;
  std::int64_t length_;
  std::int64_t nextChange_;  // the first step whose value has not been set yet
};

}  // namespace zerft
