#include "held_text.h"

#include <utility>

#include "app_error.h"
#include "cp1251.h"
#include "line_breaks.h"

namespace zerft::app {

namespace {

// The box's bytes, with CR LF line breaks once edited, or its first character without a byte.
EncodeResult Encoded(std::string_view utf8, TextEncoding shown, bool edited) {
  if (edited) return EditedBytes(utf8, shown);
  return {UneditedBytes(utf8, shown), std::nullopt};
}

}  // namespace

void ForEachShownPiece(std::string_view bytes, TextEncoding shown,
                       const std::function<void(std::string_view piece)>& take) {
  constexpr std::size_t kPiece = 1 << 20;
  std::string utf8;
  for (std::size_t done = 0; done < bytes.size(); done += kPiece) {
    std::string_view piece = bytes.substr(done, kPiece);
    if (shown == TextEncoding::kCp1251 && !IsAscii(piece)) {
      utf8.clear();
      AppendShownUtf8(piece, shown, utf8);
      piece = utf8;
    }
    take(piece);
  }
}

std::int64_t LineOfPlace(std::string_view text, std::size_t index) {
  const std::string_view before = text.substr(0, index);
  std::int64_t line = 1;
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (before[i] == '\n' || (before[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
      ++line;
  }
  return line;
}

BoxTextBytes::BoxTextBytes(std::string_view utf8, TextEncoding shown, bool edited, BoxRole box,
                           Withheld withheld, Language language) {
  // The box's own bytes where they are the text's: an unedited UTF-8 text, and ASCII, each with
  // the line breaks that an edit gives. An edited editor map goes back as UTF-8 whatever the box
  // shows, which for ASCII is the same bytes.
  const bool ownBytes = !edited
                            ? shown == TextEncoding::kUtf8 || IsAscii(utf8)
                            : (IsAscii(utf8) || EditedEncoding(utf8, shown) == TextEncoding::kUtf8);
  if (ownBytes && (!edited || HasOnlyCrLfBreaks(utf8))) {
    borrowed_ = utf8;
    return;
  }
  EncodeResult encoded = Encoded(utf8, shown, edited);
  if (encoded.unmapped) {
    throw AppError(UnmappedCharacterMessage(
        encoded.unmapped->code, LineOfPlace(utf8, encoded.unmapped->index), BoxName(box, language),
        WithheldText(withheld, language), language));
  }
  owned_ = std::move(encoded.bytes);
}

bool GivesBack(std::string_view utf8, TextEncoding shown, bool edited, std::string_view bytes) {
  // Each byte takes at least one byte of UTF-8, and an edit's line breaks only grow.
  if (!edited && utf8.size() < bytes.size()) return false;
  if (!edited && shown == TextEncoding::kUtf8) return utf8 == bytes;
  const EncodeResult encoded = Encoded(utf8, shown, edited);
  return !encoded.unmapped && encoded.bytes == bytes;
}

}  // namespace zerft::app
