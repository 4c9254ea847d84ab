#include "race_tags.h"

#include <cstring>

#include "blanks.h"
#include "conversion_report.h"
#include "errors.h"
#include "simd.h"

namespace zerft::race {

namespace {

constexpr std::string_view kObjectOpen = "<object";
constexpr std::string_view kObjectClose = "</object";
// The start and end tags of the three children, without their ">": the names follow "<".
constexpr std::array<std::string_view, 3> kChildOpens = {"<position", "<rotation", "<model"};
constexpr std::array<std::string_view, 3> kChildCloses = {"</position", "</rotation", "</model"};

std::string_view ChildName(std::size_t child) { return kChildOpens[child].substr(1); }

// The bytes of an element, read by 0-based offsets that never pass the end.
class Bytes {
 public:
  explicit Bytes(std::string_view text) : text_(text) {}

  std::size_t size() const { return text_.size(); }
  char operator[](std::size_t k) const { return text_[k]; }
  std::string_view Slice(std::size_t from, std::size_t to) const {
    return text_.substr(from, to - from);
  }
  // Whether `tag` stands at k, followed by a byte that ends a tag's name: ">", "/" or a blank,
  // or a blank alone when `blankOnly`.
  bool TagAt(std::size_t k, std::string_view tag, bool blankOnly = false) const {
    const std::size_t after = k + tag.size();
    if (after >= text_.size() || !simd::SameBytes(text_.data() + k, tag.data(), tag.size()))
      return false;
    const char next = text_[after];
    return IsWhiteSpace(next) || (!blankOnly && (next == '>' || next == '/'));
  }
  // The first `ch` from k on, or npos.
  std::size_t Find(char ch, std::size_t k) const {
    if (k >= text_.size()) return std::string_view::npos;
    const char* found = simd::FindByte(text_.data() + k, ch, text_.size() - k);
    return found ? static_cast<std::size_t>(found - text_.data()) : std::string_view::npos;
  }
  // The first byte from k on that is no blank; ERangeError when the text ends first.
  std::size_t SkipBlanks(std::size_t k) const {
    while (k < text_.size() && IsWhiteSpace(text_[k])) ++k;
    if (k == text_.size()) throw ERangeError();
    return k;
  }

