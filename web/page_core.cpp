// The page's glue over the app layer: its fields read into a request, the run kept in memory,
// the result's texts as the page shows them, and the C functions of page_core.h. The rules of a
// run (the checks, the converter, the problem lines, how a box shows and takes back text) are
// the app layer's, in the words of a window.

#include "page_core.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "box_text.h"
#include "conversion.h"
#include "conversion_report.h"
#include "cp1251.h"
#include "dispatch.h"
#include "editor_map_reader.h"
#include "errors.h"
#include "input_text.h"
#include "line_breaks.h"
#include "map_form.h"
#include "messages.h"
#include "output_text.h"
#include "problem_lines.h"
#include "request.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#define ZERFT_EXPORT EMSCRIPTEN_KEEPALIVE
#else
#define ZERFT_EXPORT
#endif

namespace zerft::web {

namespace {

// What the page's fields ask for, as typed; an empty text is not given.
struct PageFields {
  bool toSamp = true;
  MapForm map = MapForm::kRace;  // the form that SAMPtoMTA writes; MTAtoSAMP finds it itself
  SampFormat format = SampFormat::CreateObject;
  bool comments = true;
  std::string world;
  std::string interior;
  std::string streamDistance;
  std::string drawDistance;
};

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

  // Makes room for about `bytes` in all when the memory has it, so that a run that writes that
  // much neither copies what it wrote nor touches memory that it then lets go: in a module's
  // first run, every byte of new memory costs the browser a page to map.
  void Reserve(std::size_t bytes) {
    if (bytes > capacity_) Grow(bytes, std::nothrow);
  }

 private:
  void Grow(std::size_t needed) {
    if (!Grow(needed, std::nothrow)) throw std::bad_alloc();
  }

