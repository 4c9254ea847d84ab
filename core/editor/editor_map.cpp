#include "editor_map.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "scan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zerft {

namespace {

constexpr std::array<std::string_view, kAttributeCount> kAttributeNames = {
    "id",          "model",      "posX",      "posY",      "posZ",   "rotX",
    "rotY",        "rotZ",       "interior",  "dimension", "scale",  "alpha",
    "doublesided", "collisions", "breakable", "frozen",    "radius", "lodModel",
    "color",       "paintjob",   "upgrades",  "plate",     "sirens",
};

// One attribute of a written element: its default, or null when it is written only when set.
struct Written {
  Attribute attribute;
  const char* fallback;
};

constexpr Written kObjectOrder[] = {
    {Attribute::kId, ""},          {Attribute::kBreakable, "true"},
    {Attribute::kInterior, "0"},   {Attribute::kCollisions, "true"},
    {Attribute::kAlpha, "255"},    {Attribute::kDoubleSided, "false"},
    {Attribute::kFrozen, nullptr}, {Attribute::kModel, ""},
    {Attribute::kScale, "1"},      {Attribute::kDimension, "0"},
    {Attribute::kPosX, ""},        {Attribute::kPosY, ""},
    {Attribute::kPosZ, ""},        {Attribute::kRotX, "0"},
    {Attribute::kRotY, "0"},       {Attribute::kRotZ, "0"},
};

constexpr Written kRemoveWorldObjectOrder[] = {
    {Attribute::kId, ""},    {Attribute::kRadius, ""},    {Attribute::kInterior, "0"},
    {Attribute::kModel, ""}, {Attribute::kLodModel, "0"}, {Attribute::kPosX, ""},
    {Attribute::kPosY, ""},  {Attribute::kPosZ, ""},      {Attribute::kRotX, "0"},
    {Attribute::kRotY, "0"}, {Attribute::kRotZ, "0"},
};

constexpr Written kVehicleOrder[] = {
    {Attribute::kId, ""},          {Attribute::kPaintjob, nullptr},
    {Attribute::kInterior, "0"},   {Attribute::kAlpha, nullptr},
    {Attribute::kDimension, "0"},  {Attribute::kModel, ""},
    {Attribute::kPlate, nullptr},  {Attribute::kFrozen, nullptr},
    {Attribute::kSirens, nullptr}, {Attribute::kUpgrades, nullptr},
    {Attribute::kColor, nullptr},  {Attribute::kPosX, ""},
    {Attribute::kPosY, ""},        {Attribute::kPosZ, ""},
    {Attribute::kRotX, "0"},       {Attribute::kRotY, "0"},
    {Attribute::kRotZ, "0"},
};

// The line of element `name` whose attributes `set` are given, each by a "%s", made from its
// order as Program::Make joins a line, in pieces for JoinedFormat (empty ones at the end).
template <std::size_t N>
constexpr auto PlainLinePieces(std::string_view name, const Written (&order)[N],
                               std::uint32_t set) {
  std::array<std::string_view, 5 + 5 * N> pieces{};
  std::size_t k = 0;
  pieces[k++] = "    <";
  pieces[k++] = name;
  for (const Written& written : order) {
    const bool given = (set & BitOf(written.attribute)) != 0;
    if (!given && written.fallback == nullptr) continue;
    pieces[k++] = " ";
    pieces[k++] = kAttributeNames[static_cast<std::size_t>(written.attribute)];
    pieces[k++] = "=\"";
    pieces[k++] = given ? std::string_view("%s") : std::string_view(written.fallback);
    pieces[k++] = "\"";
  }
  pieces[k++] = "></";
  pieces[k++] = name;
  pieces[k++] = ">";
  while (k < pieces.size()) pieces[k++] = "";
  return pieces;
}

// The attributes of ElementLineWriter::PlainObject and PlainRemoval, in the order their lines
// write them.
constexpr std::uint32_t kPlainObjectSet = BitOf(Attribute::kId) | BitOf(Attribute::kInterior) |
                                          BitOf(Attribute::kModel) | BitOf(Attribute::kDimension) |
                                          BitOf(Attribute::kPosX) | BitOf(Attribute::kPosY) |
                                          BitOf(Attribute::kPosZ) | BitOf(Attribute::kRotX) |
                                          BitOf(Attribute::kRotY) | BitOf(Attribute::kRotZ);
constexpr std::uint32_t kPlainRemovalSet = BitOf(Attribute::kId) | BitOf(Attribute::kRadius) |
                                           BitOf(Attribute::kModel) | BitOf(Attribute::kLodModel) |
                                           BitOf(Attribute::kPosX) | BitOf(Attribute::kPosY) |
                                           BitOf(Attribute::kPosZ);
constexpr auto kPlainObjectPieces = PlainLinePieces("object", kObjectOrder, kPlainObjectSet);
constexpr auto kPlainRemovalPieces =
    PlainLinePieces("removeWorldObject", kRemoveWorldObjectOrder, kPlainRemovalSet);
constexpr auto kPlainObjectFormat = JoinedFormat<kPlainObjectPieces>();
constexpr auto kPlainRemovalFormat = JoinedFormat<kPlainRemovalPieces>();

std::span<const Written> OrderOf(ElementKind kind) {
  switch (kind) {
    case ElementKind::kObject:
      return kObjectOrder;
    case ElementKind::kRemoveWorldObject:
      return kRemoveWorldObjectOrder;
    case ElementKind::kVehicle:
      break;
  }
  return kVehicleOrder;
}

// The most bytes of a kind's line besides its values.
std::size_t FixedRoom(ElementKind kind) {
  static const std::array<std::size_t, 3> rooms = [] {
    std::array<std::size_t, 3> sizes{};
    for (std::size_t k = 0; k < sizes.size(); ++k) {
      const auto each = static_cast<ElementKind>(k);
      // "    <", the name, "></", the name, ">".
      std::size_t room = 8 + 2 * ElementName(each).size();
      for (const Written& written : OrderOf(each)) {
        // ` name="value"` or ` name="default"`.
        const std::size_t start =
            3 + kAttributeNames[static_cast<std::size_t>(written.attribute)].size();
        const std::size_t fallback =
            written.fallback == nullptr ? 0 : std::strlen(written.fallback);
        room += start + std::max<std::size_t>(1, fallback + 1);
      }
      sizes[k] = room;
    }
    return sizes;
  }();
  return rooms[static_cast<std::size_t>(kind)];
}

}  // namespace

