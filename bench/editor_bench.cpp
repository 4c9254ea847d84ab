// Throughput and peak memory of the editor map conversions on a generated 100 MB editor map and
// the script it converts to (and samp2samp's on that script, and on it with a texture on each
// object), next to `xmllint --stream --noout` reading the same map and the race
// path's SAMP to map conversion. Each run is a child process that maps its input file, so that
// its peak resident size (input pages included) is measured on its own; the inputs are made by
// another child, so that the parent that starts the runs stays small (a child's peak counts what
// it shared with its parent when it started). Times are CPU seconds (user and system), which a
// machine shared with other work disturbs less than wall time; the rows are run in turns, five
// rounds, and the best of each row counts. A conversion's MB/s is of the CPU seconds of its run,
// which the child measures around it: the start and end of a process (a few milliseconds) are no
// part of it, and would weigh more on the smaller input. xmllint's are of its whole process, and
// so are those of the map -> SAMP run it is set against.
//
//   editor_bench [MEGABYTES]     prints the table and the targets; exit 1 when one is missed

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor_generate.h"
#include "editor_map_to_samp.h"
#include "generate.h"
#include "output_text.h"
#include "samp_to_editor_map.h"
#include "samp_to_map.h"
#include "samp_to_samp.h"

namespace {

// A host that keeps nothing but the count of bytes: what the conversion itself costs.
class DiscardHost : public zerft::ConversionHost {
 public:
  void LockControls() override {}
  void UnlockControls() override {}
  void ClearOutput() override {}
  void AddOutputLine(std::string_view text) override { bytes += text.size() + 2; }
  std::int64_t OutputLineCount() override { return 1; }
  void DeleteOutputLine(std::int64_t) override {}
  void SetProgress(int) override {}
  void SetCaption(std::string_view) override {}
  std::size_t bytes = 0;
};

// A host that keeps the output, to write the script the map converts to.
class KeepingHost : public DiscardHost {
 public:
  void AddOutputLine(std::string_view text) override { output.AddLine(text); }
  zerft::OutputText output;
};

void Write(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The child: maps `path`, runs `kind` on it, prints the CPU seconds of the run (the mapping's
// page faults come within it) and the bytes of its output.
int RunChild(const std::string& kind, const char* path) {
  const int fd = open(path, O_RDONLY);
  struct stat info {};
  if (fd < 0 || fstat(fd, &info) != 0) return 2;
  const auto size = static_cast<std::size_t>(info.st_size);
  void* bytes = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (bytes == MAP_FAILED) return 2;
  const zerft::InputText input(std::string_view(static_cast<const char*>(bytes), size));
  DiscardHost host;
  const double start = CpuSeconds();
  if (kind == "map2samp") {
    zerft::EditorToSampOptions options;
    options.format = zerft::SampFormat::CreateDynamicObject;
    zerft::EditorMapToSampConverter(options).Run(host, input);
  } else if (kind == "samp2map") {
    zerft::SampToEditorMapConverter().Run(host, input);
  } else if (kind == "samp2samp") {
    zerft::SampToSampOptions options;
    options.format = zerft::SampFormat::CreateObject;
    zerft::SampToSampConverter(options).Run(host, input);
  } else if (kind == "race-samp2map") {
    zerft::SampToMapConverter(zerft::SampFormat::CreateObject).Run(host, input);
  } else {
    return 2;
  }
  std::printf("%.6f %zu\n", CpuSeconds() - start, host.bytes);
  return 0;
}

// The generating child: the map, the script it converts to, and the race path's script.
int Generate(const std::filesystem::path& folder, std::size_t bytes) {
  const std::string map =
      zerft::bench::MakeEditorMap(bytes, zerft::bench::EditorMapVariety::kAsSaved);
  Write(folder / "editor.map", map);
  KeepingHost host;
  zerft::EditorToSampOptions options;
  options.format = zerft::SampFormat::CreateDynamicObject;
  zerft::EditorMapToSampConverter(options).Run(host, zerft::InputText(map));
  Write(folder / "editor.pwn", host.output.Text());
  // The same script as the texture editor writes it: each object a tmpobjid with a texture.
  std::string textured;
  const std::string& script = host.output.Text();
  for (std::size_t start = 0; start < script.size();) {
    const std::size_t end = std::min(script.find("\r\n", start), script.size());
    const std::string_view line = std::string_view(script).substr(start, end - start);
    const bool object = line.starts_with("CreateDynamicObject(");
    if (object) textured += "tmpobjid = ";
    textured += line;
    textured += "\r\n";
    if (object) {
      textured +=
          "SetDynamicObjectMaterial(tmpobjid, 0, 10765, \"airportgnd_sfse\", \"white\", "
          "0xFFFFFFFF);\r\n";
    }
    start = end + 2;
  }
  Write(folder / "textured.pwn", textured);
  Write(folder / "race.pwn", zerft::bench::MakeCreateObjectScript(bytes));
  return 0;
}

struct Measure {
  double seconds = 0;     // of the whole process
  double runSeconds = 0;  // of the conversion, as a child of ours tells it; else the process's
  double maxRssMb = 0;
};

// Runs `args` (its errors dropped) and gives its CPU time and peak resident size, and the CPU
// time of the run that a child of ours prints first.
Measure Spawn(std::vector<std::string> args) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("cannot make a pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // xmllint reports the undeclared edf: prefix on every map; the reading goes on all the same.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    throw std::runtime_error("cannot start " + args[0]);
  }
  // The output is read to its end while the child runs, so that it never waits on the pipe.
  std::string printed;
  char buffer[4096];
  for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) != 0;) {
    if (got < 0) {
      if (errno == EINTR) continue;
      break;
    }
    printed.append(buffer, static_cast<std::size_t>(got));
  }
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(args[0] + " " + args[1] + " failed");
  }
  auto seconds = [](const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
  };
  Measure measure;
  measure.seconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  measure.runSeconds = measure.seconds;
  if (args.size() > 1 && args[1] == "--child") measure.runSeconds = std::stod(printed);
  measure.maxRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  return measure;
}

