#pragma once
// How a text box turns bytes into the text it shows and back. A box holds its text as UTF-8
// (Scintilla's UTF-8 mode, a page's string); the bytes are those of a file, a run's output or a
// run's input.
//
// - A text that begins with a UTF-8 byte order mark, or is valid UTF-8 and holds a multi-byte
//   sequence, is shown as UTF-8: the box holds its very bytes. Every other text is shown as code
//   page 1251, one character a byte (cp1251.h).
// - A text that the user has not edited goes back byte for byte, in either encoding.
// - A text that the user edited goes back in the encoding that the box shows, its line breaks
//   made CR LF; but an editor map (by DetectMapForm) goes back as UTF-8, unless its XML
//   declaration names code page 1251 (then in that) or another encoding than UTF-8 (then in the
//   one the box shows). A character that code page 1251 has no byte for stops it.

#include <cstddef>
#include <string>
#include <string_view>

#include "cp1251.h"

namespace zerft::app {

enum class TextEncoding { kCp1251, kUtf8 };

// The encoding that a box shows `bytes` in, by the rule above.
TextEncoding ShownEncoding(std::string_view bytes);

// The length of the UTF-8 that a box holds to show `bytes` in `encoding`.
std::size_t ShownUtf8Length(std::string_view bytes, TextEncoding encoding);

// Appends to `utf8` what a box holds to show `bytes` in `encoding`: for UTF-8 the bytes
// themselves (a byte that is no valid UTF-8 after a byte order mark too, which the box keeps).
void AppendShownUtf8(std::string_view bytes, TextEncoding encoding, std::string& utf8);

// The UTF-8 that shows `bytes` in the encoding that ShownEncoding gives: a line of a message.
std::string ShownUtf8(std::string_view bytes);

// The bytes of the unedited box text `utf8` that shows its bytes in `shown`: the bytes that were
// put in, exactly.
std::string UneditedBytes(std::string_view utf8, TextEncoding shown);

// The encoding that the edited box text `utf8` goes back in, when the box shows `shown`.
TextEncoding EditedEncoding(std::string_view utf8, TextEncoding shown);

// The bytes of the edited box text `utf8`, in EditedEncoding, with CR LF line breaks; or the
// first character that has no byte, by its index in `utf8`.
EncodeResult EditedBytes(std::string_view utf8, TextEncoding shown);

}  // namespace zerft::app
