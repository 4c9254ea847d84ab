#pragma once
// The app layer's texts as Qt strings: code page 1251 bytes one character a byte, and the bytes
// of a box as the box shows them.

#include <QString>
#include <string_view>

#include "cp1251.h"

namespace zerft {

// The text that shows `bytes`, one character a byte (app::Cp1251ToUnicode).
QString DecodeCp1251(std::string_view bytes);

// The bytes of `text` in code page 1251, or the first character that has none, its index then
// in UTF-16 units of `text` (app::EncodeCp1251FromUtf8).
app::EncodeResult EncodeCp1251(const QString& text);

// The text that shows `bytes` in the encoding that the app layer's rule gives them
// (app::ShownEncoding): UTF-8, or code page 1251.
QString ShownText(std::string_view bytes);

}  // namespace zerft