std::optional<ElementKind> ElementKindOf(std::string_view name) {
  if (name == "object") return ElementKind::kObject;
  if (name == "removeWorldObject") return ElementKind::kRemoveWorldObject;
  if (name == "vehicle") return ElementKind::kVehicle;
  return std::nullopt;
}

std::string_view ElementName(ElementKind kind) {
  switch (kind) {
    case ElementKind::kObject:
      return "object";
    case ElementKind::kRemoveWorldObject:
      return "removeWorldObject";
    case ElementKind::kVehicle:
      break;
  }
  return "vehicle";
}

std::optional<Attribute> AttributeOf(std::string_view name) {
  // Every element of a map names these, so the names are told apart by length first.
  static const auto byLength = [] {
    std::array<std::vector<Attribute>, 16> lists;
    for (std::size_t k = 0; k < kAttributeCount; ++k) {
      lists[kAttributeNames[k].size()].push_back(static_cast<Attribute>(k));
    }
    return lists;
  }();
  if (name.size() >= byLength.size()) return std::nullopt;
  for (Attribute attribute : byLength[name.size()]) {
    if (kAttributeNames[static_cast<std::size_t>(attribute)] == name) return attribute;
  }
  return std::nullopt;
}

std::string_view AttributeName(Attribute attribute) {
  return kAttributeNames[static_cast<std::size_t>(attribute)];
}

