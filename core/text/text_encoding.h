#pragma once
// The character encodings that map texts come in: UTF-8, and the Cyrillic code page 1251 that
// Russian map makers' scripts and hand-saved maps use.

#include <string>
#include <string_view>

namespace zerft {

// The Unicode character of a code page 1251 byte. Every byte has one: 0x98, which the code page
// leaves unassigned, gives U+0098, so that no byte is lost.
char32_t Windows1251ToUnicode(unsigned char byte);

// True when `name` names code page 1251 ("windows-1251" or "cp1251", in any case).
bool IsWindows1251Name(std::string_view name);

// True when `text` is well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view text);

// Appends the UTF-8 bytes of `code` (at most U+10FFFF).
void AppendUtf8(std::string& out, char32_t code);

// Appends `text` as UTF-8: as it is when it is UTF-8 already, else read as code page 1251.
void AppendAsUtf8(std::string& out, std::string_view text);

}  // namespace zerft
