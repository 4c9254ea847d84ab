// Throughput of the conversions, in MB of input per second: the core against a host that drops
// every line, and zerft-convert from file to file.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "generate.h"
#include "map_to_samp.h"
#include "samp_to_map.h"

namespace {

constexpr std::size_t kInputBytes = 100'000'000;

// A host that keeps nothing: what the conversion itself costs.
class DiscardHost : public zerft::ConversionHost {
 public:
  void LockControls() override {}
  void UnlockControls() override {}
  void ClearOutput() override {}
  void AddOutputLine(std::string_view text) override { benchmark::DoNotOptimize(text.data()); }
  std::int64_t OutputLineCount() override { return 1; }
  void DeleteOutputLine(std::int64_t) override {}
  void SetProgress(int) override {}
  void SetCaption(std::string_view) override {}
};

const std::string& RaceMap() {
  static const std::string map = zerft::bench::MakeRaceMap(kInputBytes);
  return map;
}

const std::string& Script() {
  static const std::string script = zerft::bench::MakeCreateObjectScript(kInputBytes);
  return script;
}

void CountInput(benchmark::State& state, std::size_t bytes) {
  state.counters["MB/s"] = benchmark::Counter(static_cast<double>(bytes) / 1e6,
                                              benchmark::Counter::kIsIterationInvariantRate);
}

void CoreMapToSamp(benchmark::State& state) {
  const zerft::InputText input(RaceMap());
  const zerft::MapToSampConverter converter(zerft::SampFormat::CreateObject, true);
  DiscardHost host;
  for (auto _ : state) converter.Run(host, input);
  CountInput(state, RaceMap().size());
}

void CoreTabIndentedMapToSamp(benchmark::State& state) {
  const std::string map = zerft::bench::MakeTabIndentedRaceMap(kInputBytes);
  const zerft::InputText input(map);
  const zerft::MapToSampConverter converter(zerft::SampFormat::CreateObject, true);
  DiscardHost host;
  for (auto _ : state) converter.Run(host, input);
  CountInput(state, map.size());
}

void CoreSampToMap(benchmark::State& state) {
  const zerft::InputText input(Script());
  const zerft::SampToMapConverter converter(zerft::SampFormat::CreateObject);
  DiscardHost host;
  for (auto _ : state) converter.Run(host, input);
  CountInput(state, Script().size());
}

// Inputs built to defeat a reader that rescans: they must run within a small factor of the
// regular ones.
constexpr std::size_t kHostileBytes = 20'000'000;

void HostileMapToSamp(benchmark::State& state, zerft::bench::HostileMap kind, bool comments) {
  const std::string map = zerft::bench::MakeHostileMap(kind, kHostileBytes);
  const zerft::InputText input(map);
  const zerft::MapToSampConverter converter(zerft::SampFormat::CreateObject, comments);
  DiscardHost host;
  for (auto _ : state) converter.Run(host, input);
  CountInput(state, map.size());
}

void HostileSampToMap(benchmark::State& state, zerft::bench::HostileScript kind) {
  const std::string script = zerft::bench::MakeHostileScript(kind, kHostileBytes);
  const zerft::InputText input(script);
  const zerft::SampToMapConverter converter(kind == zerft::bench::HostileScript::LongRotation
                                                ? zerft::SampFormat::CreateObject
                                                : zerft::SampFormat::xObjects);
  DiscardHost host;
  for (auto _ : state) converter.Run(host, input);
  CountInput(state, script.size());
}

std::filesystem::path WorkFolder() {
  static const std::filesystem::path folder = [] {
    auto path =
        std::filesystem::temp_directory_path() / ("zerft-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

std::string WriteInput(const std::string& name, const std::string& bytes) {
  std::string path = (WorkFolder() / name).string();
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

void RunConvert(const std::string& command, const std::string& input, const std::string& output) {
  std::string program = ZERFT_CONVERT;
  char* argv[] = {program.data(), const_cast<char*>(command.c_str()),
                  const_cast<char*>(input.c_str()), const_cast<char*>(output.c_str()), nullptr};
  pid_t pid;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    throw std::runtime_error("cannot start zerft-convert");
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("zerft-convert failed");
}

void CliMapToSamp(benchmark::State& state) {
  const std::string input = WriteInput("in.map", RaceMap());
  const std::string output = (WorkFolder() / "out.pwn").string();
  for (auto _ : state) RunConvert("mta2samp", input, output);
  CountInput(state, RaceMap().size());
}

void CliSampToMap(benchmark::State& state) {
  const std::string input = WriteInput("in.pwn", Script());
  const std::string output = (WorkFolder() / "out.map").string();
  for (auto _ : state) RunConvert("samp2mta", input, output);
  CountInput(state, Script().size());
}

BENCHMARK(CoreMapToSamp)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(CoreTabIndentedMapToSamp)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(CoreSampToMap)->Unit(benchmark::kMillisecond)->MinTime(2);
// With name comments the far quote makes every row carry the rest of the text: the output, not
// the reading, is then quadratic, so this one runs without comments.
BENCHMARK_CAPTURE(HostileMapToSamp, FarQuote, zerft::bench::HostileMap::FarQuote, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HostileMapToSamp, FarRotationTag, zerft::bench::HostileMap::FarRotationTag, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HostileMapToSamp, FarModelTag, zerft::bench::HostileMap::FarModelTag, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HostileMapToSamp, FarObjectEnd, zerft::bench::HostileMap::FarObjectEnd, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HostileMapToSamp, FarNameQuote, zerft::bench::HostileMap::FarNameQuote, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HostileSampToMap, LongRotation, zerft::bench::HostileScript::LongRotation)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HostileSampToMap, BracesAndBlanks, zerft::bench::HostileScript::BracesAndBlanks)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(CliMapToSamp)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(CliSampToMap)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(WorkFolder());
  return 0;
}
