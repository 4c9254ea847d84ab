// The page's conversions natively, through the same C functions (web/page_core.h) that the
// page's WebAssembly runs, on the inputs that scripts/bench-web then gives node and Chromium:
// a race map, its CreateObject script, an editor map as the editor saves it, and its script.
// Prints, for each, its megabytes, the first run's milliseconds and the best of the next ones and
// its MB/s, by the clock and by the process's CPU time (which other work on the machine disturbs
// less).
//
//   web_bench DIR [MEGABYTES [RUNS]]   writes the inputs into DIR (default 20 MB each, once) and
//                                      times them: the first run, then the best of RUNS (5)

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editor_generate.h"
#include "generate.h"
#include "page_core.h"

namespace {

struct Row {
  const char* file;
  const char* what;
  int toSamp;
  int editorMap;
  int format;  // 0 CreateObject, 2 CreateDynamicObject
};

// The rows, in the order scripts/bench-web prints them.
constexpr Row kRows[] = {
    {"race.map", "race map -> SAMP (CreateObject)", 1, 0, 0},
    {"race.pwn", "SAMP -> race map", 0, 0, 0},
    {"editor.map", "editor map -> SAMP (dynamic)", 1, 0, 2},
    {"editor.pwn", "SAMP -> editor map", 0, 1, 0},
};

std::string Read(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void Write(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

double CpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Timing {
  double ms = 0;   // by the clock
  double cpu = 0;  // of the process's CPU time
};

// Runs a row's conversion on `bytes` once; its output, and the milliseconds through the call.
std::string Convert(const Row& row, const std::string& bytes, Timing& timing) {
  char* const room = zerft_input(bytes.size());
  std::memcpy(room, bytes.data(), bytes.size());
  const double cpu = CpuMilliseconds();
  const auto start = std::chrono::steady_clock::now();
  zerft_convert(row.toSamp, row.editorMap, row.format, 1, "", "", "", "");
  timing.ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  timing.cpu = CpuMilliseconds() - cpu;
  std::string output(zerft_text(kZerftOutput), zerft_text_size(kZerftOutput));
  zerft_release();
  return output;
}

// The inputs, made once: each script is what the page makes of its map.
void MakeInputs(const std::filesystem::path& dir, std::size_t bytes) {
  if (std::filesystem::exists(dir / "editor.pwn")) return;
  std::filesystem::create_directories(dir);
  const std::string race = zerft::bench::MakeRaceMap(bytes);
  const std::string editor =
      zerft::bench::MakeEditorMap(bytes, zerft::bench::EditorMapVariety::kAsSaved);
  Timing unused;
  Write(dir / "race.map", race);
  Write(dir / "race.pwn", Convert(kRows[0], race, unused));
  Write(dir / "editor.map", editor);
  Write(dir / "editor.pwn", Convert({"", "", 1, 0, 0}, editor, unused));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s DIR [MEGABYTES]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  const double megabytes = argc > 2 ? std::atof(argv[2]) : 20;
  const int runs = argc > 3 ? std::atoi(argv[3]) : 5;
  MakeInputs(dir, static_cast<std::size_t>(megabytes * 1e6));
  std::printf("%-34s %9s %10s %10s %9s %12s %9s\n", "native", "input MB", "first ms", "best ms",
              "MB/s", "best CPU ms", "CPU MB/s");
  for (const Row& row : kRows) {
    const std::string bytes = Read(dir / row.file);
    Timing first;
    Convert(row, bytes, first);
    Timing best{1e30, 1e30};
    for (int k = 0; k < runs; ++k) {
      Timing run;
      Convert(row, bytes, run);
      best.ms = std::min(best.ms, run.ms);
      best.cpu = std::min(best.cpu, run.cpu);
    }
    const double size = static_cast<double>(bytes.size()) / 1e6;
    std::printf("%-34s %9.1f %10.1f %10.1f %9.0f %12.1f %9.0f\n", row.what, size, first.ms, best.ms,
                size / (best.ms / 1000), best.cpu, size / (best.cpu / 1000));
  }
  return 0;
}