namespace {

// The most bytes one byte of a value becomes: "&quot;".
constexpr std::size_t kMaxEscapedBytes = 6;

// The bytes that WriteXmlText looks at: those it replaces, and EF, which may start U+FFFE or
// U+FFFF.
constexpr auto kSpecialBytes = [] {
  std::array<bool, 256> special{};
  for (int byte = 0; byte < 256; ++byte) {
    special[byte] = IsXmlSpecialByte<false>(static_cast<unsigned char>(byte));
  }
  return special;
}();

// Whether U+FFFE or U+FFFF (EF BF BE, EF BF BF), which are no XML characters, starts at `i`.
bool IsNonCharacterAt(std::string_view text, std::size_t i) {
  return static_cast<unsigned char>(text[i]) == 0xEF && i + 2 < text.size() &&
         static_cast<unsigned char>(text[i + 1]) == 0xBF &&
         static_cast<unsigned char>(text[i + 2]) >= 0xBE;
}

// Writes `text` escaped for a double-quoted attribute at `out`, which has room for
// kMaxEscapedBytes per byte; gives the end.
char* WriteXmlText(char* out, std::string_view text) {
  // Most values are numbers and plain names: runs without a byte to replace go in one piece.
  std::size_t done = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto ch = static_cast<unsigned char>(text[i]);
    if (!kSpecialBytes[ch]) continue;
    std::string_view replacement;
    std::size_t length = 1;
    switch (ch) {
      case '&':
        replacement = "&amp;";
        break;
      case '<':
        replacement = "&lt;";
        break;
      case '>':
        replacement = "&gt;";
        break;
      case '"':
        replacement = "&quot;";
        break;
      case '\t':
        replacement = "&#9;";
        break;
      case '\n':
        replacement = "&#10;";
        break;
      case '\r':
        replacement = "&#13;";
        break;
      case 0xEF:
        if (IsNonCharacterAt(text, i)) {
          replacement = "\xEF\xBF\xBD";
          length = 3;
        }
        break;
      default:
        replacement = "\xEF\xBF\xBD";
        break;
    }
    if (replacement.empty()) continue;
    std::memcpy(out, text.data() + done, i - done);
    out += i - done;
    std::memcpy(out, replacement.data(), replacement.size());
    out += replacement.size();
    i += length - 1;
    done = i + 1;
  }
  if (text.size() > done) std::memcpy(out, text.data() + done, text.size() - done);
  return out + (text.size() - done);
}

// Whether any of the eight bytes of `word` is one that WriteXmlText looks at: a control
// character, "&", "<", ">", """ or EF; with kAnyHigh, any byte from 0x80 on.
template <bool kAnyHigh>
bool HasSpecialByte(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighs = 0x8080808080808080u;
  // A byte below 0x20 borrows when 0x20 is taken from it; a byte equal to c is zero after the
  // xor with c. Both tests are exact as a whole, which is all that is asked here.
  auto zero = [&](std::uint64_t x) { return (x - kOnes) & ~x & kHighs; };
  const std::uint64_t control = (word - 0x20 * kOnes) & ~word & kHighs;
  const std::uint64_t high = kAnyHigh ? word & kHighs : zero(word ^ (0xEF * kOnes));
  return (control | zero(word ^ ('&' * kOnes)) | zero(word ^ ('<' * kOnes)) |
          zero(word ^ ('>' * kOnes)) | zero(word ^ ('"' * kOnes)) | high) != 0;
}

std::uint64_t LoadWord(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// Whether `text` holds a byte that HasSpecialByte<kAnyHigh> looks for. Sixteen or eight bytes a
// step, the last step overlapping the one before.
template <bool kAnyHigh>
bool HasSpecialBytes(std::string_view text) {
  const char* const at = text.data();
  const std::size_t size = text.size();
  if (size < 8) {
    for (std::size_t k = 0; k < size; ++k) {
      const auto ch = static_cast<unsigned char>(at[k]);
      if (IsXmlSpecialByte<kAnyHigh>(ch)) return true;
    }
    return false;
  }
#if defined(__SSE2__)
  if (size >= 16) {
    auto special = [](const char* block) { return XmlSpecialBits<kAnyHigh>(block) != 0; };
    bool any = special(at + size - 16);
    for (std::size_t k = 0; k + 16 < size; k += 16) any = any || special(at + k);
    return any;
  }
#endif
  bool special = HasSpecialByte<kAnyHigh>(LoadWord(at + size - 8));
  for (std::size_t k = 0; k + 8 < size; k += 8) {
    special = special || HasSpecialByte<kAnyHigh>(LoadWord(at + k));
  }
  return special;
}

}  // namespace

