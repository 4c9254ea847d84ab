#pragma once
// The errors that end a conversion run. Each carries the message that the user reads.

#include <stdexcept>
#include <string>
#include <string_view>

namespace zerft {

// Every error that a run or a file operation reports: an exception with a message text.
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A read of the input outside 1..L.
class ERangeError : public ConversionError {
 public:
  ERangeError() : ConversionError("Range check error") {}
};

// An angle whose scaled value does not fit a float.
class EOverflow : public ConversionError {
 public:
  EOverflow() : ConversionError("Floating point overflow") {}
};

// The text of an error box for a message: a "." is added when the message is not empty and
// its last byte is above "." (46), so "Range check error" reads "Range check error.".
std::string ErrorBoxText(std::string_view message);

// File messages shared by the window and the command line; %s is the path.
std::string CannotOpenFileMessage(std::string_view path);    // "Cannot open file %s"
std::string CannotCreateFileMessage(std::string_view path);  // "Cannot create file %s"
inline constexpr std::string_view kTextExceedsMemoCapacity = "Text exceeds memo capacity";
inline constexpr std::string_view kStreamReadError = "Stream read error";
inline constexpr std::string_view kStreamWriteError = "Stream write error";

}  // namespace zerft
