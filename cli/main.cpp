// zerft-convert: the conversions of the Zerft window for scripts and batch use.

#include <getopt.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <functional>
#include <iterator>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console.h"
#include "dispatch.h"
#include "editor_map_reader.h"
#include "errors.h"
#include "input_file.h"
#include "map_form.h"
#include "messages.h"
#include "output_file.h"
#include "problem_lines.h"
#include "request.h"
#include "stream_host.h"

namespace {

using zerft::SampFormat;
using zerft::app::Direction;
using zerft::app::MapChoice;

constexpr const char* kUsage =
    "usage: zerft-convert mta2samp [--map auto|race|editor] "
    "[--format createobject|xobjects|dynamic]\n"
    "                              [--no-comments] [--world N] [--interior N] "
    "[--stream-distance D]\n"
    "                              [--draw-distance D] [INPUT [OUTPUT]]\n"
    "       zerft-convert samp2mta [--map race|editor] [--format createobject|xobjects] "
    "[INPUT [OUTPUT]]\n"
    "       zerft-convert samp2samp [--format createobject|xobjects|dynamic] [--world N] "
    "[--interior N]\n"
    "                               [--stream-distance D] [--draw-distance D] [INPUT [OUTPUT]]\n";

constexpr const char* kHelp =
    "\n"
    "Converts the object placements of an MTA map into SAMP / open.mp script text (mta2samp), or\n"
    "script text back into a map (samp2mta). A map is a race 1.0 map, converted byte for byte as\n"
    "the Zerft window has always done (in any indentation; an element left out is named), or a\n"
    "map that the MTA:SA map editor saves, whose objects, removed buildings, vehicles, pickups,\n"
    "peds and spawn points (with a skin) become CreateObject, RemoveBuildingForPlayer,\n"
    "CreateVehicle, CreatePickup, CreateActor and AddPlayerClass calls (CreateDynamicPickup and\n"
    "CreateDynamicActor with --format dynamic) and back; what a call cannot hold is kept in its\n"
    "comment, and a race's spawn points (with a vehicle), markers and checkpoints are counted.\n"
    "samp2samp rewrites script text in another form (CreateObject, xObjects, "
    "CreateDynamicObject),\n"
    "or with other streamer arguments: its objects with their textures (SetObjectMaterial and\n"
    "SetObjectMaterialText, or the streamer's SetDynamicObject... twins, on the variable the\n"
    "object went to), removed buildings and vehicles; the other lines are left out and counted.\n"
    "INPUT (default: standard input, also \"-\") is read whole; its line breaks become CR LF (in\n"
    "text with a UTF-16 byte order mark, as UTF-16 characters).\n"
    "OUTPUT (default: standard output, also \"-\") gets each line followed by CR LF; a file is\n"
    "replaced only once it is complete.\n"
    "\n"
    "options:\n"
    "  --map auto|race|editor          the map form read (mta2samp) or written (samp2mta);\n"
    "                                  mta2samp's default auto reads a map with editor objects,\n"
    "                                  vehicles, removed buildings, pickups, peds or spawn\n"
    "                                  points as an editor map and any other text as a race\n"
    "                                  map; samp2mta's default is race\n"
    "  --format createobject|xobjects|dynamic\n"
    "                                  the SAMP form written or read (default: createobject);\n"
    "                                  dynamic writes CreateDynamicObject calls; samp2mta reads\n"
    "                                  createobject or xobjects into a race map, and every form\n"
    "                                  into an editor map, without --format; samp2samp reads\n"
    "                                  every form and writes the one named\n"
    "  --no-comments                   mta2samp: no comment after each line (\"//name\" of a race\n"
    "                                  map, \" // id\" and what the call cannot hold of an editor\n"
    "                                  map)\n"
    "  --world N                       editor maps and samp2samp: N as every object's world\n"
    "                                  (dimension) instead of its own, and every pickup's and\n"
    "                                  streamer actor's; -1: all worlds\n"
    "  --interior N                    editor maps and samp2samp: N as every object's interior\n"
    "                                  instead of its own, and every streamer pickup's and\n"
    "                                  actor's; -1: all interiors\n"
    "  --stream-distance D             editor maps and samp2samp, --format dynamic: the\n"
    "                                  streamdistance argument of every object\n"
    "  --draw-distance D               editor maps and samp2samp, --format dynamic: the\n"
    "                                  drawdistance argument of every object (after the stream\n"
    "                                  distance given, or the object's own, or the streamer's\n"
    "                                  default one)\n"
    "  --time                          print the elapsed time, such as \"15 ms\", on standard "
    "error\n"
    "  --progress                      show a progress bar on standard error (default: when it is\n"
    "                                  a terminal)\n"
    "  --quiet                         show no progress bar\n"
    "  -h, --help                      show this help\n"
    "  --version                       show the version\n"
    "  --                              what follows is INPUT and OUTPUT, even if it starts with -\n"
    "Every option's value may also follow an \"=\", as in --format=xobjects.\n"
    "\n"
    "examples:\n"
    "  zerft-convert mta2samp --format dynamic --world 0 editor.map objects.pwn\n"
    "  zerft-convert samp2mta --map editor objects.pwn editor.map\n"
    "  zerft-convert samp2samp --format dynamic --draw-distance 300 textured.pwn streamed.pwn\n"
    "  a deathmatch map's <pickup id=\"m4\" type=\"31\" amount=\"250\" posX=\"1\" posY=\"2\"\n"
    "  posZ=\"3\"/> and <spawnpoint id=\"cj\" skin=\"0\" posX=\"4\" posY=\"5\" posZ=\"6\" "
    "rot=\"90\"/>\n"
    "  become (M4's model 356, a pickup that respawns; the angle of an older map kept):\n"
    "    CreatePickup(356, 2, 1.0, 2.0, 3.0, 0); // m4 amount=250\n"
    "    AddPlayerClass(0, 4.0, 5.0, 6.0, 90.0, 0, 0, 0, 0, 0, 0); // cj rot=90\n"
    "\n"
    "exit status: 0 done; 1 the conversion stopped with an error (the lines produced before it\n"
    "are written), or elements of a map or calls of a script were left out (each is named on\n"
    "standard error, the other lines are written), or a run found nothing to convert (what the\n"
    "text looks like is named; a file OUTPUT of an editor map run stays as it was), or an\n"
    "editor map is not well-formed XML (nothing more is written: a file OUTPUT stays as it\n"
    "was); 2 usage error, or a file that cannot be opened, created or written.\n";

// What the command line asks for: a conversion, or a text about the program.
enum class Task { Convert, Help, Version };

struct Options {
  Task task = Task::Convert;
  // The conversion: its map form set to each command's default first, its format only when
  // --format gives one.
  zerft::app::ConversionRequest request;
  bool time = false;
  std::optional<bool> progress;  // unset: when standard error is a terminal
  std::vector<std::string> paths;
};

// The commands as bits, so that an option row can name the commands it applies to; kNoCommand
// marks the options that may stand in the command's place (--help, --version).
enum CommandBits : unsigned { kNoCommand = 1, kMapToSamp = 2, kSampToMap = 4, kSampToSamp = 8 };
constexpr unsigned kEveryCommand = kMapToSamp | kSampToMap | kSampToSamp;

struct Command {
  std::string_view name;
  CommandBits bit;
  Direction direction;
};

constexpr Command kCommands[] = {
    {"mta2samp", kMapToSamp, Direction::kMapToSamp},
    {"samp2mta", kSampToMap, Direction::kSampToMap},
    {"samp2samp", kSampToSamp, Direction::kSampToSamp},
};

// The map form of each command when --map does not name one.
MapChoice DefaultMap(Direction direction) {
  switch (direction) {
    case Direction::kMapToSamp:
      return MapChoice::kAuto;
    case Direction::kSampToMap:
      return MapChoice::kRace;
    case Direction::kSampToSamp:
      break;
  }
  // What samp2samp reads and writes are the calls that an editor map holds.
  return MapChoice::kEditor;
}

// A refusal of the request, in this program's words.
std::string ProblemOf(const std::optional<zerft::app::Refusal>& refusal) {
  if (!refusal) return {};
  return zerft::app::RefusalMessage(*refusal, zerft::app::FrontEnd::kCommandLine);
}

// A value that an option takes by its name.
template <typename T>
struct Choice {
  std::string_view name;
  T value;
};

constexpr Choice<SampFormat> kFormats[] = {
    {"createobject", SampFormat::CreateObject},
    {"xobjects", SampFormat::xObjects},
    {"dynamic", SampFormat::CreateDynamicObject},
};

constexpr Choice<MapChoice> kMaps[] = {
    {"auto", MapChoice::kAuto},
    {"race", MapChoice::kRace},
    {"editor", MapChoice::kEditor},
};

// Sets `target` to the choice named `text`; returns the problem when none has that name. `what`
// names the kind of value in the message ("format").
template <typename T, std::size_t N>
std::string Choose(const Choice<T> (&choices)[N], const char* what, std::string_view text,
                   T& target) {
  for (const Choice<T>& choice : choices) {
    if (choice.name == text) {
      target = choice.value;
      return {};
    }
  }
  return "unknown " + std::string(what) + " '" + std::string(text) + "'";
}

// One option of the command line: an option more is a row more, and one with a value of a kind
// of its own brings the function that reads it.
struct OptionRow {
  const char* name;   // the long name, after "--"
  char letter;        // the short name, after "-"; 0 when there is none
  const char* value;  // what its value must be, for the message when it is missing or wrong;
                      // nullptr when it takes no value
  unsigned commands;  // the CommandBits it applies to
  // Applies the option, with its value if it takes one; returns the problem, empty when none.
  std::string (*apply)(const OptionRow& row, Options& options, std::string_view value);
};

std::string LongName(const OptionRow& row) { return "--" + std::string(row.name); }

// The apply function of an option without a value: it sets one member of the options.
template <auto Member, auto Value>
std::string Set(const OptionRow&, Options& options, std::string_view) {
  options.*Member = Value;
  return {};
}

std::string SetNoComments(const OptionRow&, Options& options, std::string_view) {
  options.request.comments = false;
  return {};
}

std::string SetFormat(const OptionRow&, Options& options, std::string_view value) {
  SampFormat format = SampFormat::CreateObject;
  std::string problem = Choose(kFormats, "format", value, format);
  options.request.format = format;
  return problem;
}

std::string SetMap(const OptionRow&, Options& options, std::string_view value) {
  std::string problem = Choose(kMaps, "map form", value, options.request.map);
  if (!problem.empty()) return problem;
  return ProblemOf(zerft::app::CheckMapChoice(options.request.direction, options.request.map));
}

// The problem of a value that the option does not take.
std::string WrongValue(const OptionRow& row, std::string_view value) {
  return LongName(row) + " needs " + row.value + ", not '" + std::string(value) + "'";
}

// A world or interior: a whole number of -1 (all) or more.
template <std::optional<int> zerft::EditorToSampOptions::*Member>
std::string SetWhole(const OptionRow& row, Options& options, std::string_view value) {
  int number = 0;
  const char* const end = value.data() + value.size();
  const auto [stop, error] = std::from_chars(value.data(), end, number);
  if (value.empty() || error != std::errc() || stop != end || number < -1) {
    return WrongValue(row, value);
  }
  options.request.editor.*Member = number;
  return {};
}

// A distance, a number as a map spells it; whether it is one, the converter tells (Validate).
template <std::string zerft::EditorToSampOptions::*Member>
std::string SetDistance(const OptionRow& row, Options& options, std::string_view value) {
  // The converter takes an empty distance for none: here it is a missing number.
  if (value.empty()) return WrongValue(row, value);
  options.request.editor.*Member = value;
  return {};
}

const OptionRow kOptions[] = {
    {"map", 0, "auto, race or editor", kMapToSamp | kSampToMap, SetMap},
    {"format", 0, "createobject, xobjects or dynamic", kEveryCommand, SetFormat},
    {"no-comments", 0, nullptr, kMapToSamp, SetNoComments},
    {"world", 0, "a whole number of -1 or more", kMapToSamp | kSampToSamp,
     SetWhole<&zerft::EditorToSampOptions::world>},
    {"interior", 0, "a whole number of -1 or more", kMapToSamp | kSampToSamp,
     SetWhole<&zerft::EditorToSampOptions::interior>},
    {"stream-distance", 0, "a number", kMapToSamp | kSampToSamp,
     SetDistance<&zerft::EditorToSampOptions::streamDistance>},
    {"draw-distance", 0, "a number", kMapToSamp | kSampToSamp,
     SetDistance<&zerft::EditorToSampOptions::drawDistance>},
    {"time", 0, nullptr, kEveryCommand, Set<&Options::time, true>},
    {"progress", 0, nullptr, kEveryCommand, Set<&Options::progress, true>},
    {"quiet", 0, nullptr, kEveryCommand, Set<&Options::progress, false>},
    {"help", 'h', nullptr, kNoCommand | kEveryCommand, Set<&Options::task, Task::Help>},
    {"version", 0, nullptr, kNoCommand | kEveryCommand, Set<&Options::task, Task::Version>},
};

// The code by which getopt_long reports a row: its letter, or a code above every letter.
int CodeOf(std::size_t row) {
  return kOptions[row].letter != 0 ? kOptions[row].letter : 256 + static_cast<int>(row);
}

const OptionRow* RowOf(int code) {
  for (std::size_t row = 0; row < std::size(kOptions); ++row) {
    if (CodeOf(row) == code) return &kOptions[row];
  }
  return nullptr;
}

// The argument's option name: up to its "=", as in "--format=xobjects".
std::string_view NameIn(std::string_view argument) {
  return argument.substr(0, argument.find('='));
}

// The table of the rows in the form that getopt_long reads.
struct GetoptTable {
  std::vector<option> longOptions;
  // "-": file names come back where they stand, between the options, whatever the environment
  // says; ":": a missing value is told apart from an unknown option.
  std::string letters = "-:";

