#pragma once
// Formatting of output lines with the directives "%s", "%d" and "%f".

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace zerft {

// The most bytes that WriteFixed6 and WriteInteger write.
inline constexpr std::size_t kMaxFixed6 = 48;
inline constexpr std::size_t kMaxInteger = 20;

// Writes a float as "%f" prints it: widened to double, its exact value rounded to six decimals
// with ties to even, "-" whenever the sign bit is set (-0.000000 included), "." as the decimal
// point, every digit of the integer part, no exponent. `out` has kMaxFixed6 bytes of room; returns
// the end of what was written.
char* WriteFixed6(char* out, float value);

// Writes an integer as "%d" prints it: "-" for a negative one, no leading zeros. `out` has
// kMaxInteger bytes of room; returns the end of what was written.
char* WriteInteger(char* out, std::int64_t value);

// Appends what WriteFixed6 writes.
void AppendFixed6(std::string& out, float value);

// The most bytes that "%s" copies in one move: a text of up to this many bytes is copied whole
// when this many bytes from its start may be read, one of up to twice as many in two moves when
// twice as many may be read.
inline constexpr std::size_t kCopyWidth = 16;

// A text that "%s" takes whose bytes may be read up to `readableEnd`, past its own end (the bytes
// after it are read, never used), so that a short one is copied in one move rather than by a
// call. A text near `readableEnd`, or with no data, is copied as any other.
struct ReadableText {
  std::string_view text;
  const char* readableEnd = nullptr;
};

// A text that "%s" takes of at most 2 * kCopyWidth bytes, whose 2 * kCopyWidth bytes from its
// start may be read: copied in two moves without a test, for lines whose writer has made sure of
// that for all its texts at once.
struct ShortText {
  std::string_view text;
};

// A copy of a short text with room after it, so that "%s" copies it in one move.
class PaddedText {
 public:
  explicit PaddedText(std::string_view text) : size_(std::min(text.size(), kCapacity)) {
    if (size_ != 0) std::memcpy(bytes_.data(), text.data(), size_);
    if (size_ != text.size()) long_ = text;  // too long for the copy: taken as it is
  }

  ReadableText Text() const {
    if (!long_.empty()) return {long_, nullptr};
    return {std::string_view(bytes_.data(), size_), bytes_.data() + bytes_.size()};
  }

 private:
  static constexpr std::size_t kCapacity = kCopyWidth;
  std::array<char, kCapacity + kCopyWidth> bytes_{};
  std::size_t size_;
  std::string_view long_;
};

// A count from 0 up, kept as the text that "%d" writes for it, so that counting on costs a digit
// or two instead of a conversion. "%d" takes it as it takes an integer.
class DecimalCounter {
 public:
  DecimalCounter() { digits_[kEnd - 1] = '0'; }

  void Increment() {
    std::size_t k = kEnd;
    while (k > start_ && digits_[k - 1] == '9') digits_[--k] = '0';
    if (k > start_) {
      ++digits_[k - 1];
    } else {
      digits_[--start_] = '1';  // 20 digits are more than a count of bytes in memory reaches
    }
  }

  // The digits; the kCopyWidth bytes from their start may be read.
  ReadableText Text() const {
    const char* const start = digits_.data() + start_;
    return {std::string_view(start, kEnd - start_), digits_.data() + digits_.size()};
  }

 private:
  static constexpr std::size_t kEnd = 20;  // one past the last digit
  std::array<char, kEnd + kCopyWidth> digits_{};
  std::size_t start_ = kEnd - 1;
};

// A format string as a template argument, so that its pieces are found when compiling.
template <std::size_t N>
struct FormatString {
  constexpr FormatString() = default;
  constexpr FormatString(const char (&text)[N]) {  // NOLINT: implicit by design
    for (std::size_t i = 0; i < N; ++i) chars[i] = text[i];
  }
  constexpr std::size_t size() const { return N - 1; }
  char chars[N] = {};
};

// The format string made of `Pieces` (texts, in order) joined when compiling, so that a format can
// be built from named literals: JoinedFormat<kPieces>() with a constexpr array kPieces.
template <const auto& Pieces>
constexpr auto JoinedFormat() {
  constexpr std::size_t size = [] {
    std::size_t total = 0;
    for (std::string_view piece : Pieces) total += piece.size();
    return total;
  }();
  FormatString<size + 1> format;
  std::size_t at = 0;
  for (std::string_view piece : Pieces) {
    for (char ch : piece) format.chars[at++] = ch;
  }
  return format;
}

namespace format_detail {

// A literal run of the format followed by a directive ("s", "d", "f"; 0 after the last run).
struct Piece {
  std::size_t start = 0;
  std::size_t length = 0;
  char directive = 0;
};

constexpr bool IsDirective(const char* chars, std::size_t i, std::size_t size) {
  return chars[i] == '%' && i + 1 < size &&
         (chars[i + 1] == 's' || chars[i + 1] == 'd' || chars[i + 1] == 'f');
}

template <FormatString F>
constexpr std::size_t DirectiveCount() {
  std::size_t count = 0;
  for (std::size_t i = 0; i < F.size(); ++i) {
    if (IsDirective(F.chars, i, F.size())) ++count, ++i;
  }
  return count;
}

template <FormatString F>
constexpr auto Pieces() {
  std::array<Piece, DirectiveCount<F>() + 1> pieces{};
  std::size_t piece = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < F.size(); ++i) {
    if (IsDirective(F.chars, i, F.size())) {
      pieces[piece++] = {start, i - start, F.chars[i + 1]};
      start = i + 2;
      ++i;
    }
  }
  pieces[piece] = {start, F.size() - start, 0};
  return pieces;
}

template <FormatString F>
constexpr std::size_t LiteralSize() {
  std::size_t size = 0;
  for (const Piece& piece : Pieces<F>()) size += piece.length;
  return size;
}

template <char Directive, class Arg>
constexpr void CheckArgument() {
  if constexpr (Directive == 's') {
    static_assert(std::is_convertible_v<Arg, std::string_view> ||
                      std::is_same_v<Arg, ReadableText> || std::is_same_v<Arg, ShortText>,
                  "%s takes a text");
  } else if constexpr (Directive == 'd') {
    static_assert(std::is_integral_v<Arg> || std::is_same_v<Arg, DecimalCounter>,
                  "%d takes an integer");
  } else {
    static_assert(std::is_same_v<Arg, float>, "%f takes a float");
  }
}

// The room a readable text takes: itself, or the whole moves that copy it.
inline std::size_t ReadableRoom(const ReadableText& readable) {
  return std::max(readable.text.size(), 2 * kCopyWidth);
}

inline char* WriteReadable(char* out, const ReadableText& readable) {
  const std::string_view text = readable.text;
  const std::ptrdiff_t readableBytes =
      text.data() == nullptr ? 0 : readable.readableEnd - text.data();
  if (text.size() <= kCopyWidth && readableBytes >= static_cast<std::ptrdiff_t>(kCopyWidth)) {
    std::memcpy(out, text.data(), kCopyWidth);
  } else if (text.size() <= 2 * kCopyWidth &&
             readableBytes >= static_cast<std::ptrdiff_t>(2 * kCopyWidth)) {
    std::memcpy(out, text.data(), 2 * kCopyWidth);
  } else if (!text.empty()) {  // an empty view may be null
    std::memcpy(out, text.data(), text.size());
  }
  return out + text.size();
}

template <char Directive, class Arg>
std::size_t ArgumentRoom(const Arg& arg) {
  if constexpr (Directive == 's' && std::is_same_v<Arg, ReadableText>) {
    return ReadableRoom(arg);
  } else if constexpr (Directive == 's' && std::is_same_v<Arg, ShortText>) {
    return 2 * kCopyWidth;
  } else if constexpr (Directive == 's') {
    return std::string_view(arg).size();
  } else if constexpr (Directive == 'd' && std::is_same_v<Arg, DecimalCounter>) {
    return ReadableRoom(arg.Text());
  } else if constexpr (Directive == 'd') {
    return kMaxInteger;
  } else {
    return kMaxFixed6;
  }
}

template <char Directive, class Arg>
char* WriteArgument(char* out, const Arg& arg) {
  if constexpr (Directive == 's' && std::is_same_v<Arg, ReadableText>) {
    return WriteReadable(out, arg);
  } else if constexpr (Directive == 's' && std::is_same_v<Arg, ShortText>) {
    std::memcpy(out, arg.text.data(), 2 * kCopyWidth);
    return out + arg.text.size();
  } else if constexpr (Directive == 's') {
    const std::string_view text(arg);
    if (!text.empty()) std::memcpy(out, text.data(), text.size());  // an empty view may be null
    return out + text.size();
  } else if constexpr (Directive == 'd' && std::is_same_v<Arg, DecimalCounter>) {
    return WriteReadable(out, arg.Text());
  } else if constexpr (Directive == 'd') {
    return WriteInteger(out, static_cast<std::int64_t>(arg));
  } else {
    return WriteFixed6(out, arg);
  }
}

template <FormatString F, std::size_t... I, class... Args>
std::size_t Room(std::index_sequence<I...>, const Args&... args) {
  [[maybe_unused]] constexpr auto pieces = Pieces<F>();
  (CheckArgument<pieces[I].directive, Args>(), ...);
  // Taken when compiling: a call would leave clang free to walk the format at every line.
  constexpr std::size_t literals = LiteralSize<F>();
  return (literals + ... + ArgumentRoom<pieces[I].directive>(args));
}

template <FormatString F, std::size_t... I, class... Args>
char* Write(char* out, std::index_sequence<I...>, const Args&... args) {
  constexpr auto pieces = Pieces<F>();
  ((std::memcpy(out, F.chars + pieces[I].start, pieces[I].length), out += pieces[I].length,
    out = WriteArgument<pieces[I].directive>(out, args)),
   ...);
  constexpr Piece last = pieces[sizeof...(I)];
  std::memcpy(out, F.chars + last.start, last.length);
  return out + last.length;
}

}  // namespace format_detail

