#include "map_to_samp.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "decimal.h"
#include "finder.h"
#include "lead_trim.h"
#include "line_format.h"
#include "race_layout.h"
#include "race_tags.h"
#include "samp_layout.h"
#include "scan.h"
#include "simd.h"

namespace zerft {

namespace {

// The state of one run: what the object reader carries from one element to the next.
class MapReader {
 public:
  MapReader(ConversionHost& host, const InputText& input, SampFormat format, bool commentNames,
            ConversionReport& report)
      : host_(host),
        input_(input),
        text_(input.Bytes()),
        length_(input.Length()),
        textEnd_(text_.data() + text_.size()),
        format_(format),
        commentNames_(commentNames),
        report_(report),
        prefix_(format == SampFormat::xObjects              ? samp::kRowOpen
                : format == SampFormat::CreateDynamicObject ? samp::kDynamicCallOpen
                                                            : samp::kCallOpen),
        suffix_(format == SampFormat::xObjects ? samp::kRowClose : samp::kCallClose),
        paddedPrefix_(prefix_),
        paddedSuffix_(suffix_),
        quotes_(text_, IsByte{race::kNameEnd}),
        modelEnds_(text_, '<', 'l', length_),
        markerStarts_(text_, length_ - (std::ssize(race::kObjectMarker) - 1),
                      race::kObjectMarker[0], race::kObjectMarker[1]),
        tags_(text_) {}

  void Scan();
  // In the xObjects form, restates the last row without its "," and comment and closes the array.
  void Close();

 private:
  std::int64_t FindMarker(std::int64_t from);

  // Reads what starts at the marker at p; gives the position where the scan goes on.
  std::int64_t ReadObject(std::int64_t p);
  bool Matches(std::int64_t c, std::string_view bytes) const {
    return length_ - c + 1 >= std::ssize(bytes) &&
           simd::SameText(input_.Slice(c, std::ssize(bytes)), bytes);
  }
  bool ThreeTokens(std::int64_t c, std::array<std::int64_t, 3>& ends) const;
  bool ThreeTokensByBytes(std::int64_t c, std::array<std::int64_t, 3>& ends) const;
  void ReadModel(std::int64_t c);
  // Keeps `text`, whose bytes may be read up to `readableEnd`, as the row's position.
  void KeepPosition(std::string_view text, const char* readableEnd);
  std::string_view Position() const { return {position_.data(), positionSize_}; }
  void AddRow(std::string_view name, const std::array<std::string_view, 3>& rotation);
  void LeaveOut(std::int64_t p, std::string_view name, std::string_view problem);

  ConversionHost& host_;
  const InputText input_;  // a copy of the view, so that its bytes need no indirection
  std::string_view text_;
  std::int64_t length_;
  const char* textEnd_;  // the end of the input: number reading may look that far ahead
  SampFormat format_;
  bool commentNames_;
  ConversionReport& report_;
  std::string_view prefix_;
  std::string_view suffix_;
  PaddedText paddedPrefix_;  // the two copied in one move each
  PaddedText paddedSuffix_;

  CachedFinder<IsByte> quotes_;
  ByteSetFinder modelEnds_;      // "<" and "l", before position L
  BytePairFinder markerStarts_;  // "<o" at positions where the whole marker fits
  race::TagReader tags_;

  // The row's position tokens joined by ",", in storage with room for 32 bytes more: a text of up
  // to 32 bytes comes in and goes out in two fixed moves, rather than in copies of its own size.
  std::vector<char> position_ = std::vector<char>(64);
  std::size_t positionSize_ = 0;
  std::string joinedPosition_;  // the tokens of an element read by its tags, joined
  std::string_view model_;

  // The line of a problem, counted from the last one told.
  std::int64_t linesCountedTo_ = 0;
  std::int64_t problemLine_ = 1;

