#include "conversion.h"

#include <chrono>

namespace zerft {

std::uint32_t SteadyTicks() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

std::string ElapsedCaption(std::uint32_t milliseconds) {
  return std::to_string(milliseconds) + " ms";
}

void ConversionRun(ConversionHost& host, const std::function<void()>& work, TickSource ticks) {
  host.LockControls();
  try {
    host.ClearOutput();
    const std::uint32_t start = ticks();
    work();
    const std::uint32_t elapsed = ticks() - start;  // unsigned: a wrap of the counter is harmless
    host.SetCaption(ElapsedCaption(elapsed));
  } catch (...) {
    host.UnlockControls();
    throw;
  }
}

void ScanProgress::Advance(std::int64_t step) {
  using Wide = unsigned __int128;
  const auto length = static_cast<Wide>(length_);  // 2 or more: see the constructor
  if (step > length_ - 1) step = length_ - 1;
  while (nextChange_ <= step) {
    const auto value = static_cast<int>(static_cast<Wide>(nextChange_) * 100 / length);
    host_.SetProgress(value);
    // The first step whose value exceeds `value`: ceil((value + 1) × L / 100). After 99 that is
    // L, past the last step.
    nextChange_ = static_cast<std::int64_t>((static_cast<Wide>(value + 1) * length + 99) / 100);
  }
}

}  // namespace zerft
