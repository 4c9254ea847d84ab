#include "window_host.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string>

#include "app_error.h"
#include "dispatch.h"
#include "input_text.h"
#include "messages.h"

namespace zerft::app {

namespace {

// A refusal stops the run before it starts: nothing is locked or cleared.
void ThrowIfRefused(const ConversionRequest& request) {
  if (const std::optional<Refusal> refusal = CheckRequest(request)) {
    throw AppError(RefusalMessage(*refusal, FrontEnd::kWindow, kWindowLanguage) + "; " +
                   std::string(WithheldText(Withheld::kConversion, kWindowLanguage)));
  }
}

// A text too big for a box is the box's limit, not a fault of the conversion.
[[noreturn]] void ThrowTextExceedsMemoCapacity() {
  throw AppError(std::string(TextExceedsMemoCapacityMessage(kWindowLanguage)));
}

}  // namespace

ConversionRequest MapToSampRequest(SampFormat format, bool comments) {
  ConversionRequest request;
  request.direction = Direction::kMapToSamp;
  request.format = format;
  request.comments = comments;
  request.map = MapChoice::kAuto;
  return request;
}

ConversionRequest SampToMapRequest(MapForm form, SampFormat format) {
  ConversionRequest request;
  request.direction = Direction::kSampToMap;
  request.map = form == MapForm::kEditor ? MapChoice::kEditor : MapChoice::kRace;
  // An editor map is read from every form: the SAMP form chosen has no say in it.
  if (request.map == MapChoice::kRace) request.format = format;
  return request;
}

ConversionRequest SampToSampRequest(SampFormat format) {
  ConversionRequest request;
  request.direction = Direction::kSampToSamp;
  request.map = MapChoice::kEditor;
  request.format = format;
  return request;
}

void WindowHost::Run(const ConversionRequest& request) {
  ThrowIfRefused(request);
  // A character without a byte stops the run before it starts as well.
  const BoxTextBytes input = ReadInputBox();
  const MapForm form = MapFormOf(request, input.View());
  if (request.map == MapChoice::kAuto) {
    ThrowIfRefused(WithMapForm(request, form));
    ShowMapForm(form);
  }
  output_.Clear();
  ConversionReport report;
  try {
    report =
        Convert(request, form, *this, InputText(input.View()), FrontEnd::kWindow, kWindowLanguage);
  } catch (...) {
    ShowRunOutput();  // the lines added before the error stay
    throw;
  }
  ShowRunOutput();
  // Once the lines are in the box, the user sees them beside the problems.
  ShowProblems(report);
}

void WindowHost::ShowRunOutput() {
  try {
    ShowOutput(output_.TakeText());
  } catch (const std::bad_alloc&) {
    ThrowTextExceedsMemoCapacity();
  }
}

void WindowHost::ClearOutput() { output_.Clear(); }

void WindowHost::AddOutputLine(std::string_view text) {
  if (text.size() + 2 > memoCapacity_ - std::min(memoCapacity_, output_.Text().size())) {
    ThrowTextExceedsMemoCapacity();
  }
  output_.AddLine(text);
}

std::int64_t WindowHost::OutputLineCount() { return output_.LineCount(); }

void WindowHost::DeleteOutputLine(std::int64_t index) { output_.DeleteLine(index); }

}  // namespace zerft::app