bool MayNeedXmlEscapes(std::string_view text) { return HasSpecialBytes<false>(text); }

bool IsPlainXmlAscii(std::string_view text) { return !HasSpecialBytes<true>(text); }

namespace {

// CopyWords moves at least this many bytes.
constexpr std::size_t kWordBytes = 32;

// The bytes CopyWords reads and writes to copy `size` bytes.
std::size_t WordBytes(std::size_t size) {
  return size <= kWordBytes ? kWordBytes : (size + kWordBytes - 1) / kWordBytes * kWordBytes;
}

// Copies `size` bytes in moves of kWordBytes: `from` must be readable, and `out` writable, for
// WordBytes(size) bytes. The pieces and values of a line are mostly shorter than one move, so
// that the copy seldom depends on their length. Gives the end of the bytes copied.
char* CopyWords(char* out, const char* from, std::size_t size) {
  std::size_t k = 0;
  do {
    std::memcpy(out + k, from + k, kWordBytes);
    k += kWordBytes;
  } while (k < size);
  return out + size;
}

char* WriteValue(char* out, const AttributeValues& values, Attribute attribute) {
  const std::string_view value = values.At(attribute);
  if (!values.IsPlain(attribute) && MayNeedXmlEscapes(value)) return WriteXmlText(out, value);
  if (values.Readable(value, WordBytes(value.size()))) {
    return CopyWords(out, value.data(), value.size());
  }
  if (!value.empty()) std::memcpy(out, value.data(), value.size());
  return out + value.size();
}

}  // namespace

// A kind's line for one set of attributes: the texts between the values, each followed by the
// attribute whose value comes next, and the text after the last value. The texts lie in `pool`,
// which ends in kWordBytes of padding, for CopyWords.
struct ElementLineWriter::Program {
  struct Piece {
    std::uint16_t offset = 0;
    std::uint16_t size = 0;
    Attribute attribute = Attribute::kId;
  };
  bool made = false;
  ElementKind kind = ElementKind::kObject;
  std::uint32_t set = 0;
  std::size_t pieceCount = 0;
  std::array<Piece, kAttributeCount> pieces;
  Piece last;
  std::string pool;

  void Make(ElementKind lineKind, std::uint32_t lineSet) {
    made = true;
    kind = lineKind;
    set = lineSet;
    pieceCount = 0;
    pool.clear();
    std::string text = "    <";
    text += ElementName(kind);
    auto end = [&](Piece& piece) {
      piece.offset = static_cast<std::uint16_t>(pool.size());
      piece.size = static_cast<std::uint16_t>(text.size());
      pool += text;
      text.clear();
    };
    for (const Written& written : OrderOf(kind)) {
      const bool given = (set & BitOf(written.attribute)) != 0;
      if (!given && written.fallback == nullptr) continue;
      text += ' ';
      text += kAttributeNames[static_cast<std::size_t>(written.attribute)];
      text += "=\"";
      if (given) {
        Piece& piece = pieces[pieceCount++];
        piece.attribute = written.attribute;
        end(piece);
      } else {
        text += written.fallback;
      }
      text += '"';
    }
    text += "></";
    text += ElementName(kind);
    text += '>';
    end(last);
    pool.append(kWordBytes, '\0');
  }
};

// Lines of a few sets of attributes take turns in a map; more sets than there are programs only
// cost their making again.
constexpr std::size_t kProgramCount = 16;

ElementLineWriter::ElementLineWriter() : programs_(std::make_unique<Program[]>(kProgramCount)) {}
ElementLineWriter::~ElementLineWriter() = default;

const ElementLineWriter::Program& ElementLineWriter::ProgramFor(ElementKind kind,
                                                                std::uint32_t set) {
  const std::uint32_t key = set ^ (static_cast<std::uint32_t>(kind) << 28);
  Program& program = programs_[(key * 0x9E3779B1u) >> 28];
  if (!program.made || program.kind != kind || program.set != set) program.Make(kind, set);
  return program;
}

