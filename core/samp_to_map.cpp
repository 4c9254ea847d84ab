#include "samp_to_map.h"

#include <array>
#include <cstring>
#include <string>

#include "decimal.h"
#include "lead_trim.h"
#include "line_format.h"

namespace zerft {

namespace {

constexpr std::array<std::string_view, 9> kHeader = {
    "",
    "<map mod=\"race\" version=\"1.0\">",
    "",
    "  <meta/>",
    "",
    "  <options>",
    "    <respawn>timelimit</respawn>",
    "  </options>",
    "",
};

const LineFormat kObjectLine("  <object name=\"object(%d)\">");
const LineFormat kPositionLine("    <position>%s %s %s</position>");
const LineFormat kRotationLine("    <rotation>%f %f %f</rotation>");
const LineFormat kModelLine("    <model>%s</model>");

enum Field { kModel, kX, kY, kZ, kRx, kRy, kRz, kFieldCount };

class SampReader {
 public:
  SampReader(ConversionHost& host, const InputText& input, SampFormat format)
      : host_(host),
        input_(input),
        text_(input.Bytes()),
        length_(input.Length()),
        format_(format),
        closing_(format == SampFormat::xObjects ? '}' : ')') {}

  void Scan();

 private:
  int At(std::int64_t k) const { return static_cast<unsigned char>(text_[k - 1]); }
  // The next position from `from` to `last` where an object may start, or 0.
  std::int64_t FindCandidate(std::int64_t from, std::int64_t last) const;
  bool OpensArray(std::int64_t brace) const;
  void ReadFields(std::int64_t p);
  void WriteObject();

  ConversionHost& host_;
  const InputText& input_;
  std::string_view text_;
  std::int64_t length_;
  SampFormat format_;
  char closing_;
  std::array<std::string_view, kFieldCount> fields_;
  std::int64_t objectCount_ = 0;
  std::string line_;
};

std::int64_t SampReader::FindCandidate(std::int64_t from, std::int64_t last) const {
  if (from > last) return 0;
  const char first = format_ == SampFormat::xObjects ? '{' : 'C';
  const void* hit =
      std::memchr(text_.data() + from - 1, first, static_cast<std::size_t>(last - from + 1));
  return hit ? static_cast<const char*>(hit) - text_.data() + 1 : 0;
}

// A "{" followed, past blanks, tabs and line breaks, by another "{" opens the array of rows.
bool SampReader::OpensArray(std::int64_t brace) const {
  for (std::int64_t k = brace + 1; k <= length_; ++k) {
    const int ch = At(k);
    if (ch != ' ' && ch != '\t' && ch != '\r' && ch != '\n') return ch == '{';
  }
  return false;
}

void SampReader::Scan() {
  ScanProgress progress(host_, length_);
  const std::int64_t lastStep = length_ - 1;
  for (std::int64_t i = FindCandidate(1, lastStep); i != 0; i = FindCandidate(i + 1, lastStep)) {
    if (format_ == SampFormat::xObjects) {
      progress.Reach(i);
      if (OpensArray(i)) continue;
      ReadFields(i + 1);
    } else {
      if (i + 3 > length_ || std::memcmp(text_.data() + i - 1, "Crea", 4) != 0) continue;
      progress.Reach(i);
      if (input_.CharAt(i + 12) != '(') continue;
      ReadFields(i + 12);
    }
    WriteObject();
  }
  progress.Reach(lastStep);
}

// Seven fields, each ended by "," or the closing character; an empty field after the first,
// the closing character or the end of the text leaves the rest empty. The byte at L is never
// stored.
void SampReader::ReadFields(std::int64_t p) {
  fields_ = {};
  const char* data = text_.data();
  int e = -1;  // the byte examined last; none at first
  int field = kModel;
  while (field < kFieldCount) {
    if (e != ',' && e != closing_ && p < length_) {
      // A run of field bytes up to the next separator, or up to L - 1.
      std::int64_t end = p;
      while (end < length_ && data[end - 1] != ',' && data[end - 1] != closing_) ++end;
      const std::string_view run = input_.Slice(p, end - p);
      fields_[field] = field == kModel ? LeadTrimmed(run) : run;
      if (end < length_) {
        e = At(end);
        p = end + 1;
      } else {
        e = At(length_ - 1);
        p = length_;
      }
    } else {
      ++field;
      if (field < kFieldCount && e != closing_) e = input_.CharAt(p);
    }
  }
}

void SampReader::WriteObject() {
  // All three angles first, so that an overflow leaves no line of this object.
  const float rx = ScaleAngle(fields_[kRx], RadiansPerDegree);
  const float ry = ScaleAngle(fields_[kRy], RadiansPerDegree);
  const float rz = ScaleAngle(fields_[kRz], RadiansPerDegree);
  ++objectCount_;
  line_.clear();
  kObjectLine.AppendTo(line_, {objectCount_});
  host_.AddOutputLine(line_);
  line_.clear();
  kPositionLine.AppendTo(line_, {fields_[kX], fields_[kY], fields_[kZ]});
  host_.AddOutputLine(line_);
  line_.clear();
  kRotationLine.AppendTo(line_, {rz, ry, rx});
  host_.AddOutputLine(line_);
  line_.clear();
  kModelLine.AppendTo(line_, {fields_[kModel]});
  host_.AddOutputLine(line_);
  host_.AddOutputLine("  </object>");
  host_.AddOutputLine("");
}

}  // namespace

void SampToMapConverter::Run(ConversionHost& host, const InputText& input) const {
  ConversionRun(
      host,
      [&] {
        SampReader reader(host, input, format_);
        for (std::string_view line : kHeader) host.AddOutputLine(line);
        if (input.Length() >= 2) reader.Scan();
        host.UnlockControls();
        host.SetProgress(100);
        host.AddOutputLine("</map>");
      },
      ticks_);
}

}  // namespace zerft
