#pragma once
// Formatting of output lines with the directives "%s", "%d" and "%f".

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zerft {

// Appends a single value as "%f" prints it: widened to double, its exact value rounded to six
// decimals with ties to even, "-" whenever the sign bit is set (-0.000000 included), "." as the
// decimal point, every digit of the integer part, no exponent.
void AppendFixed6(std::string& out, float value);

// Appends an integer as "%d" prints it.
void AppendDecimalInteger(std::string& out, std::int64_t value);

// A format string split once into its literal pieces and directives, so that formatting a line
// copies pieces instead of scanning the format again.
class LineFormat {
 public:
  using Arg = std::variant<std::string_view, std::int64_t, float>;

  // "%s" takes a text, "%d" an integer, "%f" a single value; any other byte is copied as it is.
  explicit LineFormat(std::string_view format);

  // Appends the line for `args`, one per directive in order. Throws std::invalid_argument when
  // their number or kinds do not match the directives.
  void AppendTo(std::string& out, std::initializer_list<Arg> args) const;

  std::string Format(std::initializer_list<Arg> args) const;

 private:
  enum class Piece : char { Literal, Text, Integer, Fixed };
  struct Part {
    Piece kind;
    std::string literal;
  };
  std::vector<Part> parts_;
  std::size_t directives_ = 0;
};

}  // namespace zerft
