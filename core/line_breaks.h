#pragma once
// The line-break rule of loading a text.

#include <string>
#include <string_view>

namespace zerft {

// True when every CR of `text` is followed by an LF and every LF preceded by a CR.
bool HasOnlyCrLfBreaks(std::string_view text);

// `text` with every line break made CR LF: CR LF stays, a lone LF and a lone CR become CR LF, so
// LF CR and CR CR are two breaks each. Every other byte, zero bytes included, stays.
std::string NormalizeLineBreaks(std::string_view text);

}  // namespace zerft