  bool hasRow_ = false;
  std::string_view rowModel_;
  std::array<float, 3> rowAngles_{};
  LineBuffer line_;
};

// The first position from `from` on where the object marker starts, or 0. The marker is
// compared at every p where its four bytes lie wholly inside the text, p = 1 .. L-3.
std::int64_t MapReader::FindMarker(std::int64_t from) {
  // "<o" is rare in a race map ("<object" and "<options"), so the pair search does the work.
  constexpr std::string_view marker = race::kObjectMarker;
  for (std::int64_t p; (p = markerStarts_.Next(from)) != 0; from = p + 1) {
    if (simd::SameText(input_.Slice(p, std::ssize(marker)), marker)) return p;
  }
  return 0;
}

void MapReader::Scan() {
  ScanProgress progress(host_, length_);
  // The scan's last step is L-2 (1 when L = 2).
  for (std::int64_t p = FindMarker(1); p != 0; p = FindMarker(ReadObject(p))) {
    progress.Reach(p);
  }
  progress.Reach(std::max<std::int64_t>(1, length_ - 2));
}

// Byte by byte: the tokens from c, each of at least one byte other than a blank, tab, CR, LF and
// "<", the first two ended by one blank, the third by "<". Gives where the two blanks and the "<"
// stand.
bool MapReader::ThreeTokensByBytes(std::int64_t c, std::array<std::int64_t, 3>& ends) const {
  std::size_t token = 0;
  for (std::int64_t k = c; k <= length_; ++k) {
    const unsigned char ch = input_.At(k);
    if (ch == ' ' || ch == '<') {
      // A token of no byte: a blank at the start, two blanks, or "<" right after a blank.
      if (k == (token == 0 ? c : ends[token - 1] + 1)) return false;
      ends[token++] = k;
      if (ch == '<') return token == 3;
      if (token == 3) return false;
    } else if (ch == '\t' || ch == '\r' || ch == '\n') {
      return false;
    }
  }
  return false;
}

// ThreeTokensByBytes, from the masks of the 64 bytes at c when they hold the whole text: its
// blanks, its "<" and its bytes below 14 (tabs, CR and LF among them), so that the common text
// costs no step a byte.
bool MapReader::ThreeTokens(std::int64_t c, std::array<std::int64_t, 3>& ends) const {
  if (length_ - c < 64) return ThreeTokensByBytes(c, ends);
  const char* const bytes = text_.data() + (c - 1);
  const simd::TwoValueMasks bits = simd::EqualMasks64(bytes, ' ', '<');
  std::uint64_t stops = bits.a | bits.b;
  const int first = std::countr_zero(stops);
  stops &= stops - 1;
  const int second = std::countr_zero(stops);
  stops &= stops - 1;
  const int third = std::countr_zero(stops);  // 64 when there is none
  if (third == 64) return ThreeTokensByBytes(c, ends);
  if (first == 0 || second == first + 1 || third == second + 1) return false;
  if ((bits.a >> first & bits.a >> second & bits.b >> third & 1) == 0) return false;
  // A byte below 14 is rare in a map's numbers: only then are the tabs, CR and LF told apart.
  if ((simd::AtMostMask64(bytes, 13) & ((std::uint64_t{1} << third) - 1)) != 0) {
    return ThreeTokensByBytes(c, ends);
  }
  ends = {c + first, c + second, c + third};
  return true;
}

// The model runs to the next "<" or "l"; the byte at L is never part of it.
void MapReader::ReadModel(std::int64_t c) {
  model_ = {};
  if (c >= length_) return;
  const std::int64_t end = modelEnds_.Next(c);
  model_ = LeadTrimmed(input_.Slice(c, end - c));
}

// An element in the layout that map writing gives is read from the bytes where that layout puts
// its texts, as every map written so far has been read; any other "<object" element by its tags.
std::int64_t MapReader::ReadObject(std::int64_t p) {
  if (Matches(p, race::kObjectOpen)) {
    const std::int64_t nameStart = p + std::ssize(race::kObjectOpen);
    const std::int64_t quote = quotes_.Find(nameStart);
    std::array<std::int64_t, 3> position;
    std::array<std::int64_t, 3> rotation;
    const std::int64_t positionStart = quote + 1 + std::ssize(race::kAfterName);
    if (quote != 0 && Matches(quote + 1, race::kAfterName) &&
        ThreeTokens(positionStart, position) && Matches(position[2], race::kAfterPosition)) {
      const std::int64_t rotationStart = position[2] + std::ssize(race::kAfterPosition);
      if (ThreeTokens(rotationStart, rotation) && Matches(rotation[2], race::kAfterRotation)) {
        KeepPosition(input_.Slice(positionStart, position[2] - positionStart), textEnd_);
        position_[static_cast<std::size_t>(position[0] - positionStart)] = ',';
        position_[static_cast<std::size_t>(position[1] - positionStart)] = ',';
        ReadModel(rotation[2] + std::ssize(race::kAfterRotation));
        AddRow(commentNames_ ? LeadTrimmed(input_.Slice(nameStart, quote - nameStart))
                             : std::string_view(),
               {input_.Slice(rotationStart, rotation[0] - rotationStart),
                input_.Slice(rotation[0] + 1, rotation[1] - rotation[0] - 1),
                input_.Slice(rotation[1] + 1, rotation[2] - rotation[1] - 1)});
        return quote + 1;
      }
    }
  }
  const race::TagReading reading = tags_.Read(p);
  switch (reading.kind) {
    case race::TagReading::Kind::kNoElement:
      break;
    case race::TagReading::Kind::kLeftOut:
      LeaveOut(p, reading.object.name, reading.problem);
      break;
    case race::TagReading::Kind::kObject: {
      const race::TaggedObject& object = reading.object;
      joinedPosition_.assign(object.position[0]).append(",");
      joinedPosition_.append(object.position[1]).append(",").append(object.position[2]);
      KeepPosition(joinedPosition_, joinedPosition_.data() + joinedPosition_.size());
      model_ = LeadTrimmed(object.model);
      AddRow(commentNames_ ? LeadTrimmed(object.name) : std::string_view(), object.rotation);
      break;
    }
  }
  return reading.resume;
}

void MapReader::KeepPosition(std::string_view text, const char* readableEnd) {
  constexpr std::size_t kMoves = 32;
  if (position_.size() < text.size() + kMoves) position_.resize(text.size() + kMoves);
  if (text.size() <= kMoves && readableEnd - text.data() >= static_cast<std::ptrdiff_t>(kMoves)) {
    std::memcpy(position_.data(), text.data(), kMoves);
  } else if (!text.empty()) {  // an empty view may be null
    std::memcpy(position_.data(), text.data(), text.size());
  }
  positionSize_ = text.size();
}

void MapReader::AddRow(std::string_view name, const std::array<std::string_view, 3>& rotation) {
  std::array<float, 3> angles;
  for (int k = 0; k < 3; ++k) angles[k] = ScaleAngle(rotation[k], DegreesPerRadian, textEnd_);

  const ReadableText position{Position(), position_.data() + position_.size()};
  const ReadableText prefix = paddedPrefix_.Text();
  const ReadableText suffix = paddedSuffix_.Text();
  const ReadableText model{model_, textEnd_};
  host_.AddOutputLine(
      commentNames_
          ? line_.Format<"%s%s,%s,%f,%f,%f%s//%s">(prefix, model, position, angles[2], angles[1],
                                                   angles[0], suffix, ReadableText{name, textEnd_})
          : line_.Format<"%s%s,%s,%f,%f,%f%s">(prefix, model, position, angles[2], angles[1],
                                               angles[0], suffix));
  ++report_.converted;
  hasRow_ = true;
  rowModel_ = model_;
  rowAngles_ = angles;
}

void MapReader::LeaveOut(std::int64_t p, std::string_view name, std::string_view problem) {
  if (!report_.KeepsProblems()) {
    report_.CountProblem();
    return;
  }
  // Problems come in the order of the text, so the lines are counted once.
  const auto from = static_cast<std::size_t>(linesCountedTo_);
  const auto to = static_cast<std::size_t>(p - 1);
  problemLine_ += std::count(text_.begin() + static_cast<std::ptrdiff_t>(from),
                             text_.begin() + static_cast<std::ptrdiff_t>(to), '\n');
  linesCountedTo_ = p - 1;
  std::string message = "object ";
  message += QuotedValue(name);
  message += " (line ";
  message += std::to_string(problemLine_);
  message += "): ";
  message += problem;
  report_.AddProblem(std::move(message));
}

void MapReader::Close() {
  if (format_ != SampFormat::xObjects) return;
  // The last row is restated without its "," and comment. With no row there is nothing to
  // restate, and the header line must stay.
  if (hasRow_) {
    host_.DeleteOutputLine(host_.OutputLineCount() - 1);
    host_.AddOutputLine(line_.Format<"  {%s,%s,%f,%f,%f}">(rowModel_, Position(), rowAngles_[2],
                                                           rowAngles_[1], rowAngles_[0]));
  }
  host_.AddOutputLine(samp::kArrayClose);
}

}  // namespace

ConversionReport MapToSampConverter::Run(ConversionHost& host, const InputText& input) const {
  ConversionReport report;
  ConversionRun(
      host,
      [&] {
        MapReader reader(host, input, format_, commentNames_, report);
        if (format_ == SampFormat::xObjects) host.AddOutputLine(samp::kArrayOpen);
        const bool scanned = input.Length() >= 2;
        if (scanned) reader.Scan();
        reader.Close();
        host.UnlockControls();
        if (scanned) host.SetProgress(100);
      },
      ticks_);
  return report;
}

}  // namespace zerft
