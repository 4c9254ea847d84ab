#pragma once
// Texts between the UTF-8 of the program and the UTF-16 of the Windows API.

#include <string>
#include <string_view>

namespace zerft {

// `utf8` as UTF-16; a byte that begins no valid sequence becomes U+FFFD.
std::wstring Wide(std::string_view utf8);
// `wide` as UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf8Of(std::wstring_view wide);

}  // namespace zerft
