#include "samp_to_map.h"

#include <algorithm>
#include <array>
#include <bit>
#include <iterator>
#include <string>

#include "blanks.h"
#include "decimal.h"
#include "finder.h"
#include "lead_trim.h"
#include "line_format.h"
#include "race_layout.h"
#include "samp_layout.h"
#include "simd.h"

namespace zerft {

namespace {

enum Field { kModel, kX, kY, kZ, kRx, kRy, kRz, kFieldCount };

class SampReader {
 public:
  SampReader(ConversionHost& host, const InputText& input, SampFormat format)
      : host_(host),
        input_(input),
        text_(input.Bytes()),
        length_(input.Length()),
        format_(format),
        closing_(format == SampFormat::xObjects ? '}' : ')'),
        separators_(text_, ',', static_cast<char>(closing_), length_) {}

  void Scan();
  // The number of objects written.
  std::int64_t Written() const { return written_; }

 private:
  // The byte that starts an object: "{" of a row or "C" of the call.
  static char CandidateStart(SampFormat format) {
    return format == SampFormat::xObjects ? '{' : samp::kCallMarker.front();
  }
  // The next position from `from` to L-1 where an object may start, or 0.
  std::int64_t FindCandidate(std::int64_t from) const;
  bool OpensArray(std::int64_t brace) const;
  void ReadFields(std::int64_t p);
  int ReadFieldsAhead(std::int64_t& p);
  int ReadFieldsInWindow(std::int64_t& p, int field, bool& bare);
  bool TakeFieldsInWindow(const simd::TwoValueMasks& bits, std::uint64_t ends, std::int64_t p,
                          std::int64_t& start, int& field, int& offset);
  void WriteObject();