  bool Grow(std::size_t needed, std::nothrow_t) {
    const std::size_t capacity = std::max({needed, 2 * capacity_, std::size_t{1} << 20});
    std::unique_ptr<char[]> grown(new (std::nothrow) char[capacity]);  // left unset: lines fill it
    if (grown == nullptr) return false;
    if (size_ != 0) std::memcpy(grown.get(), data_.get(), size_);
    data_ = std::move(grown);
    capacity_ = capacity;
    return true;
  }

  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  std::size_t counted_ = 0;  // View()[0, counted_) holds lines_ lines
  std::int64_t lines_ = 0;
};

struct PageResult {
  ZerftStatus status = kZerftDone;
  int refusal = 0;  // 1 + app::RefusalKind, or kZerftNotAWholeNumber
  app::EditorOption refusalOption = app::EditorOption::kWorld;
  OutputBytes output;
  MapForm mapForm = MapForm::kRace;
  std::string message;   // the error or the refusal, as an error box shows it
  std::string problems;  // the problem lines, each ended by LF
  std::int64_t problemCount = 0;
  std::string caption;  // the run's elapsed time, such as "15 ms"
  std::string messageShown;
  std::string problemsShown;
};

// A message as zerft-convert prints it: as a C string, so up to a zero byte that it may hold.
std::string UpToZero(std::string text) {
  text.resize(std::min(text.size(), text.find('\0')));
  return text;
}

// A problem line as zerft-convert prints it: with the period rule, whole (a value that it quotes
// may hold a NUL byte).
std::string Shown(std::string_view problem) { return ErrorBoxText(problem); }

// The result of a refused request, its message in a window's words and in `language`.
PageResult Refused(int code, app::EditorOption option, const std::string& message,
                   app::Language language) {
  PageResult result;
  result.status = kZerftRefused;
  result.refusal = code;
  result.refusalOption = option;
  result.message = ErrorBoxText(
      message + "; " + std::string(app::WithheldText(app::Withheld::kConversion, language)));
  return result;
}

PageResult Refused(const app::Refusal& refusal, app::Language language) {
  return Refused(1 + static_cast<int>(refusal.kind), refusal.option,
                 app::RefusalMessage(refusal, app::FrontEnd::kWindow, language), language);
}

// A world or interior field as the app layer's request holds it: a whole number of -1 (all) or
// more, or none when the field is empty; false when it holds anything else.
bool ReadWhole(const std::string& text, std::optional<int>& target) {
  if (text.empty()) return true;
  int number = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (error != std::errc() || stop != end || number < -1) return false;
  target = number;
  return true;
}

// The page's own refusal of a world or an interior field that is no whole number of -1 or more,
// which the window, with no such field, does not have; zerft-convert's words for its option.
std::string NotAWholeNumberMessage(app::EditorOption option, const std::string& text,
                                   app::Language language) {
  const bool world = option == app::EditorOption::kWorld;
  if (language == app::Language::kRussian) {
    return std::string(world ? "Мир" : "Интерьер") +
           " должен быть целым числом от -1 и больше, а не " + QuotedValue(text);
  }
  return std::string(world ? "the world" : "the interior") +
         " needs a whole number of -1 or more, not " + QuotedValue(text);
}

// The request of the page's fields, or the refusal of a world or interior that is no whole
// number (the fields the app layer takes as numbers already).
std::optional<PageResult> ReadRequest(const PageFields& fields, app::ConversionRequest& request,
                                      app::Language language) {
  if (!fields.toSamp) {
    request.direction = app::Direction::kSampToMap;
    request.map = fields.map == MapForm::kEditor ? app::MapChoice::kEditor : app::MapChoice::kRace;
    // An editor map is read from every form: the SAMP form chosen has no say in it.
    if (request.map == app::MapChoice::kRace) request.format = fields.format;
    return std::nullopt;
  }
  request.direction = app::Direction::kMapToSamp;
  request.map = app::MapChoice::kAuto;
  request.format = fields.format;
  request.comments = fields.comments;
  const auto notWhole = [language](app::EditorOption option, const std::string& text) {
    return Refused(kZerftNotAWholeNumber, option, NotAWholeNumberMessage(option, text, language),
                   language);
  };
  if (!ReadWhole(fields.world, request.editor.world)) {
    return notWhole(app::EditorOption::kWorld, fields.world);
  }
  if (!ReadWhole(fields.interior, request.editor.interior)) {
    return notWhole(app::EditorOption::kInterior, fields.interior);
  }
  request.editor.streamDistance = fields.streamDistance;
  request.editor.drawDistance = fields.drawDistance;
  return std::nullopt;
}

// The host of a page's run: the output kept in memory as a window keeps it, the progress handed
// on as it comes.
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

// `lines`, each ended by LF; as a box shows each of them when `shown`.
std::string JoinedLines(const std::vector<std::string>& lines, bool shown) {
  std::string text;
  for (const std::string& line : lines) {
    text += shown ? app::ShownUtf8(line) : line;
    text += '\n';
  }
  return text;
}

// Fills in the result's texts as the page shows them: the message (when `messageEncoding`
// leaves it to the rule of a box, as for the core's own messages) and the problems as a box
// shows bytes.
void AddShownTexts(PageResult& result, const std::vector<std::string>& problems,
                   std::optional<app::TextEncoding> messageEncoding = app::TextEncoding::kUtf8) {
  result.messageShown =
      messageEncoding == app::TextEncoding::kUtf8 ? result.message : app::ShownUtf8(result.message);
  result.problemsShown = JoinedLines(problems, true);
}

// The message of the error that a run stopped with, as the window's error box words it in
// `language`; none of our own: the error is rethrown.
app::ShownMessage RunErrorMessage(app::Language language) {
  app::ShownMessage message = app::ErrorBoxMessage(std::current_exception(), language);
  if (message.text.empty()) throw;
  message.text = UpToZero(std::move(message.text));
  return message;
}

// Runs the request of `fields` on `bytes`, whose line breaks are made CR LF first as a loaded
// file's are; `progress` sees the run's progress values; the messages are in `language`.
PageResult Run(const PageFields& fields, std::string_view bytes, void (*progress)(int),
               app::Language language) {
  app::ConversionRequest request;
  std::optional<PageResult> refused = ReadRequest(fields, request, language);
  if (!refused) {
    if (const std::optional<app::Refusal> refusal = app::CheckRequest(request)) {
      refused = Refused(*refusal, language);
    }
  }
  if (refused) {
    AddShownTexts(*refused, {});
    return std::move(*refused);
  }
  std::string normalized;
  std::string_view input = bytes;
  if (const BreakUnits units = BreakUnitsOf(bytes); !HasOnlyCrLfBreaks(bytes, units)) {
    normalized = NormalizeLineBreaks(bytes, units);
    input = normalized;
  }
  PageResult result;
  result.mapForm = app::MapFormOf(request, input);
  if (request.map == app::MapChoice::kAuto) {
    // Only now is it known whether the options of editor maps apply.
    if (const std::optional<app::Refusal> refusal =
            app::CheckRequest(app::WithMapForm(request, result.mapForm))) {
      PageResult late = Refused(*refusal, language);
      late.mapForm = result.mapForm;
      AddShownTexts(late, {});
      return late;
    }
  }
  // The room of the output: a script is about half its map (with comments), a map about twice
  // its script. Room that no line fills is never touched, so a guess too big costs no memory in
  // use; one too small, a copy.
  result.output.Reserve(request.direction == app::Direction::kMapToSamp ? input.size() / 5 * 3
                                                                        : input.size() / 2 * 5);
  PageHost host(result.output, progress);
  std::vector<std::string> problems;
  std::optional<app::TextEncoding> messageEncoding = app::TextEncoding::kUtf8;
  try {
    const ConversionReport report = app::Convert(request, result.mapForm, host, InputText(input),
                                                 app::FrontEnd::kWindow, language);
    // As zerft-convert prints them, and as the page lists them: the problems and then the
    // warnings under their heading, every one kept, as a window's problems box lays them out in
    // the page's language.
    std::vector<std::string> printed = app::StandardErrorLines(report);
    for (std::string& line : printed) line = Shown(line);
    result.problems = JoinedLines(printed, false);
    app::ProblemsBoxLines box = app::ProblemsBoxLinesOf(report, language);
    problems = box.details.empty() ? std::move(box.text) : std::move(box.details);
    for (std::string& line : problems) line = Shown(line);
    result.problemCount = report.problemCount;
    if (report.problemCount > 0) result.status = kZerftFailed;
  } catch (const ConversionError& error) {
    // A map that is not XML gives no output, as zerft-convert writes none; after ERangeError
    // and EOverflow, the lines before the error are the output of the run.
    if (dynamic_cast<const XmlError*>(&error) != nullptr) result.output.Clear();
    result.status = kZerftFailed;
    app::ShownMessage message = RunErrorMessage(language);
    result.message = std::move(message.text);
    // The core's own messages, which hold the names of the map, show as a box shows its text.
    if (message.encoding != app::TextEncoding::kUtf8) messageEncoding.reset();
  }
  result.caption = host.Caption();
  AddShownTexts(result, problems, messageEncoding);
  return result;
}

// The 1-based line of the byte at `index` of `text`, whose lines end in LF, CR or CR LF.
std::int64_t LineAt(std::string_view text, std::size_t index) {
  const std::string_view before = text.substr(0, index);
  std::int64_t line = 1;
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (before[i] == '\n' || (before[i] == '\r' && text.substr(i + 1, 1) != "\n")) ++line;
  }
  return line;
}

}  // namespace

}  // namespace zerft::web

