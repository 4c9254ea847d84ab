#pragma once
// A host for the converter fuzz targets: it records every call of a run, keeps the output text
// by its own line rule beside the core's OutputText, and offers the checks that hold for every
// run whatever the input.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "conversion.h"
#include "fail.h"
#include "output_text.h"

namespace zerft::fuzz {

// A tick source that stands still, so every caption reads "0 ms".
inline std::uint32_t FrozenTicks() { return 0; }

enum class Call { Lock, Unlock, Clear, Add, Count, Delete, Progress, Caption };

struct Event {
  Event(Call c, std::int64_t v = 0, std::string t = {}) : call(c), value(v), text(std::move(t)) {}
  Call call;
  std::int64_t value;  // the progress, the index deleted or the count given
  std::string text;    // the line added or the caption
};

// How a run ended.
enum class Outcome { Normal, RangeError, Overflow };

class CheckingHost : public ConversionHost {
 public:
  explicit CheckingHost(std::string_view input) : input_(input) {}

  void LockControls() override { events.push_back({Call::Lock}); }
  void UnlockControls() override { events.push_back({Call::Unlock}); }
  void ClearOutput() override {
    events.push_back({Call::Clear});
    text_.clear();
    core_.Clear();
  }
  void AddOutputLine(std::string_view line) override {
    events.push_back({Call::Add, 0, std::string(line)});
    text_.append(line).append("\r\n");
    core_.AddLine(line);
    // Far more than any input of the fuzzing size can give by the reading rules.
    if (text_.size() > (std::size_t{64} << 20)) Fail("the output keeps growing", input_);
  }
  std::int64_t OutputLineCount() override {
    const std::int64_t count = CountLines();
    if (core_.LineCount() != count) Fail("OutputText counts its lines differently", input_);
    events.push_back({Call::Count, count});
    return count;
  }
  void DeleteOutputLine(std::int64_t index) override {
    events.push_back({Call::Delete, index});
    // A line is a piece of the text that ends in CR LF; the lines after it move up.
    std::size_t start = 0;
    for (std::int64_t k = 0; k < index; ++k) {
      const std::size_t crlf = text_.find("\r\n", start);
      if (crlf == std::string::npos) return;  // out of range: nothing to remove
      start = crlf + 2;
    }
    const std::size_t end = text_.find("\r\n", start);
    if (index >= 0 && end != std::string::npos) text_.erase(start, end + 2 - start);
    core_.DeleteLine(index);
    if (core_.Text() != text_) Fail("OutputText deleted a line differently", input_);
  }
  void SetProgress(int percent) override { events.push_back({Call::Progress, percent}); }
  void SetCaption(std::string_view caption) override {
    events.push_back({Call::Caption, 0, std::string(caption)});
  }

  const std::string& Text() const { return text_; }

  // The lines added, in order.
  std::vector<std::string> Added() const {
    std::vector<std::string> lines;
    for (const Event& event : events) {
      if (event.call == Call::Add) lines.push_back(event.text);
    }
    return lines;
  }

  // What holds for every run: LockControls then ClearOutput first, one UnlockControls, progress
  // within 0..100 and never going back, and the scan's values being exactly those of steps
  // 1..lastStep (a prefix of them when an error ended the run; a value may be repeated or,
  // when it repeats the one before, left out). After UnlockControls at most SetProgress(100),
  // `afterUnlock` lines and, on a normal end, the caption "0 ms" as the very last call.
  void CheckFrame(Outcome outcome, std::int64_t lastStep, bool finalHundred,
                  std::size_t afterUnlock) const {
    const auto length = static_cast<std::int64_t>(input_.size());
    if (events.size() < 3 || events[0].call != Call::Lock || events[1].call != Call::Clear) {
      Fail("a run must begin with LockControls and ClearOutput", input_);
    }
    std::size_t unlock = events.size();
    for (std::size_t k = 0; k < events.size(); ++k) {
      const Call call = events[k].call;
      if (k > 0 && call == Call::Lock) Fail("LockControls called again", input_);
      if (k > 1 && call == Call::Clear) Fail("ClearOutput called again", input_);
      if (call == Call::Unlock) {
        if (unlock != events.size()) Fail("UnlockControls called twice", input_);
        unlock = k;
      }
    }
    if (unlock == events.size()) Fail("the run never unlocked the controls", input_);

    // The progress of the scan: the distinct values of p * 100 / L for p = 1, 2, ...
    std::int64_t step = 1;
    std::int64_t last = -1;
    for (std::size_t k = 0; k < unlock; ++k) {
      if (events[k].call != Call::Progress) continue;
      const std::int64_t value = events[k].value;
      if (value < 0 || value > 99) Fail("progress outside 0..99 during the scan", input_);
      if (value < last) Fail("progress went back", input_);
      if (value == last) continue;
      while (step <= lastStep && step * 100 / length < value) ++step;
      if (step > lastStep || step * 100 / length != value) {
        Fail("progress " + std::to_string(value) + " is no step's value", input_);
      }
      last = value;
    }
    if (outcome == Outcome::Normal && lastStep >= 1 && last != (lastStep * 100) / length) {
      Fail("the scan ended before its last step's progress", input_);
    }

    if (outcome != Outcome::Normal) {
      if (unlock != events.size() - 1) Fail("calls after UnlockControls of a failed run", input_);
      return;
    }
    std::size_t k = unlock + 1;
    std::size_t lines = 0;
    bool hundred = false;
    for (; k + 1 < events.size(); ++k) {
      const Event& event = events[k];
      if (event.call == Call::Progress && event.value == 100 && !hundred && lines == 0) {
        hundred = true;
      } else if (event.call == Call::Add) {
        ++lines;
      } else {
        Fail("unexpected call after UnlockControls", input_);
      }
    }
    if (hundred != finalHundred) Fail("SetProgress(100) at the end is wrong", input_);
    if (lines != afterUnlock) Fail("wrong lines after UnlockControls", input_);
    if (events.back().call != Call::Caption || events.back().text != "0 ms") {
      Fail("the caption is not the last call of a run", input_);
    }
  }

  std::vector<Event> events;

 private:
  std::int64_t CountLines() const {
    std::int64_t count = 0;
    for (std::size_t k = text_.find("\r\n"); k != std::string::npos;
         k = text_.find("\r\n", k + 2)) {
      ++count;
    }
    return count;
  }

  std::string_view input_;
  std::string text_;
  OutputText core_;
};

// Runs `run` and tells how it ended; any other exception, or none where one is due, is a failure.
template <class Run>
Outcome RunOutcome(Run&& run, std::string_view input) {
  try {
    run();
  } catch (const ERangeError&) {
    return Outcome::RangeError;
  } catch (const EOverflow&) {
    return Outcome::Overflow;
  } catch (const std::exception& error) {
    Fail(std::string("unexpected exception: ") + error.what(), input);
  }
  return Outcome::Normal;
}

// The 1-based positions at which `marker` starts.
inline std::vector<std::int64_t> MarkerPositions(std::string_view text, std::string_view marker) {
  std::vector<std::int64_t> positions;
  for (std::size_t k = text.find(marker); k != std::string_view::npos;
       k = text.find(marker, k + 1)) {
    positions.push_back(static_cast<std::int64_t>(k) + 1);
  }
  return positions;
}

}  // namespace zerft::fuzz