 private:
  std::string_view text_;
};

// Reads the attributes of a start tag from k, the blank after "<object", up to its ">": the
// first name attribute's value into `name`. Gives the offset after the tag, and whether it closes
// itself ("/>"). Values stand in double or single quotes, or, as a browser takes them, unquoted up
// to a blank or ">".
std::size_t ReadStartTag(const Bytes& bytes, std::size_t k, bool& named, std::string_view& name,
                         bool& selfClosed) {
  const auto endsKey = [](char ch) {
    return IsWhiteSpace(ch) || ch == '=' || ch == '>' || ch == '/';
  };
  for (;;) {
    k = bytes.SkipBlanks(k);
    if (bytes[k] == '>') return k + 1;
    if (bytes[k] == '/' && k + 1 < bytes.size() && bytes[k + 1] == '>') {
      selfClosed = true;
      return k + 2;
    }
    const std::size_t keyStart = k;
    while (k < bytes.size() && !endsKey(bytes[k])) ++k;
    const std::string_view key = bytes.Slice(keyStart, k);
    if (key.empty()) {  // a stray "=" or "/"
      ++k;
      continue;
    }
    k = bytes.SkipBlanks(k);
    if (bytes[k] != '=') continue;  // an attribute without a value
    k = bytes.SkipBlanks(k + 1);
    std::string_view value;
    if (const char quote = bytes[k]; quote == '"' || quote == '\'') {
      const std::size_t close = bytes.Find(quote, k + 1);
      if (close == std::string_view::npos) throw ERangeError();
      value = bytes.Slice(k + 1, close);
      k = close + 1;
    } else {
      const std::size_t valueStart = k;
      while (k < bytes.size() && !IsWhiteSpace(bytes[k]) && bytes[k] != '>') ++k;
      value = bytes.Slice(valueStart, k);
    }
    if (key == "name" && !named) {
      name = value;
      named = true;
    }
  }
}

// Where the walk over an element's tags found a child.
struct Child {
  std::size_t textStart = std::string_view::npos;  // after the ">" of its start tag; npos: none
  std::size_t textEnd = std::string_view::npos;    // its end tag's "<"; npos: not closed
};

}  // namespace

std::size_t SplitTokens(std::string_view text, std::array<std::string_view, 3>& tokens) {
  std::size_t count = 0;
  std::size_t k = 0;
  for (;;) {
    while (k < text.size() && IsWhiteSpace(text[k])) ++k;
    if (k == text.size()) return count;
    const std::size_t start = k;
    while (k < text.size() && !IsWhiteSpace(text[k])) ++k;
    if (count < tokens.size()) tokens[count] = text.substr(start, k - start);
    ++count;
  }
}

TagReading TagReader::Read(std::int64_t p) const {
  TagReading reading;
  reading.resume = p + 1;
  const Bytes bytes(text_);
  const auto at = static_cast<std::size_t>(p - 1);
  if (!bytes.TagAt(at, kObjectOpen, true)) return reading;
  bool named = false;
  bool selfClosed = false;
  const std::size_t content =
      ReadStartTag(bytes, at + kObjectOpen.size(), named, reading.object.name, selfClosed);
  reading.resume = static_cast<std::int64_t>(content) + 1;
  if (!named) return reading;
  reading.kind = TagReading::Kind::kLeftOut;

  // One walk over the "<" of the element up to its "</object>" or the next element's start: the
  // first start tag of each child, and the first end tag of it after that.
  std::array<Child, 3> children;
  for (std::size_t k = content; !selfClosed; ++k) {
    k = bytes.Find('<', k);
    if (k == std::string_view::npos) throw ERangeError();  // the text ends inside the element
    if (bytes.TagAt(k, kObjectClose) || bytes.TagAt(k, kObjectOpen, true)) break;
    for (std::size_t c = 0; c < children.size(); ++c) {
      Child& child = children[c];
      if (child.textStart == std::string_view::npos) {
        if (!bytes.TagAt(k, kChildOpens[c])) continue;
        // Its ">", before any other "<": a tag that holds a "<" is no tag.
        std::size_t close = k + kChildOpens[c].size();
        while (close < bytes.size() && bytes[close] != '>' && bytes[close] != '<') ++close;
        if (close == bytes.size() || bytes[close] == '<') break;
        child.textStart = close + 1;
        if (bytes[close - 1] == '/') child.textEnd = close + 1;  // "<position/>": no text
        k = close;
        break;
      }
      if (child.textEnd == std::string_view::npos && bytes.TagAt(k, kChildCloses[c])) {
        child.textEnd = k;
        break;
      }
    }
  }

  std::array<std::string_view, 3> texts;
  for (std::size_t c = 0; c < children.size(); ++c) {
    const std::string_view name = ChildName(c);
    if (children[c].textStart == std::string_view::npos) {
      reading.problem = "no " + std::string(name);
      return reading;
    }
    if (children[c].textEnd == std::string_view::npos) {
      reading.problem = "no </" + std::string(name) + ">";
      return reading;
    }
    texts[c] = bytes.Slice(children[c].textStart, children[c].textEnd);
  }
  TaggedObject& object = reading.object;
  if (SplitTokens(texts[0], object.position) != 3) {
    reading.problem = "position " + QuotedValue(texts[0]) + " is not three values";
    return reading;
  }
  if (SplitTokens(texts[1], object.rotation) != 3) {
    reading.problem = "rotation " + QuotedValue(texts[1]) + " is not three values";
    return reading;
  }
  std::array<std::string_view, 3> model;
  const std::size_t modelTokens = SplitTokens(texts[2], model);
  if (modelTokens == 0) {
    reading.problem = "empty model";
    return reading;
  }
  if (modelTokens > 1) {
    reading.problem = "model " + QuotedValue(texts[2]) + " is not one value";
    return reading;
  }
  object.model = model[0];
  reading.kind = TagReading::Kind::kObject;
  return reading;
}

}  // namespace zerft::race
