#include "samp_to_map.h"

#include <array>
#include <cstring>
#include <string>

#include "decimal.h"
#include "lead_trim.h"
#include "line_format.h"
#include "scan.h"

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
        separators_(text_, ',', closing_, length_) {}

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
  ByteSetFinder separators_;  // "," and the closing character, before position L
  std::array<std::string_view, kFieldCount> fields_;
  std::int64_t objectCount_ = 0;
  LineBuffer line_;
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

// Seven fields, each ended by "," or the closing character; the closing character, an empty
// field after the first or the end of the text leaves the rest empty. The byte at L is never
// stored, and no byte past L is read.
void SampReader::ReadFields(std::int64_t p) {
  fields_ = {};
  for (int field = kModel; field < kFieldCount && p < length_; ++field) {
    if (field != kModel && (text_[p - 1] == ',' || text_[p - 1] == closing_)) return;
    const std::int64_t end = separators_.Next(p);
    const std::string_view run = input_.Slice(p, end - p);
    fields_[field] = field == kModel ? LeadTrimmed(run) : run;
    if (end == length_ || text_[end - 1] == closing_) return;
    p = end + 1;
  }
}

void SampReader::WriteObject() {
  // All three angles first, so that an overflow leaves no line of this object.
  // Number reading may look ahead to the end of the input.
  const char* const end = text_.data() + text_.size();
  const float rx = ScaleAngle(fields_[kRx], RadiansPerDegree, end);
  const float ry = ScaleAngle(fields_[kRy], RadiansPerDegree, end);
  const float rz = ScaleAngle(fields_[kRz], RadiansPerDegree, end);
  ++objectCount_;
  // The six lines of the block go to the host as one text: its CR LF line ends make them six
  // lines of the output, and the host adds the CR LF that ends the empty last one.
  host_.AddOutputLine(line_.Format<"  <object name=\"object(%d)\">\r\n"
                                   "    <position>%s %s %s</position>\r\n"
                                   "    <rotation>%f %f %f</rotation>\r\n"
                                   "    <model>%s</model>\r\n"
                                   "  </object>\r\n">(objectCount_, fields_[kX], fields_[kY],
                                                      fields_[kZ], rz, ry, rx, fields_[kModel]));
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