std::size_t ElementLineWriter::Room(ElementKind kind, const AttributeValues& values) {
  std::size_t room = FixedRoom(kind) + kWordBytes;
  if (values.AllShort()) return room + AttributeValues::kShortBytes * kAttributeCount;
  for (std::uint32_t set = values.SetBits(); set != 0; set &= set - 1) {
    room += kMaxEscapedBytes * values.At(static_cast<Attribute>(__builtin_ctz(set))).size();
  }
  return room;
}

char* ElementLineWriter::Write(char* out, ElementKind kind, const AttributeValues& values) {
  const Program& program = ProgramFor(kind, values.SetBits());
  const char* const pool = program.pool.data();
  if (values.AllShort()) {
    // The common line, of numbers and plain names: one move a value, and no test.
    for (std::size_t k = 0; k < program.pieceCount; ++k) {
      const Program::Piece& piece = program.pieces[k];
      out = CopyWords(out, pool + piece.offset, piece.size);
      const std::string_view value = values.At(piece.attribute);
      std::memcpy(out, value.data(), AttributeValues::kShortBytes);
      out += value.size();
    }
    return CopyWords(out, pool + program.last.offset, program.last.size);
  }
  for (std::size_t k = 0; k < program.pieceCount; ++k) {
    const Program::Piece& piece = program.pieces[k];
    out = CopyWords(out, pool + piece.offset, piece.size);
    out = WriteValue(out, values, piece.attribute);
  }
  return CopyWords(out, pool + program.last.offset, program.last.size);
}

std::size_t ElementLineWriter::PlainObjectRoom(const PlainObject& object) {
  return LineRoom<kPlainObjectFormat>(object.id, object.interior, object.model, object.dimension,
                                      object.posX, object.posY, object.posZ, object.rotX,
                                      object.rotY, object.rotZ);
}

char* ElementLineWriter::WritePlainObject(char* out, const PlainObject& object) {
  return WriteLine<kPlainObjectFormat>(out, object.id, object.interior, object.model,
                                       object.dimension, object.posX, object.posY, object.posZ,
                                       object.rotX, object.rotY, object.rotZ);
}

std::size_t ElementLineWriter::PlainRemovalRoom(const PlainRemoval& removal) {
  return LineRoom<kPlainRemovalFormat>(removal.id, removal.radius, removal.model, removal.lodModel,
                                       removal.posX, removal.posY, removal.posZ);
}

char* ElementLineWriter::WritePlainRemoval(char* out, const PlainRemoval& removal) {
  return WriteLine<kPlainRemovalFormat>(out, removal.id, removal.radius, removal.model,
                                        removal.lodModel, removal.posX, removal.posY, removal.posZ);
}

std::string_view XmlCharactersOnly(std::string_view text, std::string& buffer) {
  if (!MayNeedXmlEscapes(text)) return text;
  // The bytes of a character at `i` that XML cannot hold, or 0.
  auto unfit = [&](std::size_t i) -> std::size_t {
    const auto ch = static_cast<unsigned char>(text[i]);
    if (ch < 0x20 && ch != '\t' && ch != '\n' && ch != '\r') return 1;
    return IsNonCharacterAt(text, i) ? 3 : 0;
  };
  std::size_t i = 0;
  while (i < text.size() && unfit(i) == 0) ++i;
  if (i == text.size()) return text;
  buffer.assign(text.substr(0, i));
  while (i < text.size()) {
    if (const std::size_t bytes = unfit(i)) {
      buffer += "\xEF\xBF\xBD";
      i += bytes;
    } else {
      buffer += text[i++];
    }
  }
  return buffer;
}

void AppendXmlAttributeText(std::string& out, std::string_view text) {
  const std::size_t start = out.size();
  out.resize(start + kMaxEscapedBytes * text.size());
  out.resize(static_cast<std::size_t>(WriteXmlText(out.data() + start, text) - out.data()));
}

}  // namespace zerft
