#include "samp_comment.h"

#include <algorithm>
#include <array>
#include <optional>

#include "blanks.h"
#include "editor_map.h"
#include "number_text.h"

namespace zerft {

namespace {

bool IsControl(char ch) {
  const auto byte = static_cast<unsigned char>(ch);
  return byte < 0x20 || byte == 0x7F;
}

// A key, the attribute it names (all but kLodKey) and the kind of its value.
struct Key {
  std::string_view name;
  std::optional<Attribute> attribute;
  ValueKind kind = ValueKind::kText;
};

// The keys of a kind: the attributes a comment may keep, and kLodKey for a kind whose element
// may have a second call.
struct Keys {
  std::array<Key, kAttributeCount + 1> keys{};
  std::size_t count = 0;
};

constexpr std::array<Keys, kElementKindCount> kKeys = [] {
  std::array<Keys, kElementKindCount> all{};
  for (std::size_t k = 0; k < kElementKindCount; ++k) {
    const auto kind = static_cast<ElementKind>(k);
    Keys& keys = all[k];
    const CommentAttributes kept = CommentAttributesOf(kind);
    for (Attribute attribute : kept.Span()) {
      keys.keys[keys.count++] = {AttributeName(attribute), attribute, ValueKindOf(attribute)};
    }
    if (AttributesCarriedBy(kind, Carrier::kLodCall) != 0) {
      keys.keys[keys.count++] = {kLodKey, std::nullopt, ValueKind::kText};
    }
  }
  return all;
}();

std::span<const Key> KeysOf(ElementKind kind) {
  const Keys& keys = kKeys[static_cast<std::size_t>(kind)];
  return {keys.keys.data(), keys.count};
}

// The accepted key equal to `key`, or null.
const Key* KnownKey(std::string_view key, ElementKind kind) {
  for (const Key& known : KeysOf(kind)) {
    if (known.name.size() == key.size() && known.name[0] == key[0] && known.name == key) {
      return &known;
    }
  }
  return nullptr;
}

// Whether `value` is a list of integers of at most nine digits between commas and blanks (as
// ColourValues splits it): a colour list, told in one pass. False leaves the general test.
bool IsShortIntegerList(std::string_view value) {
  const std::size_t size = value.size();
  auto separates = [](char ch) { return ch == ',' || IsWhiteSpace(ch); };
  for (std::size_t i = 0;;) {
    while (i < size && separates(value[i])) ++i;
    if (i == size) return true;
    if (value[i] == '-') ++i;
    const std::size_t digits = i;
    while (i < size && value[i] >= '0' && value[i] <= '9') ++i;
    if (i == digits || i - digits > 9 || (i < size && !separates(value[i]))) return false;
  }
}

// Whether `value` is what a map attribute of this kind holds: a number in the float range, an
// integer within 32 bits, or a list of them between commas and blanks (possibly empty).
bool Fits(std::string_view value, ValueKind kind) {
  std::string spelled;
  switch (kind) {
    case ValueKind::kText:
      return true;
    case ValueKind::kNumber:
      return AppendPawnFloat(spelled, value) == NumberProblem::kNone;
    case ValueKind::kInteger:
      return MapIntegerValue(value).has_value();
    case ValueKind::kIntegers:
      break;
  }
  if (IsShortIntegerList(value)) return true;
  std::vector<long> values;
  return ColourValues(value, values);
}

bool IsNameStart(char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_' || ch == ':';
}

bool IsNameByte(char ch) {
  return IsNameStart(ch) || (ch >= '0' && ch <= '9') || ch == '.' || ch == '-';
}

// Whether `name` is an ASCII name that XML takes for an attribute, of a kind's attribute that its
// fields do not have, and no key of the kind.
bool IsOtherAttributeName(std::string_view name, ElementKind kind) {
  if (name.empty() || !IsNameStart(name[0]) ||
      !std::all_of(name.begin() + 1, name.end(), IsNameByte) || KnownKey(name, kind) != nullptr) {
    return false;
  }
  const std::optional<Attribute> attribute = AttributeOf(name);
  return !attribute || FieldOf(kind, *attribute) == nullptr;
}

// Whether the id could read back otherwise unless it is quoted.
bool IdNeedsQuotes(std::string_view id) {
  if (id.empty() || id.front() == '"' || IsSpaceOrTab(id.front()) || IsSpaceOrTab(id.back())) {
    return true;
  }
  for (char ch : id) {
    if (ch == '=' || IsControl(ch)) return true;
  }
  return false;
}

// Whether a kept value could read back otherwise unless it is quoted.
bool ValueNeedsQuotes(std::string_view value) {
  if (value.empty() || value.front() == '"') return true;
  for (char ch : value) {
    if (ch == ' ' || IsControl(ch)) return true;
  }
  return false;
}

void AppendQuoted(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += '"';
  for (char ch : text) {
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (IsControl(ch)) {
      const auto byte = static_cast<unsigned char>(ch);
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += ch;
    }
  }
  out += '"';
}

int HexValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

// Reads a quoted text at text[i] (a double quote) into `out`; gives the index after its closing
// quote, or npos when it is not closed or holds an escape other than \" \\ and \xHH of a control
// character: the escapes AppendQuoted writes. Another byte by \xHH could break the UTF-8 of a
// text that is UTF-8 as written.
std::size_t ReadQuoted(std::string_view text, std::size_t i, std::string& out) {
  out.clear();
  for (++i; i < text.size(); ++i) {
    // The bytes up to the next quote or escape go in one piece.
    const std::size_t start = i;
    while (i < text.size() && text[i] != '"' && text[i] != '\\') ++i;
    out.append(text.substr(start, i - start));
    if (i == text.size()) break;
    if (text[i] == '"') return i + 1;
    if (i + 1 >= text.size()) return std::string_view::npos;
    const char next = text[++i];
    if (next == '"' || next == '\\') {
      out += next;
    } else if (next == 'x' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
               HexValue(text[i + 2]) >= 0) {
      const auto byte = static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      if (!IsControl(byte)) return std::string_view::npos;
      out += byte;
      i += 2;
    } else {
      return std::string_view::npos;
    }
  }
  return std::string_view::npos;
}

std::string_view TrimCommentBlanks(std::string_view text) {
  std::size_t start = 0;
  std::size_t end = text.size();
  while (start < end && IsSpaceOrTab(text[start])) ++start;
  while (end > start && (IsSpaceOrTab(text[end - 1]) || text[end - 1] == '\r')) --end;
  return text.substr(start, end - start);
}

}  // namespace

bool KeepsOtherAttribute(std::string_view name, ElementKind kind) {
  return IsOtherAttributeName(name, kind);
}

void AppendSampComment(std::string& out, std::string_view id, std::span<const KeptValue> values) {
  if (id.empty() && values.empty()) return;
  out += " //";
  if (!id.empty()) {
    out += ' ';
    if (IdNeedsQuotes(id)) {
      AppendQuoted(out, id);
    } else {
      out += id;
    }
  }
  for (const KeptValue& kept : values) {
    out += ' ';
    out += kept.key;
    out += '=';
    if (kept.quoted || ValueNeedsQuotes(kept.value)) {
      AppendQuoted(out, kept.value);
    } else {
      out += kept.value;
    }
  }
}

SampComment::Value& SampComment::NextValue() {
  if (count_ == values_.size()) values_.emplace_back();
  return values_[count_++];
}

void SampComment::Read(std::string_view text, ElementKind kind) {
  text = TrimCommentBlanks(text);
  if (ReadStrict(text, kind)) return;
  id_ = text;
  count_ = 0;
}

bool SampComment::ReadStrict(std::string_view text, ElementKind kind) {
  id_ = {};
  count_ = 0;
  if (!text.empty() && text.front() == '"') {
    const std::size_t end = ReadQuoted(text, 0, quotedId_);
    id_ = quotedId_;
    if (end == std::string_view::npos || (end < text.size() && !IsSpaceOrTab(text[end])))
      return false;
    return ReadPairs(text.substr(end), kind);
  }
  // An unquoted id holds no "=": the pairs start at the word that holds the first one.
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) {
    id_ = text;
    return true;
  }
  std::size_t wordStart = equals;
  while (wordStart > 0 && !IsSpaceOrTab(text[wordStart - 1])) --wordStart;
  std::size_t idEnd = wordStart;
  while (idEnd > 0 && IsSpaceOrTab(text[idEnd - 1])) --idEnd;
  id_ = text.substr(0, idEnd);
  return ReadPairs(text.substr(wordStart), kind);
}