  GetoptTable() {
    for (std::size_t row = 0; row < std::size(kOptions); ++row) {
      const OptionRow& o = kOptions[row];
      const bool takesValue = o.value != nullptr;
      longOptions.push_back(
          {o.name, takesValue ? required_argument : no_argument, nullptr, CodeOf(row)});
      if (o.letter != 0) {
        letters += o.letter;
        if (takesValue) letters += ':';
      }
    }
    longOptions.push_back({});
  }
};

// The problem of an argument that getopt_long refused with '?': `args[optind - 1]` is the
// argument, `optopt` its letter, or the code of the option that was given a value.
std::string Refusal(char** args) {
  if (const OptionRow* row = RowOf(optopt)) return LongName(*row) + " takes no value";
  if (optopt != 0) return "unknown option '-" + std::string(1, static_cast<char>(optopt)) + "'";
  return "unknown option '" + std::string(NameIn(args[optind - 1])) + "'";
}

// Reads the options and file names that follow a command; `args[0]` is the command. Returns
// the problem, empty when there is none.
std::string ReadArguments(int count, char** args, const Command& command, Options& options) {
  const GetoptTable table;
  opterr = 0;  // the problems are told here, in this program's words
  optind = 0;  // a full start: getopt_long keeps state between calls
  for (;;) {
    optopt = 0;
    int longIndex = -1;
    const int code =
        getopt_long(count, args, table.letters.c_str(), table.longOptions.data(), &longIndex);
    if (code == -1) break;  // the end, or "--": what is left are file names
    if (code == 1) {
      options.paths.emplace_back(optarg);
      continue;
    }
    if (code == '?') return Refusal(args);
    if (code == ':') {
      const OptionRow& row = *RowOf(optopt);
      // The BSD getopt_long of Windows reports a value given to an option without one this way.
      if (row.value == nullptr) return LongName(row) + " takes no value";
      return LongName(row) + " needs " + row.value;
    }
    const OptionRow& row = *RowOf(code);
    if (longIndex >= 0) {
      // getopt_long also takes a name's unambiguous beginning, such as "--form": this program
      // takes whole names only, so that a new option never changes what a command line means.
      const bool separateValue = row.value != nullptr && optarg == args[optind - 1];
      const std::string_view name = NameIn(args[optind - (separateValue ? 2 : 1)]);
      if (name != LongName(row)) return "unknown option '" + std::string(name) + "'";
    }
    if ((row.commands & command.bit) == 0) {
      return LongName(row) + " does not apply to " + std::string(command.name);
    }
    if (std::string problem = row.apply(row, options, optarg != nullptr ? optarg : "");
        !problem.empty()) {
      return problem;
    }
    if (options.task != Task::Convert) return {};
  }
  for (int i = optind; i < count; ++i) options.paths.emplace_back(args[i]);
  if (options.paths.size() > 2) return "too many files";
  return {};
}

// The problem of options that do not go together, or of a race map given an option of editor
// maps; empty when there is none. The map form is known once it is not auto.
std::string CombinationProblem(const zerft::app::ConversionRequest& request) {
  return ProblemOf(zerft::app::CheckRequest(request));
}

// The problem, with the usage, on standard error; returns the exit status of a usage error.
int UsageError(const std::string& problem) {
  std::fprintf(stderr, "zerft-convert: %s\n%s", problem.c_str(), kUsage);
  return 2;
}

// Parses the arguments into `options`; returns the exit status when the run ends here (a usage
// error, --help, --version).
std::optional<int> Parse(int argc, char** argv, Options& options) {
  if (argc < 2) return UsageError("no command given");
  const std::string_view first = argv[1];
  const auto command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                    [&](const Command& c) { return c.name == first; });
  if (command != std::end(kCommands)) {
    options.request.direction = command->direction;
    options.request.map = DefaultMap(command->direction);
    std::string problem = ReadArguments(argc - 1, argv + 1, *command, options);
    if (problem.empty() && options.task == Task::Convert) {
      problem = CombinationProblem(options.request);
    }
    if (!problem.empty()) return UsageError(problem);
  } else {
    // Without a command, the first argument may be one of the options that stand alone.
    const auto row =
        std::find_if(std::begin(kOptions), std::end(kOptions), [&](const OptionRow& o) {
          return (o.commands & kNoCommand) != 0 &&
                 (first == LongName(o) || (o.letter != 0 && first == std::string{'-', o.letter}));
        });
    if (row == std::end(kOptions)) {
      return UsageError("unknown command '" + std::string(first) + "'");
    }
    row->apply(*row, options, {});
  }
  switch (options.task) {
    case Task::Help:
      std::fputs(kUsage, stdout);
      std::fputs(kHelp, stdout);
      return 0;
    case Task::Version:
      std::puts("zerft-convert " ZERFT_VERSION);
      return 0;
    case Task::Convert:
      break;
  }
  return std::nullopt;
}

