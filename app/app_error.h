#pragma once
// The error of the app layer.

#include "errors.h"

namespace zerft::app {

// An error that the app layer or a front end raises itself (a character without a byte, a text
// that a box cannot hold). Unlike the core's errors, whose messages are code page 1251 bytes, its
// message is UTF-8, as it may name a character that the code page does not have.
class AppError : public ConversionError {
 public:
  using ConversionError::ConversionError;
};

}  // namespace zerft::app
