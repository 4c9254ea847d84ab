// The rules of a run on the page, as zerft-convert has them (cli/main.cpp): what a request asks
// for, the requests refused before a run (one wording each), which converter runs, and what the
// page gets back: the output, the map form, the problems, the error, the caption. Also the rule
// by which the page shows a text's bytes. The page's worker reaches it through the C functions at
// the end of this file; the same file builds natively for the benchmark.

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "conversion.h"
#include "conversion_report.h"
#include "editor_map_reader.h"
#include "editor_map_to_samp.h"
#include "errors.h"
#include "line_breaks.h"
#include "map_form.h"
#include "map_to_samp.h"
#include "output_text.h"
#include "samp_to_editor_map.h"
#include "samp_to_map.h"
#include "text_encoding.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#define ZERFT_EXPORT EMSCRIPTEN_KEEPALIVE
#else
#define ZERFT_EXPORT
#endif

namespace zerft::web {

namespace {

// What the page asks for. The texts are the boxes' as typed; an empty one is not given.
struct PageRequest {
  bool toSamp = true;
  MapForm map = MapForm::kRace;  // the form written by SAMPtoMTA; MTAtoSAMP finds it itself
  SampFormat format = SampFormat::CreateObject;
  bool comments = true;
  std::string world;
  std::string interior;
  std::string streamDistance;
  std::string drawDistance;
};

// The requests refused before a run, each with its code for the page's own languages.
enum class Refusal {
  kNone,
  kRaceMapOfStreamerCalls,
  kWorldNotWhole,
  kInteriorNotWhole,
  kDistanceWithoutStreamer,
  kEditorOptionsOfRaceMap,
  kDistanceNotNumber,
};

// How a run ended, as zerft-convert's exit status tells it.
enum class Status { kDone = 0, kFailed = 1, kRefused = 2 };

// The output of a run: room that grows as the lines come, copied into by this code itself (a
// string would copy each line through the library's own copy, and set each new byte first).
class OutputBytes {
 public:
  void Clear() {
    size_ = 0;
    counted_ = 0;
    lines_ = 0;
  }

  void Add(std::string_view text) {
    const std::size_t needed = size_ + text.size() + 2;
    if (needed > capacity_) Grow(needed);
    char* const at = data_.get() + size_;
    if (!text.empty()) std::memcpy(at, text.data(), text.size());  // an empty view may be null
    std::memcpy(at + text.size(), "\r\n", 2);
    size_ = needed;
  }

  // The CR LF-ended lines, counted from where the last count ended (always after a CR LF).
  std::int64_t LineCount() {
    lines_ += CountCrLf(View().substr(counted_));
    counted_ = size_;
    return lines_;
  }

  // Removes the line at the 0-based `index` with its CR LF; nothing when out of range. The last
  // line, the one a run deletes, is found from the end.
  void DeleteLine(std::int64_t index) {
    const std::int64_t count = LineCount();
    if (index < 0 || index >= count) return;
    std::size_t start = 0;
    std::size_t end = size_;
    if (index == count - 1) {
      start = LastLineStart(View());
    } else {
      for (std::int64_t k = 0; k < index; ++k) start = View().find("\r\n", start) + 2;
      end = View().find("\r\n", start) + 2;
      std::memmove(data_.get() + start, data_.get() + end, size_ - end);
    }
    size_ -= end - start;
    counted_ = size_;
    lines_ = count - 1;
  }

  std::string_view View() const { return {data_.get(), size_}; }

