#include "pawn_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "blanks.h"
#include "number_text.h"
#include "scan.h"
#include "simd.h"

namespace zerft {

namespace {

constexpr std::array<std::string_view, kPawnFunctionCount> kFunctionNames = {
    "CreateObject",    "CreateDynamicObject", "CreateDynamicObjectEx", "RemoveBuildingForPlayer",
    "CreateVehicle",   "AddStaticVehicle",    "AddStaticVehicleEx",    "CreatePickup",
    "AddStaticPickup", "CreateDynamicPickup", "CreateActor",           "CreateDynamicActor",
    "AddPlayerClass",  "AddPlayerClassEx",
};

// The functions of a name, found by its length: the numbers (index + 1) of the few names of that
// length, 0 after the last, in the order of kFunctionNames, so that the object calls, which
// scripts hold most, are tried first.
constexpr std::size_t kShortestFunctionName = 11;
constexpr std::size_t kLongestFunctionName = 24;
constexpr std::size_t kMostNamesOfALength = 4;
constexpr auto kFunctionsByLength = [] {
  std::array<std::array<std::uint8_t, kMostNamesOfALength>, kLongestFunctionName + 1> byLength{};
  for (std::size_t k = 0; k < kFunctionNames.size(); ++k) {
    const std::size_t length = kFunctionNames[k].size();
    if (length < kShortestFunctionName || length > kLongestFunctionName) throw "a name's length";
    std::size_t slot = 0;
    while (byLength[length][slot] != 0) {
      if (++slot == kMostNamesOfALength) throw "too many names of one length";
    }
    byLength[length][slot] = static_cast<std::uint8_t>(k + 1);
  }
  return byLength;
}();
static_assert(kShortestFunctionName >= 8, "SameShortBytes compares 8 to 24 bytes");

inline std::optional<PawnFunction> FunctionOf(std::string_view name) {
  if (name.size() < kShortestFunctionName || name.size() > kLongestFunctionName) {
    return std::nullopt;
  }
  for (const std::uint8_t number : kFunctionsByLength[name.size()]) {
    if (number == 0) break;
    if (simd::SameShortBytes(name.data(), kFunctionNames[number - 1].data(), name.size())) {
      return static_cast<PawnFunction>(number - 1);
    }
  }
  return std::nullopt;
}

// The words before a name that make it a declaration rather than a call.
constexpr std::array<std::string_view, 5> kDeclarationWords = {"native", "forward", "stock",
                                                               "public", "static"};

// The words that are followed by parentheses without being calls.
constexpr std::array<std::string_view, 12> kKeywords = {
    "if",    "while",   "for",   "switch", "return", "sizeof",
    "tagof", "defined", "state", "assert", "sleep",  "exit",
};

constexpr std::size_t kLongestKeyword = 7;

constexpr std::size_t kMaxDepth = 256;

// The bytes at which the reader stops; every other byte is passed over.
enum ByteClass : std::uint8_t {
  kPassed,
  kNewline,
  kSlash,
  kQuote,
  kApostrophe,
  kBackslash,
  kOpenParen,
  kCloseParen,
  kOpenBracket,
  kCloseBracket,
  kOpenBrace,
  kCloseBrace,
  kComma,
};

constexpr std::array<ByteClass, 256> MakeClasses() {
  std::array<ByteClass, 256> classes{};
  classes['\n'] = kNewline;
  classes['/'] = kSlash;
  classes['"'] = kQuote;
  classes['\''] = kApostrophe;
  classes['\\'] = kBackslash;
  classes['('] = kOpenParen;
  classes[')'] = kCloseParen;
  classes['['] = kOpenBracket;
  classes[']'] = kCloseBracket;
  classes['{'] = kOpenBrace;
  classes['}'] = kCloseBrace;
  classes[','] = kComma;
  return classes;
}
constexpr std::array<ByteClass, 256> kClasses = MakeClasses();

// Passes the digits from `p` to `end`, eight a step where the text can be read that far; false
// when there is none. Inline: a call of it would cost as much as the digits of most literals.
[[gnu::always_inline]] inline bool PassDigits(const char*& p, const char* end,
                                              const char* readable) {
  const char* const start = p;
  while (readable - p >= 8) {
    const int count = simd::LeadingDigitCount(simd::LoadWord(p));
    p = std::min(p + count, end);
    if (count < 8 || p == end) return p != start;
  }
  while (p != end && *p >= '0' && *p <= '9') ++p;
  return p != start;
}

// The classes of the reader's bytes, sixteen at once (simd.h), bit k for byte k.
using simd::Bytes16;
using simd::Equal;
using simd::InRange;
using simd::Mask;
using simd::Or;

// Letters: or-ing 0x20 turns "A" .. "Z" into "a" .. "z" and moves no other byte there.
Bytes16 Letters(Bytes16 bytes) { return InRange(Or(bytes, Bytes16::Splat(0x20)), 'a', 'z'); }
// What an identifier holds besides letters and digits.
Bytes16 NameMarks(Bytes16 bytes) { return Or(Equal(bytes, '_'), Equal(bytes, '@')); }

// The bytes at which the reader stops (those of ByteClass but kPassed).
std::uint32_t StopMask16(const char* block) {
  const Bytes16 bytes = Bytes16::Load(block);
  const Bytes16 quotes = Or(Equal(bytes, '"'), Equal(bytes, '\''));
  const Bytes16 lines = Or(Equal(bytes, '\n'), Equal(bytes, '/'));
  const Bytes16 parens = Or(Equal(bytes, '('), Equal(bytes, ')'));
  // "[", "\" and "]" are one range, 0x5B to 0x5D.
  const Bytes16 squares = Or(InRange(bytes, '[', ']'), Equal(bytes, ','));
  const Bytes16 braces = Or(Equal(bytes, '{'), Equal(bytes, '}'));
  return Mask(Or(Or(Or(quotes, lines), Or(parens, squares)), braces));
}

// The bytes of identifiers: letters, digits, "_" and "@".
std::uint32_t IdentifierMask16(const char* block) {
  const Bytes16 bytes = Bytes16::Load(block);
  return Mask(Or(Letters(bytes), Or(InRange(bytes, '0', '9'), NameMarks(bytes))));
}

std::uint32_t LineBreakMask16(const char* block) {
  const Bytes16 bytes = Bytes16::Load(block);
  return Mask(Or(Equal(bytes, '\r'), Equal(bytes, '\n')));
}

// The bytes that may stand between the parentheses of a word call, and its commas.
struct WordCallMasks {
  std::uint32_t allowed;  // the bytes of words (letters, digits, "_", "@", ".", "+", "-"),
                          // blanks and commas
  std::uint32_t commas;
};

WordCallMasks WordCallMasks16(const char* block) {
  const Bytes16 bytes = Bytes16::Load(block);
  // "+", ",", "-", "." and the digits are one range, 0x2B to 0x39, but for "/".
  const Bytes16 signsAndDigits = simd::Except(InRange(bytes, '+', '9'), Equal(bytes, '/'));
  const Bytes16 blanks = Or(Equal(bytes, ' '), Equal(bytes, '\t'));
  return {Mask(Or(Or(Letters(bytes), signsAndDigits), Or(blanks, NameMarks(bytes)))),
          Mask(Equal(bytes, ','))};
}

// The kinds of bytes that FindFrom looks for: Holds tells of one byte, Mask16 of sixteen at once.
struct Stops {  // those at which the reader stops
  static bool Holds(unsigned char ch) { return kClasses[ch] != kPassed; }
  static std::uint32_t Mask16(const char* block) { return StopMask16(block); }
};
struct LineBreaks {  // CR and LF
  static bool Holds(unsigned char ch) { return ch == '\r' || ch == '\n'; }
  static std::uint32_t Mask16(const char* block) { return LineBreakMask16(block); }
};
// Those that end the XML-safe ASCII run of a comment: the bytes XML escapes, the control characters
// (CR and LF among them) and every byte from 0x80 on.
struct CommentStops {
  static bool Holds(unsigned char ch) { return IsXmlSpecialByte<true>(ch); }
  static std::uint32_t Mask16(const char* block) { return XmlSpecialMask16<true>(block); }
};

// The first place from `at` on in `text` that holds a byte of `Bytes`, or the end of the text.
template <typename Bytes>
std::size_t FindFrom(std::string_view text, std::size_t at) {
  const std::size_t size = text.size();
  for (; size - at >= 16; at += 16) {
    if (const std::uint32_t found = Bytes::Mask16(text.data() + at)) {
      return at + static_cast<std::size_t>(std::countr_zero(found));
    }
  }
  while (at < size && !Bytes::Holds(static_cast<unsigned char>(text[at]))) ++at;
  return at;
}

// Whether `word` is a Pawn integer literal, a number literal, or neither (as IsPawnIntegerLiteral
// and IsPawnNumberLiteral tell), and whether a literal may be too large for a map (more than nine
// digits before its point, or an exponent). Reads the text up to `readable` where that is
// quicker. Notes the answer in the call's bits for argument `index`.
void NoteWord(std::string_view word, const char* readable, std::size_t index, PawnCall& call) {
  const char* p = word.data();
  const char* const end = p + word.size();
  const std::uint64_t bit = std::uint64_t{1} << index;
  if (p != end && *p == '-') ++p;
  const char* const digits = p;
  if (!PassDigits(p, end, readable)) return;
  if (p - digits > 9) call.largeArguments |= bit;
  if (p == end) {
    call.integerArguments |= bit;
    call.numberArguments |= bit;
    return;
  }
  if (*p == '.' && (++p, !PassDigits(p, end, readable))) return;
  if (p != end && (*p == 'e' || *p == 'E')) {
    call.largeArguments |= bit;
    ++p;
    if (p != end && (*p == '-' || *p == '+')) ++p;
    if (!PassDigits(p, end, readable)) return;
  }
  if (p == end) call.numberArguments |= bit;
}

constexpr std::array<bool, 256> kIdentifierBytes = [] {
  std::array<bool, 256> identifier{};
  for (int ch = 0; ch < 256; ++ch) {
    identifier[ch] = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                     (ch >= '0' && ch <= '9') || ch == '_' || ch == '@';
  }
  return identifier;
}();

bool IsIdentifierByte(char ch) { return kIdentifierBytes[static_cast<unsigned char>(ch)]; }

template <std::size_t N>
bool IsOneOf(std::string_view word, const std::array<std::string_view, N>& words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

enum class Bracket : std::uint8_t { kParen, kSquare, kBrace };
enum class Role : std::uint8_t { kNoCall, kKnown, kOther };

struct Frame {
  Bracket bracket = Bracket::kParen;
  Role role = Role::kNoCall;
  PawnFunction function = PawnFunction::kCreateObject;
  bool firstArgumentDone = false;  // kOther: the first argument has been handed on
  std::int64_t line = 0;
  std::size_t argumentStart = 0;  // where the current argument starts
  std::size_t argumentBase = 0;   // kKnown: the index of its first argument in arguments_
  std::string_view name;
  std::string_view target;
};

class PawnScanner {
 public:
  PawnScanner(std::string_view text, PawnHandler& handler, PawnCallReadings readings)
      : text_(text), handler_(handler), readings_(readings) {}
  void Scan();

 private:
  char At(std::size_t k) const { return k < text_.size() ? text_[k] : '\0'; }

  std::size_t SkipLineStart(std::size_t at);
  std::size_t SkipDirective(std::size_t at);
  std::size_t SkipBlockComment(std::size_t at);
  std::size_t SkipLineComment(std::size_t at) const;
  std::size_t SkipString(std::size_t at, bool raw);
  std::size_t SkipCharacter(std::size_t at);
  void CountLines(std::size_t from, std::size_t to);

  std::size_t NextStop(std::size_t at) const;
  std::size_t NameStart(std::size_t nameEnd) const;
  std::size_t LineBreakFrom(std::size_t at) const;
  std::size_t OpenParen(std::size_t at);
  std::string_view Argument(std::size_t start, std::size_t end, std::size_t index,
                            PawnCall& call) const;
  // Out of line, so that the reading with names costs the common one no registers.
  template <bool kNames = false>
  [[gnu::noinline]] std::size_t ReadNumberCall(PawnFunction function, std::string_view target,
                                               std::size_t at);
  std::size_t ReadLineCall(std::size_t name);
  [[gnu::always_inline]] std::size_t ReadCallAtOnce(PawnFunction function, std::string_view target,
                                                    std::size_t at);
  std::size_t ReadWordCall(PawnFunction function, std::string_view target, std::size_t at);
  void Open(Bracket bracket, Role role, std::size_t at);
  void Close(Bracket bracket, std::size_t at);
  void Comma(std::size_t at);
  void EndFrame(Frame& frame, std::size_t at, bool closed);
  std::size_t TryRow(std::size_t at);
  std::string_view TargetBefore(std::size_t nameStart) const;
  bool IsDeclaration(std::size_t nameStart) const;
  // Also tells commentXmlSafe_ of the comment it gives.
  std::optional<std::string_view> CommentAfter(std::size_t at, char separator,
                                               std::size_t* next = nullptr);
  // Whether the byte at `k` lies in the line comment or preprocessor line passed last: a word
  // there makes no call a declaration and gives it no target.
  bool InSkippedLine(std::size_t k) const { return k >= skippedStart_ && k < skippedEnd_; }

  std::string_view text_;
  PawnHandler& handler_;
  PawnCallReadings readings_;
  std::int64_t line_ = 1;
  std::vector<Frame> frames_;
  std::size_t unrecorded_ = 0;    // brackets opened beyond kMaxDepth, not on frames_
  std::size_t openCalls_ = 0;     // parenthesis frames on frames_: rows are read only outside them
  std::size_t skippedStart_ = 0;  // the line comment or preprocessor line passed last
  std::size_t skippedEnd_ = 0;
  bool commentXmlSafe_ = false;  // of the comment that CommentAfter gave last
  std::vector<std::string_view> arguments_;
  std::array<std::string_view, 64> words_;  // the arguments of a call read as words
  PawnCall numberCall_;                     // the call that ReadNumberCall read last
};

void PawnScanner::CountLines(std::size_t from, std::size_t to) {
  line_ += std::count(text_.begin() + static_cast<std::ptrdiff_t>(from),
                      text_.begin() + static_cast<std::ptrdiff_t>(to), '\n');
}

// At the start of a line: passes its blanks, and a preprocessor line when one starts here.
std::size_t PawnScanner::SkipLineStart(std::size_t at) {
  std::size_t k = at;
  while (k < text_.size() && IsSpaceOrTab(text_[k])) ++k;
  if (At(k) != '#') return k;
  skippedStart_ = k;
  skippedEnd_ = SkipDirective(k);
  return skippedEnd_;
}

// From a "#" to the line end that ends the directive (not passed), over "\" continuations and
// the comments and strings inside it.
std::size_t PawnScanner::SkipDirective(std::size_t at) {
  while (at < text_.size()) {
    const char ch = text_[at];
    if (ch == '\n') return at;
    if (ch == '\\' && At(at + 1) == '\n') {
      ++line_;
      at += 2;
    } else if (ch == '\\' && At(at + 1) == '\r' && At(at + 2) == '\n') {
      ++line_;
      at += 3;
    } else if (ch == '/' && At(at + 1) == '*') {
      at = SkipBlockComment(at);
    } else if (ch == '/' && At(at + 1) == '/') {
      return SkipLineComment(at);
    } else if (ch == '"') {
      at = SkipString(at, false);
    } else {
      ++at;
    }
  }
  return at;
}

std::size_t PawnScanner::SkipBlockComment(std::size_t at) {
  const std::size_t end = text_.find("*/", at + 2);
  const std::size_t after = end == std::string_view::npos ? text_.size() : end + 2;
  CountLines(at, after);
  return after;
}

std::size_t PawnScanner::SkipLineComment(std::size_t at) const {
  const void* end = std::memchr(text_.data() + at, '\n', text_.size() - at);
  return end ? static_cast<std::size_t>(static_cast<const char*>(end) - text_.data())
             : text_.size();
}

// From an opening double quote past the closing one; a string left open ends at its line end.
std::size_t PawnScanner::SkipString(std::size_t at, bool raw) {
  for (std::size_t k = at + 1; k < text_.size(); ++k) {
    const char ch = text_[k];
    if (ch == '"') return k + 1;
    if (ch == '\n') return k;
    if (ch == '\\' && !raw) {
      // An escape; a "\" at the line end continues the string on the next line.
      if (At(k + 1) == '\r' && At(k + 2) == '\n') ++k;
      if (At(k + 1) == '\n') ++line_;
      ++k;
    }
  }
  return text_.size();
}

std::size_t PawnScanner::SkipCharacter(std::size_t at) {
  for (std::size_t k = at + 1; k < text_.size(); ++k) {
    const char ch = text_[k];
    if (ch == '\'') return k + 1;
    if (ch == '\n') return k;
    if (ch == '\\' && At(k + 1) != '\n') ++k;
  }
  return text_.size();
}

void PawnScanner::Scan() {
  std::size_t at = SkipLineStart(0);
  const std::size_t size = text_.size();
  const auto* bytes = reinterpret_cast<const unsigned char*>(text_.data());
  while (at < size) {
    at = NextStop(at);
    if (at == size) break;
    switch (kClasses[bytes[at]]) {
      case kNewline:
        ++line_;
        // The bytes some lines ahead are asked for now: the reading waits less on memory than
        // it does on the processor's own prefetching alone (8 % on a long script here).
        __builtin_prefetch(text_.data() + std::min(at + 2048, size - 1));
        handler_.OnProgress(static_cast<std::int64_t>(at));
        at = SkipLineStart(at + 1);
        if (const std::size_t end = ReadLineCall(at)) at = end;
        break;
      case kSlash:
        if (At(at + 1) == '/') {
          skippedStart_ = at;
          at = skippedEnd_ = SkipLineComment(at);
        } else if (At(at + 1) == '*') {
          at = SkipBlockComment(at);
        } else {
          ++at;
        }
        break;
      case kQuote:
        at = SkipString(at, false);
        break;
      case kBackslash:
        // A raw string is a string with "\" before it.
        at = At(at + 1) == '"' ? SkipString(at + 1, true) : at + 1;
        break;
      case kApostrophe:
        at = SkipCharacter(at);
        break;
      case kOpenParen:
        at = OpenParen(at);
        break;
      case kCloseParen:
        Close(Bracket::kParen, at);
        ++at;
        break;
      case kOpenBracket:
        Open(Bracket::kSquare, Role::kNoCall, at);
        ++at;
        break;
      case kCloseBracket:
        Close(Bracket::kSquare, at);
        ++at;
        break;
      case kOpenBrace:
        if (openCalls_ == 0) {
          if (const std::size_t end = TryRow(at)) {
            at = end;
            break;
          }
        }
        Open(Bracket::kBrace, Role::kNoCall, at);
        ++at;
        break;
      case kCloseBrace:
        Close(Bracket::kBrace, at);
        ++at;
        break;
      case kComma:
        Comma(at);
        ++at;
        break;
      case kPassed:
        break;
    }
  }
  // Calls still open at the end were never closed.
  while (!frames_.empty()) {
    EndFrame(frames_.back(), size, false);
    frames_.pop_back();
  }
  handler_.OnProgress(static_cast<std::int64_t>(size));
}

// The first byte from `at` on at which the reader stops, or the end of the text.
std::size_t PawnScanner::NextStop(std::size_t at) const { return FindFrom<Stops>(text_, at); }

// Where the identifier that ends at `nameEnd` starts.
std::size_t PawnScanner::NameStart(std::size_t nameEnd) const {
  std::size_t k = nameEnd;
  for (; k >= 16; k -= 16) {
    if (const std::uint32_t others = ~IdentifierMask16(text_.data() + k - 16) & 0xFFFF) {
      return k - 16 + static_cast<std::size_t>(32 - std::countl_zero(others));
    }
  }
  while (k > 0 && IsIdentifierByte(text_[k - 1])) --k;
  return k;
}

// The first CR or LF from `at` on, or the end of the text.
std::size_t PawnScanner::LineBreakFrom(std::size_t at) const {
  return FindFrom<LineBreaks>(text_, at);
}

// At a "(": opens a frame for it, or reads a whole call at once. Gives where to go on.
std::size_t PawnScanner::OpenParen(std::size_t at) {
  std::size_t nameEnd = at;
  while (nameEnd > 0 && IsSpaceOrTab(text_[nameEnd - 1])) --nameEnd;
  const std::size_t nameStart = NameStart(nameEnd);
  const std::string_view name = text_.substr(nameStart, nameEnd - nameStart);
  // A function's name is no keyword.
  const std::optional<PawnFunction> known = FunctionOf(name);
  if (name.empty() || (name[0] >= '0' && name[0] <= '9') ||
      (!known && name.size() <= kLongestKeyword && IsOneOf(name, kKeywords)) ||
      IsDeclaration(nameStart)) {
    Open(Bracket::kParen, Role::kNoCall, at);
    return at + 1;
  }
  if (!known) {
    Open(Bracket::kParen, Role::kOther, at);
    if (!frames_.empty() && unrecorded_ == 0) frames_.back().name = name;
    return at + 1;
  }
  const PawnFunction function = *known;
  const std::string_view target = TargetBefore(nameStart);
  if (unrecorded_ == 0) {
    if (const std::size_t end = ReadCallAtOnce(function, target, at)) return end;
  }
  Open(Bracket::kParen, Role::kKnown, at);
  if (unrecorded_ != 0) return at + 1;
  Frame& frame = frames_.back();
  frame.function = function;
  frame.name = name;
  frame.target = target;
  return at + 1;
}

// After a line's blanks, at `name`: a call that the line starts with, its name right before its
// "(", read at once by ReadCallAtOnce when the byte before the line's blanks ends a statement or a
// block, or lies in a comment, so that no declaration word or assignment can stand before the
// name. Gives where reading goes on, or 0 when the line is read the common way.
std::size_t PawnScanner::ReadLineCall(std::size_t name) {
  if (unrecorded_ != 0 || text_.size() - name < 32) return 0;
  const std::uint32_t others =
      ~(IdentifierMask16(text_.data() + name) | IdentifierMask16(text_.data() + name + 16) << 16);
  if (others == 0) return 0;
  const auto length = static_cast<std::size_t>(std::countr_zero(others));
  if (text_[name + length] != '(') return 0;
  const std::optional<PawnFunction> function = FunctionOf(text_.substr(name, length));
  if (!function) return 0;
  std::size_t before = name;
  while (before > 0 && IsWhiteSpace(text_[before - 1])) --before;
  if (before > 0 && !InSkippedLine(before - 1)) {
    const char last = text_[before - 1];
    if (last != ';' && last != ')' && last != '}' && last != '{') return 0;
  }
  return ReadCallAtOnce(*function, {}, name + length);
}

// The classes of the bytes of a call from the one after its "(", bit k for byte k, sixteen bits a
// block: digits, points, "-", commas, blanks and the other bytes of names (letters, "_", "@").
template <std::size_t kBlocks>
struct CallBlocks {
  // Four blocks a word, added as whole words: a word loaded after narrower stores to it would
  // wait for them to reach the cache.
  using Bits = std::array<std::uint64_t, kBlocks / 4>;
  Bits digits{}, points{}, minus{}, commas{}, blanks{}, names{};

  static void Add(Bits& bits, std::size_t block, std::uint32_t blockBits) {
    bits[block / 4] |= std::uint64_t{blockBits} << (16 * (block % 4));
  }
};

// Splits the arguments of a call of plain decimal literals (-?D+(.D+)?, none with ten digits in a
// row, each after its comma and at most one blank) and, with kNames, names (a letter, "_" or "@",
// then those and digits) whose ")" is at `close`, from the classes of its bytes in masks of
// `Mask`'s width. Every argument is checked at once. Fills `words` with the arguments and gives
// their number, the bits of the literals in `numbers` and of those without a point in `integers`,
// or false for any other call.
template <bool kNames, typename Mask, std::size_t kBlocks>
bool SplitNumberArguments(const CallBlocks<kBlocks>& blocks, std::size_t close, const char* p,
                          std::array<std::string_view, 64>& words, std::size_t& count,
                          std::uint64_t& numbers, std::uint64_t& integers) {
  static_assert(sizeof(Mask) * 8 <= 16 * kBlocks);
  const Mask inside = (Mask{1} << close) - 1;
  auto load = [&](const typename CallBlocks<kBlocks>::Bits& bits) {
    Mask mask = bits[0];
    if constexpr (sizeof(Mask) > 8) mask |= Mask{bits[1]} << 64;
    return mask & inside;
  };
  const Mask digits = load(blocks.digits);
  const Mask points = load(blocks.points);
  const Mask minus = load(blocks.minus);
  const Mask commas = load(blocks.commas);
  const Mask blanks = load(blocks.blanks);
  const Mask ends = commas | (Mask{1} << close);
  const Mask starts = (((commas << 1) | 1) & ~blanks) | (blanks << 1);
  // A name runs from its start to its end: the carry of its start runs through the bytes inside
  // the argument and stops at the end, which it reaches.
  Mask nameStarts = 0;
  Mask nameEnds = 0;
  if constexpr (kNames) {
    const Mask interior = inside & ~commas;
    const Mask names = load(blocks.names);
    nameStarts = starts & names;
    const Mask nameBytes = interior & ~(interior + nameStarts);
    nameEnds = (interior + nameStarts) & ends;
    // Names hold name bytes and digits only, and name bytes stand in names only.
    if (((nameBytes & (points | minus | blanks)) | (names & ~nameBytes)) != 0) return false;
  }
  const Mask pairs = digits & (digits >> 1);  // a digit that a digit follows
  const Mask fours = pairs & (pairs >> 2);
  const Mask eights = fours & (fours >> 4);
  // A blank not after a comma; an argument that starts with no word byte (an empty one, a blank
  // more); a "-" inside a word or before no digit; a "." without a digit on both sides; two "."
  // in a row of digits and points (the carry of a point runs through the digits after it and
  // meets the next point); ten digits in a row.
  if (((blanks & ~(commas << 1)) | (starts & ~(digits | points | minus | nameStarts)) |
       (minus & ~starts) | ((minus << 1) & ~digits) | (points & ~(digits << 1)) |
       ((points << 1) & ~digits) | ((digits + (points << 1)) & points) | (eights & (pairs >> 8))) !=
      0) {
    return false;
  }
  // With one point at most in an argument, the carry of each point runs to its argument's end.
  const Mask numberEnds = ends & ~nameEnds;
  const Mask integerEnds = numberEnds & ~(((inside & ~ends) + points) & ends);
  count = 0;
  numbers = 0;
  integers = 0;
  std::size_t start = 0;
  for (unsigned half = 0; half < sizeof(Mask) / 8; ++half) {
    std::uint64_t rest = static_cast<std::uint64_t>(ends >> (64 * half));
    const auto number = static_cast<std::uint64_t>(numberEnds >> (64 * half));
    const auto integer = static_cast<std::uint64_t>(integerEnds >> (64 * half));
    for (; rest != 0; rest &= rest - 1) {
      const auto bit = static_cast<std::size_t>(std::countr_zero(rest));
      const std::size_t end = 64 * half + bit;
      const std::size_t first = start + static_cast<std::size_t>(p[start] == ' ');
      if constexpr (kNames) numbers |= ((number >> bit) & 1) << count;
      integers |= ((integer >> bit) & 1) << count;
      words[count] = std::string_view(p + first, end - first);
      ++count;
      start = end + 1;
    }
  }
  if constexpr (!kNames)
    numbers = count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
  return true;
}

// The commonest call of all, read at once: its arguments are plain decimal literals (and, with
// kNames, names), as SplitNumberArguments takes them, ")" at most 127 bytes on. The bytes are
// classified sixteen a step; most calls end within 64 bytes, whose masks are words. Gives the
// position where reading goes on, or 0 for any other call.
template <bool kNames>
std::size_t PawnScanner::ReadNumberCall(PawnFunction function, std::string_view target,
                                        std::size_t at) {
  constexpr std::size_t kBlocks = 8;
  const std::size_t from = at + 1;
  if (text_.size() - from < 16 * kBlocks) return 0;
  const char* const p = text_.data() + from;
  CallBlocks<kBlocks> blocks;
  std::size_t block = 0;
  std::uint32_t others = 0;
  // Block by block, each step written out, so that the bits stay in registers; true at the block
  // that holds a byte of no class.
  auto step = [&]<std::size_t kBlock>() {
    const Bytes16 bytes = Bytes16::Load(p + 16 * kBlock);
    const Bytes16 digit = InRange(bytes, '0', '9');
    const Bytes16 point = Equal(bytes, '.');
    const Bytes16 minus = Equal(bytes, '-');
    const Bytes16 comma = Equal(bytes, ',');
    const Bytes16 blank = Equal(bytes, ' ');
    CallBlocks<kBlocks>::Add(blocks.digits, kBlock, Mask(digit));
    CallBlocks<kBlocks>::Add(blocks.points, kBlock, Mask(point));
    CallBlocks<kBlocks>::Add(blocks.minus, kBlock, Mask(minus));
    CallBlocks<kBlocks>::Add(blocks.commas, kBlock, Mask(comma));
    CallBlocks<kBlocks>::Add(blocks.blanks, kBlock, Mask(blank));
    Bytes16 known = Or(Or(Or(digit, point), Or(minus, comma)), blank);
    if constexpr (kNames) {
      const Bytes16 name = Or(Letters(bytes), NameMarks(bytes));
      CallBlocks<kBlocks>::Add(blocks.names, kBlock, Mask(name));
      known = Or(known, name);
    }
    others = ~Mask(known) & 0xFFFF;
    block = kBlock;
    return others != 0;
  };
  auto steps = [&]<std::size_t... kBlock>(std::index_sequence<kBlock...>) {
    return (step.template operator()<kBlock>() || ...);
  };
  if (!steps(std::make_index_sequence<kBlocks>{})) return 0;
  const std::size_t close = 16 * block + static_cast<std::size_t>(std::countr_zero(others));
  if (p[close] != ')') return 0;
  std::size_t count = 0;
  std::uint64_t numbers = 0;
  std::uint64_t integers = 0;
  if (!(close < 64 ? SplitNumberArguments<kNames, std::uint64_t>(blocks, close, p, words_, count,
                                                                 numbers, integers)
                   : SplitNumberArguments<kNames, unsigned __int128>(blocks, close, p, words_,
                                                                     count, numbers, integers))) {
    return 0;
  }
  // The scanner's own call is set member by member: a call made new for each would be zeroed
  // as a whole first.
  std::size_t next = from + close + 1;
  PawnCall& call = numberCall_;
  call.function = function;
  call.line = line_;
  call.arguments = std::span<const std::string_view>(words_.data(), count);
  call.closed = true;
  call.words = true;
  call.integerArguments = integers;
  call.numberArguments = numbers;
  call.largeArguments = 0;
  call.target = target;
  call.comment = CommentAfter(next, ';', &next);
  call.commentXmlSafe = commentXmlSafe_;
  handler_.OnCall(call);
  return next;
}

// A call whose arguments are words on one line, read at once: by the number call's masks, of
// number literals alone or with names, else by ReadWordCall. Gives where reading goes on, or 0
// for any other call, which is then read the general way, by its frame.
inline std::size_t PawnScanner::ReadCallAtOnce(PawnFunction function, std::string_view target,
                                               std::size_t at) {
  if (readings_.numbers) {
    if (const std::size_t end = ReadNumberCall<false>(function, target, at)) return end;
  }
  if (readings_.numbersAndNames) {
    if (const std::size_t end = ReadNumberCall<true>(function, target, at)) return end;
  }
  return readings_.words ? ReadWordCall(function, target, at) : 0;
}

// A call whose arguments are words (number literals, names) and blanks on one line, at most 64
// of them, read at once without a frame: the position where reading goes on (after its ")" and
// the comment that follows), or 0 for any other call. Sixteen bytes a step are classified, the
// last ones from a copy that blanks out what lies beyond the text; each argument is then read
// by Argument.
std::size_t PawnScanner::ReadWordCall(PawnFunction function, std::string_view target,
                                      std::size_t at) {
  const std::size_t size = text_.size();
  std::size_t count = 0;
  std::size_t start = at + 1;  // of the argument being read
  std::size_t close = 0;
  PawnCall call;
  for (std::size_t block = at + 1;; block += 16) {
    if (block >= size) return 0;
    const char* bytes = text_.data() + block;
    std::array<char, 16> last;
    if (size - block < 16) {
      // A line break stops the call as the end of the text does.
      last.fill('\n');
      std::memcpy(last.data(), bytes, size - block);
      bytes = last.data();
    }
    const WordCallMasks masks = WordCallMasks16(bytes);
    const std::uint32_t stops = ~masks.allowed & 0xFFFF;
    const std::uint32_t firstStop = stops & (0u - stops);
    if (stops != 0) {
      close = block + static_cast<std::size_t>(std::countr_zero(stops));
      if (close >= size || text_[close] != ')') return 0;
    }
    // The arguments that end in this block: at its commas before the first stop, and at the ")".
    for (std::uint32_t ends = (masks.commas & (firstStop - 1)) | firstStop; ends != 0;
         ends &= ends - 1) {
      if (count == words_.size()) return 0;
      const std::size_t end = block + static_cast<std::size_t>(std::countr_zero(ends));
      words_[count] = Argument(start, end, count, call);
      ++count;
      start = end + 1;
    }
    if (stops != 0) break;
  }
  call.function = function;
  call.line = line_;
  call.arguments = std::span<const std::string_view>(words_.data(), count);
  call.target = target;
  std::size_t next = close + 1;
  call.comment = CommentAfter(next, ';', &next);
  call.commentXmlSafe = commentXmlSafe_;
  call.words = true;
  handler_.OnCall(call);
  return next;
}

// The argument of a word call from `start` to `end` (a "," or the ")"), less the blanks around
// it, noted in the call's bits by NoteWord.
std::string_view PawnScanner::Argument(std::size_t start, std::size_t end, std::size_t index,
                                       PawnCall& call) const {
  std::size_t first = start;
  std::size_t last = end;
  while (first < last && IsSpaceOrTab(text_[first])) ++first;
  while (last > first && IsSpaceOrTab(text_[last - 1])) --last;
  const std::string_view word = text_.substr(first, last - first);
  NoteWord(word, text_.data() + text_.size(), index, call);
  return word;
}

bool PawnScanner::IsDeclaration(std::size_t nameStart) const {
  std::size_t k = nameStart;
  while (k > 0 && IsWhiteSpace(text_[k - 1])) --k;
  if (k > 0 && InSkippedLine(k - 1)) return false;
  // A tag: "native STREAMER_TAG_OBJECT:CreateDynamicObject(".
  if (k > 0 && text_[k - 1] == ':') {
    --k;
    while (k > 0 && IsIdentifierByte(text_[k - 1])) --k;
    while (k > 0 && IsWhiteSpace(text_[k - 1])) --k;
  }
  const std::size_t wordEnd = k;
  while (k > 0 && IsIdentifierByte(text_[k - 1])) --k;
  return IsOneOf(text_.substr(k, wordEnd - k), kDeclarationWords);
}

// "obj", "objects[i]" in "obj = Call(", "new objects[i] = Call(": the assigned name with its
// index, or empty.
std::string_view PawnScanner::TargetBefore(std::size_t nameStart) const {
  std::size_t k = nameStart;
  while (k > 0 && IsWhiteSpace(text_[k - 1])) --k;
  if (k < 2 || InSkippedLine(k - 1) || text_[k - 1] != '=' ||
      std::strchr("=!<>+-*/%&|^", text_[k - 2]) != nullptr) {
    return {};
  }
  --k;
  while (k > 0 && IsWhiteSpace(text_[k - 1])) --k;
  const std::size_t end = k;
  if (k > 0 && text_[k - 1] == ']') {
    // Back to the "[" that opens the index, within a bounded stretch.
    int depth = 0;
    const std::size_t limit = k > 256 ? k - 256 : 0;
    while (k > limit) {
      const char ch = text_[--k];
      if (ch == ']') ++depth;
      if (ch == '[' && --depth == 0) break;
    }
    if (depth != 0) return {};
  }
  while (k > 0 && IsIdentifierByte(text_[k - 1])) --k;
  return k == end || text_[k] == '[' ? std::string_view() : text_.substr(k, end - k);
}

void PawnScanner::Open(Bracket bracket, Role role, std::size_t at) {
  if (frames_.size() >= kMaxDepth) {
    ++unrecorded_;
    return;
  }
  Frame frame;
  frame.bracket = bracket;
  frame.role = role;
  frame.line = line_;
  frame.argumentStart = at + 1;
  frame.argumentBase = arguments_.size();
  frames_.push_back(frame);
  if (bracket == Bracket::kParen) ++openCalls_;
}

void PawnScanner::Comma(std::size_t at) {
  if (frames_.empty() || unrecorded_ != 0) return;
  Frame& frame = frames_.back();
  if (frame.role == Role::kKnown) {
    arguments_.push_back(text_.substr(frame.argumentStart, at - frame.argumentStart));
  } else if (frame.role == Role::kOther && !frame.firstArgumentDone) {
    handler_.OnOtherCall(frame.name, text_.substr(frame.argumentStart, at - frame.argumentStart),
                         frame.line);
    frame.firstArgumentDone = true;
  }
  frame.argumentStart = at + 1;
}

void PawnScanner::Close(Bracket bracket, std::size_t at) {
  if (unrecorded_ != 0) {
    --unrecorded_;
    return;
  }
  // The innermost frame of this bracket closes; the frames inside it were never closed.
  auto match = std::find_if(frames_.rbegin(), frames_.rend(),
                            [&](const Frame& frame) { return frame.bracket == bracket; });
  if (match == frames_.rend()) return;
  const std::size_t keep = static_cast<std::size_t>(frames_.rend() - match) - 1;
  while (frames_.size() > keep + 1) {
    EndFrame(frames_.back(), at, false);
    frames_.pop_back();
  }
  EndFrame(frames_.back(), at, true);
  frames_.pop_back();
}

void PawnScanner::EndFrame(Frame& frame, std::size_t at, bool closed) {
  if (frame.bracket == Bracket::kParen) --openCalls_;
  if (frame.role == Role::kOther && !frame.firstArgumentDone && closed) {
    handler_.OnOtherCall(frame.name, text_.substr(frame.argumentStart, at - frame.argumentStart),
                         frame.line);
  }
  if (frame.role != Role::kKnown) return;
  arguments_.push_back(text_.substr(frame.argumentStart, at - frame.argumentStart));
  PawnCall call;
  call.function = frame.function;
  call.line = frame.line;
  call.arguments = std::span<const std::string_view>(arguments_).subspan(frame.argumentBase);
  call.closed = closed;
  call.target = frame.target;
  if (closed) {
    call.comment = CommentAfter(at + 1, ';');
    call.commentXmlSafe = commentXmlSafe_;
  }
  handler_.OnCall(call);
  arguments_.resize(frame.argumentBase);
}

// The text of a "//" comment after `at`, an optional `separator` and blanks. With `next`, a
// comment found is passed: `next` becomes the line end it runs to, where reading goes on.
std::optional<std::string_view> PawnScanner::CommentAfter(std::size_t at, char separator,
                                                          std::size_t* next) {
  while (IsSpaceOrTab(At(at))) ++at;
  if (At(at) == separator) ++at;
  while (IsSpaceOrTab(At(at))) ++at;
  commentXmlSafe_ = false;
  if (At(at) != '/' || At(at + 1) != '/') return std::nullopt;
  // The XML-safe ASCII run of the comment mostly ends at its line end.
  const std::size_t stop = FindFrom<CommentStops>(text_, at + 2);
  commentXmlSafe_ = stop == text_.size() || text_[stop] == '\r' || text_[stop] == '\n';
  const std::size_t end = commentXmlSafe_ ? stop : LineBreakFrom(stop);
  skippedStart_ = at;
  skippedEnd_ = end;
  if (next != nullptr) {
    *next = end == text_.size() || text_[end] == '\n' ? end
            : At(end + 1) == '\n'                     ? end + 1
                                                      : SkipLineComment(end);
  }
  return text_.substr(at + 2, end - at - 2);
}

// Reads {model, x, y, z, rx, ry, rz} at the "{" at `at`: the position after its "}", or 0 when
// no such row starts there.
std::size_t PawnScanner::TryRow(std::size_t at) {
  PawnRow row;
  row.line = line_;
  std::size_t k = at + 1;
  for (std::size_t field = 0; field < row.fields.size(); ++field) {
    while (IsWhiteSpace(At(k))) ++k;
    const std::size_t start = k;
    while (k < text_.size() &&
           (IsIdentifierByte(text_[k]) || text_[k] == '.' || text_[k] == '-' || text_[k] == '+')) {
      ++k;
    }
    const std::string_view literal = text_.substr(start, k - start);
    if (field == 0 ? !IsPawnIntegerLiteral(literal) : !IsPawnNumberLiteral(literal)) return 0;
    row.fields[field] = literal;
    while (IsWhiteSpace(At(k))) ++k;
    if (At(k) != (field + 1 < row.fields.size() ? ',' : '}')) return 0;
    ++k;
  }
  CountLines(at, k);
  row.comment = CommentAfter(k, ',');
  row.commentXmlSafe = commentXmlSafe_;
  handler_.OnRow(row);
  return k;
}

}  // namespace

std::string_view PawnFunctionName(PawnFunction function) {
  return kFunctionNames[static_cast<std::size_t>(function)];
}

void ReadPawn(std::string_view text, PawnHandler& handler) {
  PawnScanner(text, handler, PawnCallReadings{}).Scan();
}

void ReadPawn(std::string_view text, PawnHandler& handler, PawnCallReadings readings) {
  PawnScanner(text, handler, readings).Scan();
}

}  // namespace zerft