bool SampComment::ReadPairs(std::string_view text, ElementKind kind) {
  std::size_t i = 0;
  while (true) {
    while (i < text.size() && IsSpaceOrTab(text[i])) ++i;
    if (i == text.size()) return true;
    const std::size_t equals = text.find('=', i);
    if (equals == std::string_view::npos) return false;
    const std::string_view name = text.substr(i, equals - i);
    const Key* key = KnownKey(name, kind);
    // Another attribute's value is always quoted, so that a map maker's "x=5" stays an id.
    const bool other = key == nullptr && equals + 1 < text.size() && text[equals + 1] == '"' &&
                       IsOtherAttributeName(name, kind);
    if (key == nullptr && !other) return false;
    Value& value = NextValue();
    value.key = other ? name : key->name;
    value.attribute = other ? std::nullopt : key->attribute;
    value.other = other;
    i = equals + 1;
    if (i < text.size() && text[i] == '"') {
      i = ReadQuoted(text, i, value.text);
      if (i == std::string_view::npos) return false;
    } else {
      const std::size_t start = i;
      while (i < text.size() && !IsSpaceOrTab(text[i])) ++i;
      value.text.assign(text.substr(start, i - start));
    }
    if ((i < text.size() && !IsSpaceOrTab(text[i])) || (!other && !Fits(value.text, key->kind))) {
      return false;
    }
  }
}

}  // namespace zerft
