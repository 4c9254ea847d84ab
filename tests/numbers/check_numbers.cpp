// Checks the integer number engine against the x87 reference on many texts from NumberCases, on
// every core, and prints the count, the differences and the time.
//   zerft_check_numbers [COUNT [THREADS [SEED]]]   (defaults 100000000, all cores, 1)

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "number_cases.h"
#include "number_check.h"

int main(int argc, char** argv) {
#if ZERFT_X87_REFERENCE
  const long long count = argc > 1 ? std::atoll(argv[1]) : 100000000;
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const unsigned threads = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : cores;
  const unsigned long long seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;
  if (count <= 0 || threads == 0) {
    std::fprintf(stderr, "usage: %s [COUNT [THREADS [SEED]]]\n", argv[0]);
    return 2;
  }
  std::atomic<long long> checked{0}, differences{0};
  std::mutex printing;
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      zerft::NumberCases cases(seed * 1000 + t);
      const long long share = count / threads + (t < count % threads);
      for (long long i = 0; i < share; ++i) {
        const std::string text = cases.Next();
        const std::string difference = zerft::EngineDifference(text);
        if (!difference.empty() && ++differences <= 20) {
          const std::lock_guard<std::mutex> lock(printing);
          std::printf("DIFFERENT \"%.200s\" (%zu bytes): %s\n", text.c_str(), text.size(),
                      difference.c_str());
        }
        if (++checked % 10000000 == 0) {
          const std::lock_guard<std::mutex> lock(printing);
          std::printf("%lld checked\n", checked.load());
          std::fflush(stdout);
        }
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%lld texts checked on %u threads in %.1f s: %lld differences\n", checked.load(),
              threads, seconds, differences.load());
  return differences == 0 ? 0 : 1;
#else
  (void)argc;
  (void)argv;
  std::printf("no x87 reference on this platform: nothing to check against\n");
  return 0;
#endif
}
