// MapToSampConverter on arbitrary bytes, in both SAMP forms, with and without name comments.
//
// The four runs read the same elements, so they must end the same way with the same rows: a row
// of one form is the row of the other with its prefix and suffix exchanged, and a row with its
// comment is the row without it followed by "//" and the name. The rows, the elements left out
// and the way a run ends are those of a reading written out here step by step: an element in the
// layout that map writing gives makes the row that every map written so far has made, read here
// byte by byte; any other "<obj" is what the tag reader makes of it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checking_host.h"
#include "decimal.h"
#include "input_text.h"
#include "lead_trim.h"
#include "line_format.h"
#include "map_to_samp.h"
#include "race_layout.h"
#include "race_tags.h"
#include "samp_layout.h"

namespace {

using zerft::SampFormat;
using zerft::fuzz::Call;
using zerft::fuzz::CheckingHost;
using zerft::fuzz::Fail;
using zerft::fuzz::Outcome;
namespace samp = zerft::samp;

struct Result {
  Outcome outcome;
  std::vector<std::string> rows;  // each row less its prefix
};

// What a run must give: its rows less prefix and suffix, its problems and how it ends.
struct Expected {
  Outcome outcome = Outcome::Normal;
  std::vector<std::string> fields;  // model, position and angles of each row, joined by ","
  std::vector<std::string> names;   // the name of each row's comment
  std::size_t leftOut = 0;
};

// The three tokens of a written layout text from `at`: bytes other than blank, tab, CR, LF and
// "<", one blank between them, "<" after the third. Gives the position of that "<", or npos.
std::size_t WrittenTokensEnd(std::string_view text, std::size_t at,
                             std::array<std::string_view, 3>& tokens) {
  for (std::size_t k = 0; k < 3; ++k) {
    std::size_t end = at;
    while (end < text.size() &&
           std::string_view(" \t\r\n<").find(text[end]) == std::string_view::npos)
      ++end;
    if (end == at || end == text.size() || text[end] != (k < 2 ? ' ' : '<'))
      return std::string_view::npos;
    tokens[k] = text.substr(at, end - at);
    at = end + 1;
  }
  return at - 1;
}

std::string Fields(std::string_view model, std::string_view position,
                   const std::array<std::string_view, 3>& rotation, const char* textEnd) {
  std::string fields(model);
  fields.append(",").append(position);
  for (int k = 2; k >= 0; --k) {
    fields += ',';
    zerft::AppendFixed6(fields, zerft::ScaleAngle(rotation[static_cast<std::size_t>(k)],
                                                  zerft::DegreesPerRadian, textEnd));
  }
  return fields;
}

Expected Expect(std::string_view input) {
  namespace race = zerft::race;
  Expected expected;
  const char* const textEnd = input.data() + input.size();
  race::TagReader tags(input);
  try {
    for (std::size_t p = input.find(race::kObjectMarker);
         p != std::string_view::npos && p + 4 <= input.size();
         p = input.find(race::kObjectMarker, p)) {
      // The written layout: "<object name=\"", the name up to its quote, the texts between the
      // pieces of the layout.
      const std::size_t nameStart = p + race::kObjectOpen.size();
      if (input.compare(p, race::kObjectOpen.size(), race::kObjectOpen) == 0) {
        const std::size_t close = input.find('"', nameStart);
        std::array<std::string_view, 3> position;
        std::array<std::string_view, 3> rotation;
        std::size_t at = close == std::string_view::npos ? std::string_view::npos : close + 1;
        const auto follows = [&](std::string_view piece) {
          if (at == std::string_view::npos || input.compare(at, piece.size(), piece) != 0)
            return false;
          at += piece.size();
          return true;
        };
        const auto tokens = [&](std::array<std::string_view, 3>& out) {
          at = at == std::string_view::npos ? at : WrittenTokensEnd(input, at, out);
          return at != std::string_view::npos;
        };
        if (follows(race::kAfterName) && tokens(position) && follows(race::kAfterPosition) &&
            tokens(rotation) && follows(race::kAfterRotation)) {
          // The model runs to "<" or "l", never taking the text's last byte.
          std::size_t end = at;
          while (end + 1 < input.size() && input[end] != '<' && input[end] != 'l') ++end;
          const std::string_view model =
              at + 1 < input.size() ? zerft::LeadTrimmed(input.substr(at, end - at)) : "";
          const std::string joined = std::string(position[0]) + "," + std::string(position[1]) +
                                     "," + std::string(position[2]);
          expected.fields.push_back(Fields(model, joined, rotation, textEnd));
          expected.names.emplace_back(
              zerft::LeadTrimmed(input.substr(nameStart, close - nameStart)));
          p = close + 1;
          continue;
        }
      }
      const race::TagReading reading = tags.Read(static_cast<std::int64_t>(p) + 1);
      if (reading.kind == race::TagReading::Kind::kLeftOut) ++expected.leftOut;
      if (reading.kind == race::TagReading::Kind::kObject) {
        const race::TaggedObject& object = reading.object;
        const std::string joined = std::string(object.position[0]) + "," +
                                   std::string(object.position[1]) + "," +
                                   std::string(object.position[2]);
        expected.fields.push_back(
            Fields(zerft::LeadTrimmed(object.model), joined, object.rotation, textEnd));
        expected.names.emplace_back(zerft::LeadTrimmed(object.name));
      }
      p = static_cast<std::size_t>(reading.resume - 1);
    }
  } catch (const zerft::ERangeError&) {
    expected.outcome = Outcome::RangeError;
  } catch (const zerft::EOverflow&) {
    expected.outcome = Outcome::Overflow;
  }
  return expected;
}

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

Result RunOnce(std::string_view input, SampFormat format, bool comments) {
  const std::string_view prefix =
      format == SampFormat::CreateObject ? samp::kCallOpen : samp::kRowOpen;
  const std::string_view suffix =
      format == SampFormat::CreateObject ? samp::kCallClose : samp::kRowClose;
  CheckingHost host(input);
  const zerft::InputText text(input);
  zerft::ConversionReport report;
  const Outcome outcome = zerft::fuzz::RunOutcome(
      [&] {
        report =
            zerft::MapToSampConverter(format, comments, zerft::fuzz::FrozenTicks).Run(host, text);
      },
      input);

  const auto length = static_cast<std::int64_t>(input.size());
  // Steps run while p < L and end at the first p with p + 3 > L.
  const std::int64_t lastStep = length <= 1 ? 0 : (length == 2 ? 1 : length - 2);
  host.CheckFrame(outcome, lastStep, length >= 2, 0);

  const Expected expected = Expect(input);
  const std::size_t elements = expected.fields.size();
  if (outcome != expected.outcome) Fail("the run ended otherwise than the reading", input);
  std::vector<std::string> added = host.Added();
  std::size_t first = 0;
  std::size_t end = added.size();
  if (format == SampFormat::xObjects) {
    if (added.empty() || added[0] != samp::kArrayOpen) Fail("the array does not open first", input);
    first = 1;
    if (outcome == Outcome::Normal) {
      if (added.size() < 2 || added.back() != samp::kArrayClose)
        Fail("the array is not closed", input);
      end = added.size() - 1;
      bool deleted = false;
      for (const auto& event : host.events) deleted |= event.call == Call::Delete;
      if (elements == 0) {
        if (added.size() != 2 || deleted) Fail("an empty array is not just its two lines", input);
        end = 1;
      } else {
        // The closing step replaces the last row by the same row, without "," and comment.
        end = added.size() - 2;
        const std::string& restated = added[end];
        const std::string& lastRow = added[end - 1];
        if (!deleted || !StartsWith(lastRow, restated + ",") || restated.back() != '}' ||
            (!comments && lastRow != restated + ",")) {
          Fail("the restated last row is not the last row", input);
        }
        // Only the last line goes: a row whose name holds a CR LF keeps what stands before it.
        std::string expected(samp::kArrayOpen);
        expected += "\r\n";
        for (std::size_t k = 1; k < end; ++k) expected += added[k] + "\r\n";
        const std::size_t previous = expected.rfind("\r\n", expected.size() - 3);
        expected.resize(previous == std::string::npos ? 0 : previous + 2);
        expected += restated + "\r\n";
        expected += samp::kArrayClose;
        expected += "\r\n";
        if (host.Text() != expected) Fail("the closing step deleted something else", input);
      }
    }
  }

  Result result{outcome, {}};
  for (std::size_t k = first; k < end; ++k) {
    std::string_view row = added[k];
    if (row.size() > 3 * input.size() + 3 * zerft::kMaxFixed6 + 32) Fail("a row too long", input);
    if (!StartsWith(row, prefix)) Fail("a row without its prefix", input);
    // With comments the name may hold anything; the cross checks below pin where it starts.
    const bool ends = comments ? row.find(std::string(suffix) + "//") != std::string_view::npos
                               : row.substr(row.size() - suffix.size()) == suffix;
    if (!ends) Fail("a row without its suffix", input);
    result.rows.emplace_back(row.substr(prefix.size()));
  }

  if (result.rows.size() != elements) {
    Fail("rows: " + std::to_string(result.rows.size()) + " for " + std::to_string(elements) +
             " elements",
         input);
  }
  for (std::size_t k = 0; k < elements; ++k) {
    std::string row = expected.fields[k] + std::string(suffix);
    if (comments) row += "//" + expected.names[k];
    if (result.rows[k] != row) Fail("row " + std::to_string(k) + " is not the element's", input);
  }
  if (outcome == Outcome::Normal &&
      (static_cast<std::size_t>(report.problemCount) != expected.leftOut ||
       report.converted != static_cast<std::int64_t>(elements))) {
    Fail("the report does not count the rows and the elements left out", input);
  }
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const Result plain = RunOnce(input, SampFormat::CreateObject, false);
  const Result plainNamed = RunOnce(input, SampFormat::CreateObject, true);
  const Result array = RunOnce(input, SampFormat::xObjects, false);
  const Result arrayNamed = RunOnce(input, SampFormat::xObjects, true);

  for (const Result* other : {&plainNamed, &array, &arrayNamed}) {
    if (other->outcome != plain.outcome || other->rows.size() != plain.rows.size()) {
      Fail("the forms and options read the map differently", input);
    }
  }
  // Without comments a row is its fields and the suffix; with them "//" and the name follow.
  for (std::size_t k = 0; k < plain.rows.size(); ++k) {
    const std::string& bare = plain.rows[k];
    const std::string fields = bare.substr(0, bare.size() - samp::kCallClose.size());
    if (array.rows[k] != fields + std::string(samp::kRowClose))
      Fail("the two forms differ in a row", input);
    if (!StartsWith(plainNamed.rows[k], bare + "//") ||
        !StartsWith(arrayNamed.rows[k], array.rows[k] + "//") ||
        plainNamed.rows[k].substr(bare.size()) != arrayNamed.rows[k].substr(bare.size())) {
      Fail("a row with its comment is not the row without it and the name", input);
    }
  }
  return 0;
}
