#pragma once
// Code page 1251 bytes as Unicode and back, one byte to one character, without a toolkit: the
// table that every window's boxes show a code page 1251 text by.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zerft::app {

// The character that shows `byte`. Every byte has one: 0x98, which the code page leaves
// unassigned, shows as U+0098, so that no byte is ever lost on its way through a text box.
char16_t Cp1251ToUnicode(unsigned char byte);

// The byte of `ch`, or nothing when the code page has no byte for it.
std::optional<unsigned char> UnicodeToCp1251(char16_t ch);

// Whether every byte of `bytes` is below 0x80: its text is its own UTF-8 then.
bool IsAscii(std::string_view bytes);

// Appends to `utf8` the UTF-8 of the text that shows `bytes`, one character a byte.
void AppendUtf8OfCp1251(std::string_view bytes, std::string& utf8);

// The length of the UTF-8 that AppendUtf8OfCp1251 gives for `bytes`.
std::size_t Utf8LengthOfCp1251(std::string_view bytes);

// A character that has no byte, found by EncodeCp1251FromUtf8.
struct UnmappedCharacter {
  std::size_t index = 0;  // its index in the text: in bytes of the UTF-8
  char32_t code = 0;      // the whole code point
};

// The bytes of a text, or the first character that has none.
struct EncodeResult {
  std::string bytes;
  std::optional<UnmappedCharacter> unmapped;
};

// The bytes of the UTF-8 text `utf8`: the line and paragraph separators U+2028 and U+2029 that a
// text box may put in become CR LF, every other character maps through the table, and a byte
// that begins no valid UTF-8 sequence is the character U+FFFD.
EncodeResult EncodeCp1251FromUtf8(std::string_view utf8);

}  // namespace zerft::app
