#include "editor_map.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "scan.h"

namespace zerft {

namespace {

// What a kind's line writes for an attribute that is not set: its fallback ("" for a required
// one), or null when the editor leaves it out.
constexpr const char* UnsetText(ElementKind kind, const LineAttribute& written) {
  if (written.written == Written::kWhenSet) return nullptr;
  const char* const fallback = FieldOf(kind, written.attribute)->fallback;
  return fallback == kRequired ? "" : fallback;
}

// Each kind's line as a program is made from it: the attributes in the order the editor writes
// them, each with UnsetText.
struct LineEntry {
  Attribute attribute = Attribute::kId;
  const char* unset = nullptr;
};
struct Line {
  std::array<LineEntry, kAttributeCount> entries{};
  std::size_t count = 0;
  std::span<const LineEntry> Entries() const { return {entries.data(), count}; }
};
constexpr std::array<Line, kElementKindCount> kLines = [] {
  std::array<Line, kElementKindCount> lines{};
  for (std::size_t k = 0; k < kElementKindCount; ++k) {
    const auto kind = static_cast<ElementKind>(k);
    for (const LineAttribute& written : SchemaOf(kind).line) {
      lines[k].entries[lines[k].count++] = {written.attribute, UnsetText(kind, written)};
    }
  }
  return lines;
}();

const Line& LineOf(ElementKind kind) { return kLines[static_cast<std::size_t>(kind)]; }

// The line of element kind `kKind` whose attributes `set` are given, each by a "%s", made as
// Program::Make joins a line, in pieces for JoinedFormat (empty ones at the end).
template <ElementKind kKind>
constexpr auto CommonLinePieces(std::uint32_t set) {
  constexpr std::string_view kName = ElementName(kKind);
  std::array<std::string_view, 5 + 5 * SchemaOf(kKind).line.size()> pieces{};
  std::size_t k = 0;
  pieces[k++] = "    <";
  pieces[k++] = kName;
  for (const LineAttribute& written : SchemaOf(kKind).line) {
    const bool given = (set & AttributeBit(written.attribute)) != 0;
    const char* const unset = UnsetText(kKind, written);
    if (!given && unset == nullptr) continue;
    pieces[k++] = " ";
    pieces[k++] = AttributeName(written.attribute);
    pieces[k++] = "=\"";
    pieces[k++] = given ? std::string_view("%s") : std::string_view(unset);
    pieces[k++] = "\"";
  }
  pieces[k++] = "></";
  pieces[k++] = kName;
  pieces[k++] = ">";
  while (k < pieces.size()) pieces[k++] = "";
  return pieces;
}

// The attributes of `set` in the order a line of `kind` writes them.
constexpr std::array<Attribute, kAttributeCount> InLineOrder(ElementKind kind, std::uint32_t set) {
  std::array<Attribute, kAttributeCount> order{};
  std::size_t k = 0;
  for (const LineAttribute& written : SchemaOf(kind).line) {
    if ((set & AttributeBit(written.attribute)) != 0) order[k++] = written.attribute;
  }
  while (k < order.size()) order[k++] = Attribute::kCount;
  return order;
}

// The attributes of ElementLineWriter::CommonObject: the id and what CreateDynamicObject gives up
// to its interiorid; and of CommonRemoval: the id, what RemoveBuildingForPlayer gives, and the
// LOD model of the call after it.
constexpr std::uint32_t kCommonObjectSet =
    AttributeBit(Attribute::kId) |
    AttributesGivenBy(PawnFunction::kCreateDynamicObject,
                      LeadingValues(PawnFunction::kCreateDynamicObject));
constexpr std::uint32_t kCommonRemovalSet =
    AttributeBit(Attribute::kId) |
    AttributesGivenBy(PawnFunction::kRemoveBuildingForPlayer,
                      CallOf(PawnFunction::kRemoveBuildingForPlayer).parameters.size()) |
    AttributesCarriedBy(ElementKind::kRemoveWorldObject, Carrier::kLodCall);
// `attributes` followed by kCount, as InLineOrder gives an order.
constexpr std::array<Attribute, kAttributeCount> Padded(
    std::initializer_list<Attribute> attributes) {
  std::array<Attribute, kAttributeCount> order{};
  std::size_t k = 0;
  for (Attribute attribute : attributes) order[k++] = attribute;
  while (k < order.size()) order[k++] = Attribute::kCount;
  return order;
}
// The members of CommonObject and CommonRemoval are in the order the lines write them.
static_assert(InLineOrder(ElementKind::kObject, kCommonObjectSet) ==
              Padded({Attribute::kId, Attribute::kInterior, Attribute::kModel,
                      Attribute::kDimension, Attribute::kPosX, Attribute::kPosY, Attribute::kPosZ,
                      Attribute::kRotX, Attribute::kRotY, Attribute::kRotZ}));
static_assert(InLineOrder(ElementKind::kRemoveWorldObject, kCommonRemovalSet) ==
              Padded({Attribute::kId, Attribute::kRadius, Attribute::kModel, Attribute::kLodModel,
                      Attribute::kPosX, Attribute::kPosY, Attribute::kPosZ}));
constexpr auto kCommonObjectPieces = CommonLinePieces<ElementKind::kObject>(kCommonObjectSet);
constexpr auto kCommonRemovalPieces =
    CommonLinePieces<ElementKind::kRemoveWorldObject>(kCommonRemovalSet);
constexpr auto kCommonObjectFormat = JoinedFormat<kCommonObjectPieces>();
constexpr auto kCommonRemovalFormat = JoinedFormat<kCommonRemovalPieces>();

// The most bytes of a kind's line besides its values.
std::size_t FixedRoom(ElementKind kind) {
  static const std::array<std::size_t, kElementKindCount> rooms = [] {
    std::array<std::size_t, kElementKindCount> sizes{};
    for (std::size_t k = 0; k < sizes.size(); ++k) {
      const auto each = static_cast<ElementKind>(k);
      // "    <", the name, "></", the name, ">".
      std::size_t room = 8 + 2 * ElementName(each).size();
      for (const LineEntry& entry : LineOf(each).Entries()) {
        // ` name="value"` or ` name="fallback"`.
        const std::size_t start = 3 + AttributeName(entry.attribute).size();
        const std::size_t fallback = entry.unset == nullptr ? 0 : std::strlen(entry.unset);
        room += start + std::max<std::size_t>(1, fallback + 1);
      }
      sizes[k] = room;
    }
    return sizes;
  }();
  return rooms[static_cast<std::size_t>(kind)];
}

}  // namespace

std::optional<Attribute> AttributeOf(std::string_view name) {
  // Every element of a map names these, so the names are told apart by length first.
  static const auto byLength = [] {
    std::array<std::vector<Attribute>, 16> lists;
    for (std::size_t k = 0; k < kAttributeCount; ++k) {
      lists[kAttributes[k].name.size()].push_back(static_cast<Attribute>(k));
    }
    return lists;
  }();
  if (name.size() >= byLength.size()) return std::nullopt;
  for (Attribute attribute : byLength[name.size()]) {
    if (AttributeName(attribute) == name) return attribute;
  }
  return std::nullopt;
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
  // Most values are numbers and names without markup: runs without a byte to replace go in one
  // piece.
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

}  // namespace

bool MayNeedXmlEscapes(std::string_view text) { return HasXmlSpecialByte<false>(text); }

bool IsXmlSafeAscii(std::string_view text) { return !HasXmlSpecialByte<true>(text); }

namespace {

// CopyInMoves moves this many bytes at a time, at least once.
constexpr std::size_t kMoveBytes = 32;

// The bytes CopyInMoves reads and writes to copy `size` bytes.
std::size_t MovedBytes(std::size_t size) {
  return size <= kMoveBytes ? kMoveBytes : (size + kMoveBytes - 1) / kMoveBytes * kMoveBytes;
}

// Copies `size` bytes in moves of kMoveBytes: `from` must be readable, and `out` writable, for
// MovedBytes(size) bytes. The pieces and values of a line are mostly shorter than one move, so
// that the copy seldom depends on their length. Gives the end of the bytes copied.
char* CopyInMoves(char* out, const char* from, std::size_t size) {
  std::size_t k = 0;
  do {
    std::memcpy(out + k, from + k, kMoveBytes);
    k += kMoveBytes;
  } while (k < size);
  return out + size;
}

char* WriteValue(char* out, const AttributeValues& values, Attribute attribute) {
  const std::string_view value = values.At(attribute);
  if (!values.IsXmlSafe(attribute) && MayNeedXmlEscapes(value)) return WriteXmlText(out, value);
  if (values.Readable(value, MovedBytes(value.size()))) {
    return CopyInMoves(out, value.data(), value.size());
  }
  if (!value.empty()) std::memcpy(out, value.data(), value.size());
  return out + value.size();
}

}  // namespace

// A kind's line for one set of attributes: the texts between the values, each followed by the
// attribute whose value comes next, and the text after the last value. The texts lie in `pool`,
// which ends in kMoveBytes of padding, for CopyInMoves.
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
    for (const LineEntry& entry : LineOf(kind).Entries()) {
      const bool given = (set & AttributeBit(entry.attribute)) != 0;
      if (!given && entry.unset == nullptr) continue;
      text += ' ';
      text += AttributeName(entry.attribute);
      text += "=\"";
      if (given) {
        Piece& piece = pieces[pieceCount++];
        piece.attribute = entry.attribute;
        end(piece);
      } else {
        text += entry.unset;
      }
      text += '"';
    }
    text += "></";
    text += ElementName(kind);
    text += '>';
    end(last);
    pool.append(kMoveBytes, '\0');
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

std::size_t ElementLineWriter::Room(ElementKind kind, const AttributeValues& values,
                                    std::span<const OtherAttribute> others) {
  std::size_t room = FixedRoom(kind) + kMoveBytes;
  for (const OtherAttribute& other : others) {
    // ` name="value"`
    room += 4 + other.name.size() + kMaxEscapedBytes * other.value.size();
  }
  if (values.AllShort()) return room + AttributeValues::kShortBytes * kAttributeCount;
  for (std::uint32_t set = values.SetBits(); set != 0; set &= set - 1) {
    room += kMaxEscapedBytes * values.At(static_cast<Attribute>(__builtin_ctz(set))).size();
  }
  return room;
}

char* ElementLineWriter::Write(char* out, ElementKind kind, const AttributeValues& values,
                               std::span<const OtherAttribute> others) {
  const Program& program = ProgramFor(kind, values.SetBits());
  const char* const pool = program.pool.data();
  if (!others.empty()) {
    for (std::size_t k = 0; k < program.pieceCount; ++k) {
      const Program::Piece& piece = program.pieces[k];
      out = CopyInMoves(out, pool + piece.offset, piece.size);
      out = WriteValue(out, values, piece.attribute);
    }
    // The others go before "></name>", which ends the last piece.
    const std::size_t tail = 4 + ElementName(kind).size();
    out = CopyInMoves(out, pool + program.last.offset, program.last.size - tail);
    for (const OtherAttribute& other : others) {
      *out++ = ' ';
      std::memcpy(out, other.name.data(), other.name.size());
      out += other.name.size();
      *out++ = '=';
      *out++ = '"';
      out = WriteXmlText(out, other.value);
      *out++ = '"';
    }
    return CopyInMoves(out, pool + program.last.offset + program.last.size - tail, tail);
  }
  if (values.AllShort()) {
    // The common line, of numbers and names without markup: one move a value, and no test.
    for (std::size_t k = 0; k < program.pieceCount; ++k) {
      const Program::Piece& piece = program.pieces[k];
      out = CopyInMoves(out, pool + piece.offset, piece.size);
      const std::string_view value = values.At(piece.attribute);
      std::memcpy(out, value.data(), AttributeValues::kShortBytes);
      out += value.size();
    }
    return CopyInMoves(out, pool + program.last.offset, program.last.size);
  }
  for (std::size_t k = 0; k < program.pieceCount; ++k) {
    const Program::Piece& piece = program.pieces[k];
    out = CopyInMoves(out, pool + piece.offset, piece.size);
    out = WriteValue(out, values, piece.attribute);
  }
  return CopyInMoves(out, pool + program.last.offset, program.last.size);
}

std::size_t ElementLineWriter::CommonObjectRoom(const CommonObject& object) {
  return LineRoom<kCommonObjectFormat>(object.id, object.interior, object.model, object.dimension,
                                       object.posX, object.posY, object.posZ, object.rotX,
                                       object.rotY, object.rotZ);
}

char* ElementLineWriter::WriteCommonObject(char* out, const CommonObject& object) {
  return WriteLine<kCommonObjectFormat>(out, object.id, object.interior, object.model,
                                        object.dimension, object.posX, object.posY, object.posZ,
                                        object.rotX, object.rotY, object.rotZ);
}

std::size_t ElementLineWriter::CommonRemovalRoom(const CommonRemoval& removal) {
  return LineRoom<kCommonRemovalFormat>(removal.id, removal.radius, removal.model, removal.lodModel,
                                        removal.posX, removal.posY, removal.posZ);
}

char* ElementLineWriter::WriteCommonRemoval(char* out, const CommonRemoval& removal) {
  return WriteLine<kCommonRemovalFormat>(out, removal.id, removal.radius, removal.model,
                                         removal.lodModel, removal.posX, removal.posY,
                                         removal.posZ);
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