 private:
  void Grow(std::size_t needed) {
    const std::size_t capacity = std::max({needed, 2 * capacity_, std::size_t{1} << 20});
    std::unique_ptr<char[]> grown(new char[capacity]);  // left unset: lines fill it
    if (size_ != 0) std::memcpy(grown.get(), data_.get(), size_);
    data_ = std::move(grown);
    capacity_ = capacity;
  }

  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  std::size_t counted_ = 0;  // View()[0, counted_) holds lines_ lines
  std::int64_t lines_ = 0;
};

struct PageResult {
  Status status = Status::kDone;
  Refusal refusal = Refusal::kNone;
  OutputBytes output;  // the output's bytes, each line ending in CR LF
  MapForm mapForm = MapForm::kRace;
  std::string message;   // the error or the refusal, as an error box shows it
  std::string problems;  // the report's problems, one a line ended by LF, and how many in all
  std::string caption;   // the run's elapsed time, such as "15 ms"
};

constexpr char kNothingConverted[] = "; nothing was converted";

// A world or interior as zerft-convert takes it: a whole number of -1 or more, or not given.
bool TakeWhole(const std::string& text, std::optional<int>& target) {
  if (text.empty()) return true;
  int number = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (error != std::errc() || stop != end || number < -1) return false;
  target = number;
  return true;
}

// The result of a refused request: its code and its message, as an error box shows it.
PageResult Refused(Refusal refusal, std::string_view message) {
  PageResult result;
  result.status = Status::kRefused;
  result.refusal = refusal;
  result.message = ErrorBoxText(message);
  return result;
}

// The options of an editor map's run, or the refusal of what they hold.
std::optional<PageResult> CheckEditorOptions(const PageRequest& request,
                                             EditorToSampOptions& options) {
  if (!TakeWhole(request.world, options.world)) {
    return Refused(Refusal::kWorldNotWhole,
                   "The world must be a whole number of -1 or more, not \"" + request.world + "\"" +
                       kNothingConverted);
  }
  if (!TakeWhole(request.interior, options.interior)) {
    return Refused(Refusal::kInteriorNotWhole,
                   "The interior must be a whole number of -1 or more, not \"" + request.interior +
                       "\"" + kNothingConverted);
  }
  options.streamDistance = request.streamDistance;
  options.drawDistance = request.drawDistance;
  if (request.format != SampFormat::CreateDynamicObject &&
      (!options.streamDistance.empty() || !options.drawDistance.empty())) {
    return Refused(Refusal::kDistanceWithoutStreamer,
                   std::string("The stream and draw distances are arguments of "
                               "CreateDynamicObject: choose it, or leave them empty") +
                       kNothingConverted);
  }
  options.format = EditorFormatOf(request.format);
  options.comments = request.comments;
  try {
    // The converter spells the distances, and refuses what is no number.
    const EditorMapToSampConverter check(options);
  } catch (const ConversionError& error) {
    return Refused(Refusal::kDistanceNotNumber, error.what() + std::string(kNothingConverted));
  }
  return std::nullopt;
}

bool GivesEditorOptions(const PageRequest& request) {
  return !request.world.empty() || !request.interior.empty() || !request.streamDistance.empty() ||
         !request.drawDistance.empty();
}

// The host of a page's run: the output kept in memory as the window keeps it, the progress
// handed on as it comes.
class PageHost : public ConversionHost {
 public:
  PageHost(OutputBytes& output, void (*progress)(int)) : output_(output), progress_(progress) {}
  void LockControls() override {}
  void UnlockControls() override {}
  void ClearOutput() override { output_.Clear(); }
  void AddOutputLine(std::string_view text) override { output_.Add(text); }
  std::int64_t OutputLineCount() override { return output_.LineCount(); }
  void DeleteOutputLine(std::int64_t index) override { output_.DeleteLine(index); }
  void SetProgress(int percent) override {
    if (progress_ != nullptr) progress_(percent);
  }
  void SetCaption(std::string_view text) override { caption_ = text; }

  const std::string& Caption() const { return caption_; }

