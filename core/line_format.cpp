#include "line_format.h"

#include <bit>
#include <charconv>
#include <stdexcept>

namespace zerft {

namespace {

void AppendUnsigned128(std::string& out, unsigned __int128 value) {
  char digits[40];
  char* end = digits + sizeof digits;
  char* p = end;
  do {
    *--p = static_cast<char>('0' + static_cast<int>(value % 10));
    value /= 10;
  } while (value != 0);
  out.append(p, end);
}

void AppendUnsigned(std::string& out, std::uint64_t value) {
  char digits[20];
  auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

}  // namespace

void AppendFixed6(std::string& out, float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  if (bits >> 31) out += '-';
  const std::uint32_t biased = (bits >> 23) & 0xFF;
  const std::uint32_t fraction = bits & 0x7FFFFF;
  if (biased == 0xFF) {
    out += fraction ? "nan" : "inf";
    return;
  }
  // value = mantissa × 2^exponent exactly.
  const std::uint64_t mantissa = biased ? (fraction | 0x800000u) : fraction;
  const int exponent = biased ? static_cast<int>(biased) - 150 : -149;
  if (exponent >= 0) {
    AppendUnsigned128(out, static_cast<unsigned __int128>(mantissa) << exponent);
    out += ".000000";
    return;
  }
  // Millionths: mantissa × 10^6 × 2^exponent, rounded half to even; mantissa × 10^6 < 2^44.
  const std::uint64_t scaled = mantissa * 1000000u;
  const int shift = -exponent;
  std::uint64_t millionths = 0;
  if (shift < 64) {
    millionths = scaled >> shift;
    const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (millionths & 1))) ++millionths;
  }  // else below 2^-20 millionths: rounds to 0
  AppendUnsigned(out, millionths / 1000000u);
  char decimals[7] = {'.', '0', '0', '0', '0', '0', '0'};
  std::uint64_t rest = millionths % 1000000u;
  for (int i = 6; i >= 1; --i, rest /= 10) decimals[i] = static_cast<char>('0' + rest % 10);
  out.append(decimals, sizeof decimals);
}

void AppendDecimalInteger(std::string& out, std::int64_t value) {
  char digits[21];
  auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

LineFormat::LineFormat(std::string_view format) {
  std::string literal;
  auto flush = [&] {
    if (!literal.empty()) parts_.push_back({Piece::Literal, std::move(literal)});
    literal.clear();
  };
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size()) {
      const char directive = format[i + 1];
      const Piece kind = directive == 's'   ? Piece::Text
                         : directive == 'd' ? Piece::Integer
                         : directive == 'f' ? Piece::Fixed
                                            : Piece::Literal;
      if (kind != Piece::Literal) {
        flush();
        parts_.push_back({kind, {}});
        ++directives_;
        ++i;
        continue;
      }
    }
    literal += format[i];
  }
  flush();
}

void LineFormat::AppendTo(std::string& out, std::initializer_list<Arg> args) const {
  if (args.size() != directives_) throw std::invalid_argument("wrong number of format arguments");
  const Arg* arg = args.begin();
  for (const Part& part : parts_) {
    switch (part.kind) {
      case Piece::Literal:
        out += part.literal;
        continue;
      case Piece::Text:
        if (auto* text = std::get_if<std::string_view>(arg)) {
          out += *text;
          break;
        }
        throw std::invalid_argument("%s takes a text");
      case Piece::Integer:
        if (auto* integer = std::get_if<std::int64_t>(arg)) {
          AppendDecimalInteger(out, *integer);
          break;
        }
        throw std::invalid_argument("%d takes an integer");
      case Piece::Fixed:
        if (auto* single = std::get_if<float>(arg)) {
          AppendFixed6(out, *single);
          break;
        }
        throw std::invalid_argument("%f takes a single value");
    }
    ++arg;
  }
}

std::string LineFormat::Format(std::initializer_list<Arg> args) const {
  std::string out;
  AppendTo(out, args);
  return out;
}

}  // namespace zerft