// The most bytes that the line of format F with `args` can take. F is copied byte for byte but
// for its directives, each replaced by the next argument: "%s" a text (or a ReadableText or a
// ShortText), unchanged; "%d" an integer (or a DecimalCounter); "%f" a float as WriteFixed6 writes
// it. The arguments must match the directives in number and kind, or the line does not compile.
template <FormatString F, class... Args>
std::size_t LineRoom(const Args&... args) {
  static_assert(format_detail::DirectiveCount<F>() == sizeof...(Args),
                "one argument per directive");
  return format_detail::Room<F>(std::index_sequence_for<Args...>{}, args...);
}

// Writes the line of format F with `args` at `out`, which has LineRoom bytes; returns its end.
template <FormatString F, class... Args>
char* WriteLine(char* out, const Args&... args) {
  static_assert(format_detail::DirectiveCount<F>() == sizeof...(Args),
                "one argument per directive");
  return format_detail::Write<F>(out, std::index_sequence_for<Args...>{}, args...);
}

// The line of format F with `args`.
template <FormatString F, class... Args>
std::string FormatLine(const Args&... args) {
  std::string line(LineRoom<F>(args...), '\0');
  line.resize(static_cast<std::size_t>(WriteLine<F>(line.data(), args...) - line.data()));
  return line;
}

// Formats lines into storage that it keeps from one line to the next.
class LineBuffer {
 public:
  // The line, valid until the next call.
  template <FormatString F, class... Args>
  std::string_view Format(const Args&... args) {
    const std::size_t room = LineRoom<F>(args...);
    // Never empty, so that the line is written to real storage even when it has no byte.
    if (storage_.size() < room || storage_.empty()) {
      storage_.resize(std::max<std::size_t>({room, 2 * storage_.size(), 64}));
    }
    char* const start = storage_.data();
    return std::string_view(start, static_cast<std::size_t>(WriteLine<F>(start, args...) - start));
  }

 private:
  std::vector<char> storage_;
};

}  // namespace zerft