// ---- The functions that the page's worker calls ----

namespace {

// The input, which the worker writes over whole: room of its own, not a string that would set
// every byte first.
std::unique_ptr<char[]> g_input;
std::size_t g_inputSize = 0;
// The bytes that zerft_edited_bytes made of the input.
std::string g_editedBytes;
zerft::web::PageResult g_result;
std::optional<zerft::app::UnmappedCharacter> g_unmapped;
std::int64_t g_unmappedLine = 0;
zerft::app::Language g_language = zerft::app::Language::kEnglish;

std::string_view Input() { return {g_input.get(), g_inputSize}; }

void ReleaseInput() {
  g_input.reset();
  g_inputSize = 0;
}

void ReleaseResult() {
  g_result = {};
  g_editedBytes = {};
  g_unmapped.reset();
  g_unmappedLine = 0;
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

std::string_view TextOf(int which) {
  switch (which) {
    case kZerftOutput:
      return g_result.output.View();
    case kZerftMessage:
      return g_result.message;
    case kZerftProblems:
      return g_result.problems;
    case kZerftCaption:
      return g_result.caption;
    case kZerftMessageShown:
      return g_result.messageShown;
    case kZerftProblemsShown:
      return g_result.problemsShown;
    case kZerftInput:
      return g_editedBytes;
    default:
      return {};
  }
}

}  // namespace

extern "C" {

ZERFT_EXPORT char* zerft_input(std::size_t size) {
  ReleaseResult();
  ReleaseInput();
  g_input.reset(new (std::nothrow) char[std::max<std::size_t>(size, 1)]);
  if (g_input == nullptr) return nullptr;
  g_inputSize = size;
  return g_input.get();
}

ZERFT_EXPORT int zerft_convert(int toSamp, int editorMap, int format, int comments,
                               const char* world, const char* interior, const char* streamDistance,
                               const char* drawDistance) {
  using zerft::SampFormat;
  zerft::web::PageFields fields;
  fields.toSamp = toSamp != 0;
  fields.map = editorMap != 0 ? zerft::MapForm::kEditor : zerft::MapForm::kRace;
  fields.format = format == 1   ? SampFormat::xObjects
                  : format == 2 ? SampFormat::CreateDynamicObject
                                : SampFormat::CreateObject;
  fields.comments = comments != 0;
  try {
    fields.world = world;
    fields.interior = interior;
    fields.streamDistance = streamDistance;
    fields.drawDistance = drawDistance;
    g_result = zerft::web::Run(fields, Input(), ShowProgress, g_language);
  } catch (const std::bad_alloc&) {
    ReleaseResult();
    ReleaseInput();
    return kZerftNoMemory;
  }
  ReleaseInput();
  return g_result.status;
}

ZERFT_EXPORT int zerft_edited_bytes(int shownUtf8) {
  namespace app = zerft::app;
  ReleaseResult();
  try {
    app::EncodeResult encoded = app::EditedBytes(
        Input(), shownUtf8 != 0 ? app::TextEncoding::kUtf8 : app::TextEncoding::kCp1251);
    if (encoded.unmapped) {
      g_unmapped = encoded.unmapped;
      g_unmappedLine = zerft::web::LineAt(Input(), encoded.unmapped->index);
      g_result.status = kZerftUnmapped;
      g_result.message = zerft::ErrorBoxText(app::UnmappedCharacterMessage(
          encoded.unmapped->code, g_unmappedLine, app::BoxName(app::BoxRole::kInput, g_language),
          app::WithheldText(app::Withheld::kConversion, g_language), g_language));
      g_result.messageShown = g_result.message;
    } else {
      g_editedBytes = std::move(encoded.bytes);
    }
  } catch (const std::bad_alloc&) {
    ReleaseResult();
    ReleaseInput();
    return kZerftNoMemory;
  }
  ReleaseInput();
  return g_result.status;
}

ZERFT_EXPORT void zerft_set_language(int language) {
  g_language = language == 1 ? zerft::app::Language::kRussian : zerft::app::Language::kEnglish;
}

ZERFT_EXPORT int zerft_refusal() { return g_result.refusal; }

ZERFT_EXPORT int zerft_refusal_option() { return static_cast<int>(g_result.refusalOption); }

ZERFT_EXPORT int zerft_unmapped_code() {
  return g_unmapped ? static_cast<int>(g_unmapped->code) : 0;
}

ZERFT_EXPORT int zerft_unmapped_line() { return static_cast<int>(g_unmappedLine); }

ZERFT_EXPORT int zerft_map_form() { return g_result.mapForm == zerft::MapForm::kEditor ? 1 : 0; }

ZERFT_EXPORT double zerft_problem_count() { return static_cast<double>(g_result.problemCount); }

ZERFT_EXPORT const char* zerft_text(int which) { return TextOf(which).data(); }

ZERFT_EXPORT std::size_t zerft_text_size(int which) { return TextOf(which).size(); }

ZERFT_EXPORT int zerft_input_shown_as_utf8() {
  return zerft::app::ShownEncoding(Input()) == zerft::app::TextEncoding::kUtf8 ? 1 : 0;
}

ZERFT_EXPORT int zerft_text_shown_as_utf8(int which) {
  return zerft::app::ShownEncoding(TextOf(which)) == zerft::app::TextEncoding::kUtf8 ? 1 : 0;
}

ZERFT_EXPORT int zerft_cp1251_character(int byte) {
  return static_cast<int>(zerft::app::Cp1251ToUnicode(static_cast<unsigned char>(byte)));
}

ZERFT_EXPORT void zerft_release() {
  ReleaseResult();
  ReleaseInput();
}
}