  ConversionHost& host_;
  const InputText input_;  // a copy of the view, so that its bytes need no indirection
  std::string_view text_;
  std::int64_t length_;
  SampFormat format_;
  unsigned char closing_;     // ")" or "}"
  ByteSetFinder separators_;  // "," and the closing character, before position L
  std::array<std::string_view, kFieldCount> fields_;
  bool bare_ = false;  // the fields were read from bytes without blanks, tabs or line breaks
  DecimalCounter objectNumber_;  // the number of objects written so far, as the name spells it
  std::int64_t written_ = 0;
  LineBuffer line_;
};

std::int64_t SampReader::FindCandidate(std::int64_t from) const {
  if (from >= length_) return 0;
  const char* const start = text_.data() + (from - 1);
  const char* const found =
      simd::FindByte(start, CandidateStart(format_), static_cast<std::size_t>(length_ - from));
  return found == nullptr ? 0 : from + (found - start);
}

// A "{" followed, past blanks, tabs and line breaks, by another "{" opens the array of rows.
bool SampReader::OpensArray(std::int64_t brace) const {
  for (std::int64_t k = brace + 1; k <= length_; ++k) {
    const int ch = input_.At(k);
    if (ch != ' ' && ch != '\t' && ch != '\r' && ch != '\n') return ch == '{';
  }
  return false;
}

void SampReader::Scan() {
  ScanProgress progress(host_, length_);
  const std::int64_t lastStep = length_ - 1;
  for (std::int64_t i = FindCandidate(1); i != 0; i = FindCandidate(i + 1)) {
    if (format_ == SampFormat::xObjects) {
      progress.Reach(i);
      if (OpensArray(i)) continue;
      ReadFields(i + 1);
    } else {
      constexpr std::string_view marker = samp::kCallMarker;
      if (i + std::ssize(marker) - 1 > length_ ||
          !simd::SameText(input_.Slice(i, std::ssize(marker)), marker)) {
        continue;
      }
      progress.Reach(i);
      if (input_.CharAt(i + samp::kCallParenOffset) != samp::kCallParen) continue;
      ReadFields(i + samp::kCallParenOffset);
    }
    WriteObject();
  }
  progress.Reach(lastStep);
}

// Seven fields, each ended by "," or the closing character; the closing character, an empty
// field after the first or the end of the text leaves the rest empty. The byte at L is never
// stored, and no byte past L is read.
void SampReader::ReadFields(std::int64_t p) {
  int field = ReadFieldsAhead(p);
  if (field == kFieldCount) return;
  bare_ = false;
  std::fill(fields_.begin() + field, fields_.end(), std::string_view());
  for (; field < kFieldCount && p < length_; ++field) {
    if (field != kModel && (input_.At(p) == ',' || input_.At(p) == closing_)) return;
    const std::int64_t end = separators_.Next(p);
    const std::string_view run = input_.Slice(p, end - p);
    fields_[field] = field == kModel ? LeadTrimmed(run) : run;
    if (end == length_ || input_.At(end) == closing_) return;
    p = end + 1;
  }
}

// A row nearly always has its separators within the 64 bytes from its start p, all before L: the
// fields are taken from one pair of masks of them, without a read per field (a longer row from
// two). Gives the first
// field that is left to read from p on, which is moved there, or kFieldCount when none is (the
// fields after an early end made empty).
int SampReader::ReadFieldsAhead(std::int64_t& p) {
  if (length_ - p < 64) return kModel;
  const simd::TwoValueAndLowMasks rowBits =
      simd::EqualAndLowMasks64(text_.data() + (p - 1), ',', static_cast<char>(closing_));
  const simd::TwoValueMasks& bits = rowBits.equal;
  std::uint64_t ends = bits.a | bits.b;
  if (ends == 0) return kModel;
  int offset = std::countr_zero(ends);
  fields_[kModel] = LeadTrimmed(input_.Slice(p, offset));
  int field = kX;
  if ((bits.b >> offset & 1) == 0) {
    std::int64_t start = p + offset + 1;
    if (!TakeFieldsInWindow(bits, ends & (ends - 1), p, start, field, offset)) {
      // The window ends inside this field (seven fields of angles with six decimals pass 64
      // bytes): the row goes on in a second window from the field's start.
      const std::int64_t taken = start - p;
      bool bare =
          (rowBits.low & (taken >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << taken) - 1)) == 0;
      p = start;
      const int rest = ReadFieldsInWindow(p, field, bare);
      if (rest == kFieldCount) bare_ = bare;
      return rest;
    }
  }
  std::fill(fields_.begin() + field, fields_.end(), std::string_view());
  // No byte up to the last separator may be a blank, tab or line break, as in a script written
  // without blanks: then no field has any to lose.
  bare_ = (rowBits.low & ((std::uint64_t{1} << offset) - 1)) == 0;
  return kFieldCount;
}

// The fields from `field` (after the model) on whose separators lie within the 64 bytes from p,
// all before L, as ReadFieldsAhead takes them: gives the first field left to read from p on, which
// is moved there, or kFieldCount. `bare` is cleared when a byte before the last separator taken
// is a blank, tab or line break.
int SampReader::ReadFieldsInWindow(std::int64_t& p, int field, bool& bare) {
  if (length_ - p < 64) return field;
  const simd::TwoValueAndLowMasks rowBits =
      simd::EqualAndLowMasks64(text_.data() + (p - 1), ',', static_cast<char>(closing_));
  std::int64_t start = p;
  int offset = 0;
  if (!TakeFieldsInWindow(rowBits.equal, rowBits.equal.a | rowBits.equal.b, p, start, field,
                          offset)) {
    p = start;
    return field;
  }
  std::fill(fields_.begin() + field, fields_.end(), std::string_view());
  bare = bare && (rowBits.low & ((std::uint64_t{1} << offset) - 1)) == 0;
  return kFieldCount;
}

// The fields from `field` on, the first from `start`, whose separators `ends` marks of the
// window of masks `bits` from p (those taken before cleared). Gives true when the row ends in
// the window (at the closing character, an empty field or the last field), `offset` then the
// place of its last separator; false when the window ends inside `field`, which begins at `start`.
bool SampReader::TakeFieldsInWindow(const simd::TwoValueMasks& bits, std::uint64_t ends,
                                    std::int64_t p, std::int64_t& start, int& field, int& offset) {
  for (; field < kFieldCount; ++field) {
    if (ends == 0) return false;
    offset = std::countr_zero(ends);
    const std::int64_t end = p + offset;
    if (end == start) return true;  // an empty field
    fields_[field] = input_.Slice(start, end - start);
    if ((bits.b >> offset & 1) != 0) {
      ++field;
      return true;
    }
    ends &= ends - 1;
    start = end + 1;
  }
  return true;
}

void SampReader::WriteObject() {
  // A field loses the blanks, tabs and line breaks around it: the spacing of a call as people
  // write it ("CreateObject(1337, 10.5, ...") is not part of the map's texts.
  if (!bare_) {
    for (std::string_view& field : fields_) field = TrimWhiteSpace(field);
  }
  // All three angles first, so that an overflow leaves no line of this object.
  // Number reading may look ahead to the end of the input.
  const char* const end = text_.data() + text_.size();
  const float rx = ScaleAngle(fields_[kRx], RadiansPerDegree, end);
  const float ry = ScaleAngle(fields_[kRy], RadiansPerDegree, end);
  const float rz = ScaleAngle(fields_[kRz], RadiansPerDegree, end);
  objectNumber_.Increment();
  ++written_;
  // The six lines of the block go to the host as one text: its CR LF line ends make them six
  // lines of the output, and the host adds the CR LF that ends the empty last one.
  const auto readable = [end](std::string_view field) { return ReadableText{field, end}; };
  host_.AddOutputLine(line_.Format<race::kBlockFormat>(objectNumber_, readable(fields_[kX]),
                                                       readable(fields_[kY]), readable(fields_[kZ]),
                                                       rz, ry, rx, readable(fields_[kModel])));
}

}  // namespace

ConversionReport SampToMapConverter::Run(ConversionHost& host, const InputText& input) const {
  ConversionReport report;
  ConversionRun(
      host,
      [&] {
        SampReader reader(host, input, format_);
        for (std::string_view line : race::kHeaderLines) host.AddOutputLine(line);
        if (input.Length() >= 2) reader.Scan();
        report.converted = reader.Written();
        host.UnlockControls();
        host.SetProgress(100);
        host.AddOutputLine(race::kMapClose);
      },
      ticks_);
  return report;
}

}  // namespace zerft