double Megabytes(const std::filesystem::path& path) {
  return static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}

int Run(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--child") == 0) return RunChild(argv[2], argv[3]);
  if (argc == 4 && std::strcmp(argv[1], "--generate") == 0) {
    return Generate(argv[2], static_cast<std::size_t>(std::stoull(argv[3])));
  }
  const std::size_t bytes = static_cast<std::size_t>((argc > 1 ? std::stod(argv[1]) : 100.0) * 1e6);

  const auto folder =
      std::filesystem::temp_directory_path() / ("zerft-editor-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const auto mapPath = folder / "editor.map";
  const auto scriptPath = folder / "editor.pwn";
  const auto racePath = folder / "race.pwn";
  const auto texturedPath = folder / "textured.pwn";
  const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
  Spawn({exe, "--generate", folder.string(), std::to_string(bytes)});

  struct Row {
    const char* name;
    std::filesystem::path input;
    std::vector<std::string> args;
    Measure measure{1e30, 1e30, 0};
  };
  auto child = [&](const char* kind, const std::filesystem::path& input) {
    return std::vector<std::string>{exe, "--child", kind, input.string()};
  };
  std::vector<Row> rows = {
      {"xmllint --stream --noout (map)",
       mapPath,
       {"xmllint", "--stream", "--noout", mapPath.string()}},
      {"editor map -> SAMP (dynamic)", mapPath, child("map2samp", mapPath)},
      {"SAMP -> editor map (its script)", scriptPath, child("samp2map", scriptPath)},
      {"SAMP -> editor map (race script)", racePath, child("samp2map", racePath)},
      {"race SAMP -> map (race script)", racePath, child("race-samp2map", racePath)},
      {"race SAMP -> map (editor script)", scriptPath, child("race-samp2map", scriptPath)},
      {"SAMP -> SAMP (its script)", scriptPath, child("samp2samp", scriptPath)},
      {"SAMP -> SAMP (textured script)", texturedPath, child("samp2samp", texturedPath)},
  };
  // The rows take turns, so that a machine that slows down for a while slows them alike; the best
  // time and the highest peak of the rounds count.
  constexpr int kRounds = 5;
  for (int round = 0; round < kRounds; ++round) {
    for (Row& row : rows) {
      const Measure measure = Spawn(row.args);
      row.measure.seconds = std::min(row.measure.seconds, measure.seconds);
      row.measure.runSeconds = std::min(row.measure.runSeconds, measure.runSeconds);
      row.measure.maxRssMb = std::max(row.measure.maxRssMb, measure.maxRssMb);
    }
  }
  std::printf("%-34s %9s %9s %9s %9s %11s %10s %12s\n", "run", "input MB", "run CPU s", "MB/s",
              "process s", "process MB/s", "peak MB", "peak-input");
  auto rate = [](const Row& row) { return Megabytes(row.input) / row.measure.runSeconds; };
  auto processRate = [](const Row& row) { return Megabytes(row.input) / row.measure.seconds; };
  for (const Row& row : rows) {
    std::printf("%-34s %9.1f %9.3f %9.1f %9.3f %11.1f %10.1f %12.1f\n", row.name,
                Megabytes(row.input), row.measure.runSeconds, rate(row), row.measure.seconds,
                processRate(row), row.measure.maxRssMb,
                row.measure.maxRssMb - Megabytes(row.input));
  }

  bool met = true;
  auto target = [&](bool ok, const std::string& what) {
    std::printf("%s  %s\n", ok ? "met   " : "MISSED", what.c_str());
    met = met && ok;
  };
  constexpr double kHeadroomMb = 64 * 1.048576;  // 64 MiB in MB
  target(processRate(rows[1]) >= processRate(rows[0]) / 2,
         "map -> SAMP at least half the MB/s of xmllint (whole processes)");
  target(rate(rows[2]) >= rate(rows[4]), "SAMP -> map (its script) at least the race path's MB/s");
  target(rate(rows[3]) >= rate(rows[4]), "SAMP -> map (race script) at least the race path's MB/s");
  for (int k : {1, 2, 3}) {
    target(rows[k].measure.maxRssMb - Megabytes(rows[k].input) <= kHeadroomMb,
           std::string(rows[k].name) + ": peak at most input + 64 MiB");
  }
  std::filesystem::remove_all(folder);
  return met ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "editor_bench: %s\n", error.what());
    return 2;
  }
}