 private:
  OutputBytes& output_;
  void (*progress_)(int);
  std::string caption_;
};

// A message as an error box and zerft-convert show it: with the period rule, and as a C string,
// so up to a zero byte that it may hold.
std::string Shown(std::string_view message) {
  std::string text = ErrorBoxText(message);
  text.resize(std::min(text.size(), text.find('\0')));
  return text;
}

// The problems as zerft-convert prints them, one a line.
std::string ProblemLines(const ConversionReport& report) {
  std::string lines;
  for (const std::string& problem : report.problems) {
    lines += Shown(problem);
    lines += '\n';
  }
  if (const std::string more = report.MoreProblemsLine(report.problems.size()); !more.empty()) {
    lines += more;
    lines += '\n';
  }
  return lines;
}

// Runs the request on `bytes`, whose line breaks are made CR LF first as a loaded file's are;
// `progress` sees the run's progress values.
PageResult Run(const PageRequest& request, std::string_view bytes, void (*progress)(int)) {
  if (!request.toSamp && request.map == MapForm::kRace &&
      request.format == SampFormat::CreateDynamicObject) {
    return Refused(Refusal::kRaceMapOfStreamerCalls,
                   std::string("A race 1.0 map is made of CreateObject or xObjects text, "
                               "CreateDynamicObject calls become an MTA:SA map") +
                       kNothingConverted);
  }
  EditorToSampOptions editorOptions;
  if (request.toSamp) {
    if (std::optional<PageResult> refused = CheckEditorOptions(request, editorOptions)) {
      return std::move(*refused);
    }
  }
  std::string normalized;
  std::string_view input = bytes;
  if (const BreakUnits units = BreakUnitsOf(bytes); !HasOnlyCrLfBreaks(bytes, units)) {
    normalized = NormalizeLineBreaks(bytes, units);
    input = normalized;
  }
  PageResult result;
  result.mapForm = request.toSamp ? DetectMapForm(input) : request.map;
  const bool editor = result.mapForm == MapForm::kEditor;
  if (request.toSamp && !editor && GivesEditorOptions(request)) {
    return Refused(Refusal::kEditorOptionsOfRaceMap,
                   std::string("The world, the interior and the distances are options of "
                               "MTA:SA maps, and this is a race 1.0 map: leave them empty") +
                       kNothingConverted);
  }
  PageHost host(result.output, progress);
  const InputText text(input);
  std::optional<ConversionReport> report;
  try {
    if (request.toSamp && editor) {
      report = EditorMapToSampConverter(editorOptions).Run(host, text);
    } else if (request.toSamp) {
      MapToSampConverter(request.format, request.comments).Run(host, text);
    } else if (editor) {
      report = SampToEditorMapConverter().Run(host, text);
    } else {
      SampToMapConverter(request.format).Run(host, text);
    }
  } catch (const XmlError& error) {
    // A map that is not XML gives no output, as zerft-convert writes none.
    result.status = Status::kFailed;
    result.message = Shown(error.what());
    result.output.Clear();
    result.caption = host.Caption();
    return result;
  } catch (const ConversionError& error) {
    // ERangeError and EOverflow: the lines before the error are the output of the run.
    result.status = Status::kFailed;
    result.message = Shown(error.what());
  }
  result.caption = host.Caption();
  if (report) {
    result.problems = ProblemLines(*report);
    if (report->problemCount > 0) result.status = Status::kFailed;
  }
  return result;
}

// Whether the page shows `bytes` as UTF-8: when they are valid UTF-8 and hold a multi-byte
// sequence, or begin with a UTF-8 byte order mark. Every other text is shown as code page 1251,
// one character a byte.
bool ShownAsUtf8(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return IsUtf8(bytes);
  for (const char byte : bytes) {
    if (static_cast<unsigned char>(byte) >= 0x80) return IsUtf8(bytes);
  }
  return false;
}

}  // namespace

}  // namespace zerft::web

// ---- The functions that the page's worker calls ----
//
// The worker writes the input into the room zerft_input gives, calls zerft_convert, and reads
// the result's texts by zerft_text / zerft_text_size until the next call.

