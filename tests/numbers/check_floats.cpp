// Checks the number engine's float and double reading and its shortest float printing against
// std::from_chars and std::to_chars: the shortest digits of every float (or of FLOATS floats at
// random), then TEXTS hard texts through both readings and through the editor path's functions
// against their former selves. On every core; prints the counts, every difference (the first 20
// in full) and the time.
//   zerft_check_floats [FLOATS|all [TEXTS [THREADS [SEED]]]]   (defaults all, 100000000, all, 1)

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "float_reference.h"

namespace {

struct Counts {
  std::atomic<long long> checked{0};
  std::atomic<long long> differences{0};
  std::mutex printing;

  void Report(const std::string& difference) {
    if (difference.empty() || ++differences > 20) return;
    const std::lock_guard<std::mutex> lock(printing);
    std::printf("DIFFERENT %s\n", difference.c_str());
  }
  void Count(long long step) {
    if (++checked % step != 0) return;
    const std::lock_guard<std::mutex> lock(printing);
    std::printf("%lld checked\n", checked.load());
    std::fflush(stdout);
  }
};

template <class Work>
double OnThreads(unsigned threads, Work work) {
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) workers.emplace_back(work, t);
  for (std::thread& worker : workers) worker.join();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
#if ZERFT_FLOAT_REFERENCE
  const bool allFloats = argc <= 1 || std::strcmp(argv[1], "all") == 0;
  const long long floats = allFloats ? 1LL << 32 : std::atoll(argv[1]);
  const long long texts = argc > 2 ? std::atoll(argv[2]) : 100000000;
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const unsigned threads = argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : cores;
  const unsigned long long seed = argc > 4 ? std::strtoull(argv[4], nullptr, 10) : 1;
  if (floats < 0 || texts < 0 || threads == 0) {
    std::fprintf(stderr, "usage: %s [FLOATS|all [TEXTS [THREADS [SEED]]]]\n", argv[0]);
    return 2;
  }

  Counts shortest;
  const double shortestSeconds = OnThreads(threads, [&](unsigned t) {
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed * 1000 + t));
    const long long share = floats / threads + (t < floats % threads);
    for (long long i = 0; i < share; ++i) {
      // All of them: thread t takes every threads-th pattern.
      const auto bits = allFloats ? static_cast<std::uint32_t>(i * threads + t) : random();
      float value;
      std::memcpy(&value, &bits, sizeof value);
      if (!std::isfinite(value)) continue;
      shortest.Report(zerft::ShortestDifference(value));
      shortest.Count(100000000);
    }
  });
  std::printf("%lld floats (%s) printed shortest on %u threads in %.1f s: %lld differences\n",
              shortest.checked.load(), allFloats ? "every finite one" : "at random", threads,
              shortestSeconds, shortest.differences.load());

  Counts reading;
  const double readingSeconds = OnThreads(threads, [&](unsigned t) {
    zerft::HardNumberTexts cases(seed * 1000 + t);
    const long long share = texts / threads + (t < texts % threads);
    for (long long i = 0; i < share; ++i) {
      const std::string text = cases.Next();
      const std::string difference = zerft::ReadingDifference(text);
      if (!difference.empty()) {
        std::string line(1, '"');
        line.append(text, 0, 200).append("\": ").append(difference);
        reading.Report(line);
      }
      reading.Count(10000000);
    }
  });
  std::printf("%lld hard texts read on %u threads in %.1f s: %lld differences\n",
              reading.checked.load(), threads, readingSeconds, reading.differences.load());
  return shortest.differences == 0 && reading.differences == 0 ? 0 : 1;
#else
  (void)argc;
  (void)argv;
  std::printf("no floating-point from_chars and to_chars here: nothing to check against\n");
  return 0;
#endif
}