// A bar of 40 cells on standard error, redrawn only when the value changes.
class ProgressBar {
 public:
  void Show(int percent) {
    if (percent == shown_) return;
    shown_ = percent;
    char line[64];
    const int cells = percent * 40 / 100;
    std::snprintf(line, sizeof line, "\r[%-40.*s] %3d%%", cells,
                  "########################################", percent);
    std::fputs(line, stderr);
    std::fflush(stderr);
  }
  void End() {
    if (shown_ >= 0) std::fputs("\n", stderr);
  }

 private:
  int shown_ = -1;
};

// Prints the problems of a run on standard error, then its warnings, one a line, each with the
// period rule of the error messages, then how many there were when not all of them are kept.
// A line is written whole: a value it quotes may hold a NUL byte.
void PrintProblems(const zerft::ConversionReport& report) {
  for (std::string line : zerft::app::StandardErrorLines(report)) {
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
}

int Run(const Options& options) {
  const std::string input = !options.paths.empty() ? options.paths[0] : "";
  const std::string output = options.paths.size() > 1 ? options.paths[1] : "";
  const bool showProgress = options.progress.value_or(zerft::cli::StandardErrorIsTerminal());
  ProgressBar bar;
  try {
    const zerft::InputFile bytes(input);
    const zerft::MapForm form = zerft::app::MapFormOf(options.request, bytes.Bytes());
    if (options.request.map == MapChoice::kAuto) {
      // Only now is it known whether the options of editor maps apply.
      if (const std::string problem =
              CombinationProblem(zerft::app::WithMapForm(options.request, form));
          !problem.empty()) {
        return UsageError(problem);
      }
    }
    zerft::OutputFile file(output);
    zerft::cli::StreamHost host(
        [&](std::string_view chunk) { file.Write(chunk); },
        showProgress ? std::function<void(int)>([&](int percent) { bar.Show(percent); }) : nullptr,
        zerft::app::CountsOutputLines(options.request, form));
    const zerft::InputText text(bytes.Bytes());
    zerft::ConversionReport report;
    std::string failure;
    try {
      report = zerft::app::Convert(options.request, form, host, text,
                                   zerft::app::FrontEnd::kCommandLine);
    } catch (const zerft::XmlError& error) {
      // A map that is not XML gives no output: a file OUTPUT stays as it was.
      bar.End();
      std::fprintf(stderr, "%s\n", zerft::ErrorBoxText(error.what()).c_str());
      return 1;
    } catch (const zerft::ERangeError& error) {
      failure = error.what();
    } catch (const zerft::EOverflow& error) {
      failure = error.what();
    }
    // The lines produced before an error are the output of that run.
    host.Finish();
    // An editor map run that converted nothing and says why (a script, a race 1.0 map or an
    // empty text given to it) leaves a file OUTPUT as it was, as a map that is not XML does.
    if (form != zerft::MapForm::kEditor || report.converted > 0 || report.problemCount == 0) {
      file.Commit();
    }
    bar.End();
    if (!failure.empty()) {
      std::fprintf(stderr, "%s\n", zerft::ErrorBoxText(failure).c_str());
      return 1;
    }
    PrintProblems(report);
    if (options.time) std::fprintf(stderr, "%s\n", host.Caption().c_str());
    return report.problemCount > 0 ? 1 : 0;
  } catch (const zerft::ConversionError& error) {
    bar.End();
    std::fprintf(stderr, "%s\n", zerft::ErrorBoxText(error.what()).c_str());
    return 2;
  } catch (const std::bad_alloc&) {
    bar.End();
    std::fputs("zerft-convert: out of memory\n", stderr);
    return 2;
  }
}

int Main(int argc, char** argv) {
  zerft::cli::PrepareStandardStreams();
  Options options;
  if (std::optional<int> status = Parse(argc, argv, options)) return *status;
  return Run(options);
}

}  // namespace

#ifdef _WIN32
// Windows hands the arguments over in UTF-16 to wmain alone (linked with -municode): the ones
// that main would get are in the console's code page, which spells few scripts.
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> arguments = zerft::cli::Utf8Arguments(argc, argv);
  std::vector<char*> pointers;
  pointers.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  return Main(argc, pointers.data());
}
#else
int main(int argc, char** argv) { return Main(argc, argv); }
#endif