namespace {

// The input, which the worker writes over whole: room of its own, not a string that would set
// every byte first.
std::unique_ptr<char[]> g_input;
std::size_t g_inputSize = 0;
zerft::web::PageResult g_result;

std::string_view Input() { return {g_input.get(), g_inputSize}; }

void ReleaseInput() {
  g_input.reset();
  g_inputSize = 0;
}

#if defined(__EMSCRIPTEN__)
// Hands a progress value to the worker, which posts it to the page while the run goes on.
EM_JS(void, zerft_post_progress, (int percent), {
  if (Module["onProgress"]) Module["onProgress"](percent);
});
void ShowProgress(int percent) { zerft_post_progress(percent); }
#else
void ShowProgress(int) {}
#endif

// The texts of the result, by the number the worker asks for.
enum Text : int { kOutput = 0, kMessage = 1, kProblems = 2, kCaption = 3 };

std::string_view TextOf(int which) {
  switch (which) {
    case kOutput:
      return g_result.output.View();
    case kMessage:
      return g_result.message;
    case kProblems:
      return g_result.problems;
    case kCaption:
      return g_result.caption;
    default:
      return {};
  }
}

}  // namespace

extern "C" {

// Room for an input of `size` bytes; null when the memory ran out. The result of the last run is
// let go first.
ZERFT_EXPORT char* zerft_input(std::size_t size) {
  g_result = {};
  ReleaseInput();
  g_input.reset(new (std::nothrow) char[std::max<std::size_t>(size, 1)]);
  if (g_input == nullptr) return nullptr;
  g_inputSize = size;
  return g_input.get();
}

// Runs the conversion of the input: `toSamp` MTAtoSAMP (1) or SAMPtoMTA (0), `editorMap` the map
// form SAMPtoMTA writes (1 MTA:SA, 0 race 1.0), `format` 0 CreateObject, 1 xObjects,
// 2 CreateDynamicObject, `comments` 1 or 0, then the texts of the world, the interior and the two
// distances (UTF-8, empty: not given). Returns the status: 0 done, 1 failed or with problems,
// 2 refused, 3 out of memory.
ZERFT_EXPORT int zerft_convert(int toSamp, int editorMap, int format, int comments,
                               const char* world, const char* interior, const char* streamDistance,
                               const char* drawDistance) {
  using zerft::SampFormat;
  zerft::web::PageRequest request;
  request.toSamp = toSamp != 0;
  request.map = editorMap != 0 ? zerft::MapForm::kEditor : zerft::MapForm::kRace;
  request.format = format == 1   ? SampFormat::xObjects
                   : format == 2 ? SampFormat::CreateDynamicObject
                                 : SampFormat::CreateObject;
  request.comments = comments != 0;
  try {
    request.world = world;
    request.interior = interior;
    request.streamDistance = streamDistance;
    request.drawDistance = drawDistance;
    g_result = zerft::web::Run(request, Input(), ShowProgress);
  } catch (const std::bad_alloc&) {
    g_result = {};
    ReleaseInput();
    return 3;
  }
  ReleaseInput();
  return static_cast<int>(g_result.status);
}

// The refusal of the last run (0: none), for the page's own wording of it.
ZERFT_EXPORT int zerft_refusal() { return static_cast<int>(g_result.refusal); }

// The map form of the last run: 1 MTA:SA, 0 race 1.0.
ZERFT_EXPORT int zerft_map_form() { return g_result.mapForm == zerft::MapForm::kEditor ? 1 : 0; }

// A text of the last run's result, 0 output, 1 message, 2 problems, 3 caption, and its size.
ZERFT_EXPORT const char* zerft_text(int which) { return TextOf(which).data(); }
ZERFT_EXPORT std::size_t zerft_text_size(int which) { return TextOf(which).size(); }

// Whether the page shows the input (before a run) as UTF-8 (1) or as code page 1251 (0).
ZERFT_EXPORT int zerft_input_shown_as_utf8() { return zerft::web::ShownAsUtf8(Input()) ? 1 : 0; }

// The same for a text of the last run's result.
ZERFT_EXPORT int zerft_text_shown_as_utf8(int which) {
  return zerft::web::ShownAsUtf8(TextOf(which)) ? 1 : 0;
}

// The character that shows a code page 1251 byte, for the page's check of its own table.
ZERFT_EXPORT int zerft_cp1251_character(int byte) {
  return static_cast<int>(zerft::Windows1251ToUnicode(static_cast<unsigned char>(byte)));
}

// Lets the last result go.
ZERFT_EXPORT void zerft_release() {
  g_result = {};
  ReleaseInput();
}
}
