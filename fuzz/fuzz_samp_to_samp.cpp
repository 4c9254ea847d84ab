// SampToSampConverter on arbitrary bytes.
//
// Whatever the script, each form converts the same elements, the report's problems are counted
// and kept as their limit says, each naming its line. What a form writes, read again into that
// form, gives the same lines: the same objects with the same numbers and the same texture calls
// (the lines that count what was left out aside, which count other lines then). The script
// written as CreateObject calls, then as streamer calls, then as CreateObject calls again gives
// the streamer lines again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checking_host.h"
#include "input_text.h"
#include "samp_to_samp.h"

namespace {

using zerft::fuzz::CheckingHost;
using zerft::fuzz::Fail;

struct Written {
  std::string text;
  zerft::ConversionReport report;
};

Written Convert(std::string_view script, zerft::SampFormat format, std::string_view input) {
  CheckingHost host(script);
  Written written;
  zerft::SampToSampOptions options;
  options.format = format;
  try {
    written.report = zerft::SampToSampConverter(options, zerft::fuzz::FrozenTicks)
                         .Run(host, zerft::InputText(script));
  } catch (const std::exception& error) {
    Fail(std::string("unexpected exception: ") + error.what(), input);
  }
  int last = -1;
  for (const auto& event : host.events) {
    if (event.call != zerft::fuzz::Call::Progress) continue;
    if (event.value < last || event.value > 100) Fail("progress went back or past 100", input);
    last = static_cast<int>(event.value);
  }
  if (last != 100) Fail("the run did not end at 100", input);
  written.text = host.Text();
  return written;
}

// The text without the lines at its end that count what was left out, and the blank line before
// them.
std::string Body(const std::string& text) {
  std::string body = text;
  for (const std::string_view prefix : {"// not kept: ", "// not converted: "}) {
    const std::size_t line = body.rfind("\r\n", body.size() >= 3 ? body.size() - 3 : 0);
    const std::size_t start = line == std::string::npos ? 0 : line + 2;
    if (body.compare(start, prefix.size(), prefix) == 0) body.erase(start);
  }
  if (body.size() >= 2 && body.compare(body.size() - 2, 2, "\r\n") == 0 &&
      (body.size() == 2 || body.compare(body.size() - 4, 4, "\r\n\r\n") == 0)) {
    body.erase(body.size() - 2);
  }
  return body;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  using zerft::SampFormat;
  const Written objects = Convert(input, SampFormat::CreateObject, input);
  const zerft::ConversionReport& report = objects.report;
  if (report.problems.size() !=
      std::min<std::size_t>(report.problemCount, zerft::ConversionReport::kMaxProblems)) {
    Fail("the problems kept do not match their count", input);
  }
  for (const std::string& problem : report.problems) {
    if (problem.substr(0, 5) != "line ") Fail("a problem without its line: " + problem, input);
  }
  const Written dynamic = Convert(input, SampFormat::CreateDynamicObject, input);
  const Written rows = Convert(input, SampFormat::xObjects, input);
  if (dynamic.report.converted != report.converted || rows.report.converted != report.converted) {
    Fail("the forms convert different elements", input);
  }

  for (const Written* written : {&objects, &dynamic, &rows}) {
    const SampFormat format = written == &objects   ? SampFormat::CreateObject
                              : written == &dynamic ? SampFormat::CreateDynamicObject
                                                    : SampFormat::xObjects;
    const Written again = Convert(written->text, format, input);
    if (Body(again.text) != Body(written->text)) Fail("a form read again changes", input);
    if (again.report.problemCount != 0) Fail("a form read again has problems", input);
    if (again.report.converted != written->report.converted) {
      Fail("a form read again converts other elements", input);
    }
  }

  const Written streamed = Convert(objects.text, SampFormat::CreateDynamicObject, input);
  const Written back = Convert(streamed.text, SampFormat::CreateObject, input);
  if (Body(Convert(back.text, SampFormat::CreateDynamicObject, input).text) !=
      Body(streamed.text)) {
    Fail("CreateObject calls through the streamer's change", input);
  }
  return 0;
}
