#include "qt_text.h"

#include <QByteArray>

#include "box_text.h"

namespace zerft {

QString DecodeCp1251(std::string_view bytes) {
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  char16_t* out = reinterpret_cast<char16_t*>(text.data());
  for (const char c : bytes) *out++ = app::Cp1251ToUnicode(static_cast<unsigned char>(c));
  return text;
}

// Through UTF-8, so that both texts follow one table and one rule.
app::EncodeResult EncodeCp1251(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  app::EncodeResult result =
      app::EncodeCp1251FromUtf8(std::string_view(utf8.constData(), utf8.size()));
  if (result.unmapped) {
    result.unmapped->index = static_cast<std::size_t>(
        QString::fromUtf8(utf8.constData(), static_cast<qsizetype>(result.unmapped->index)).size());
  }
  return result;
}

QString ShownText(std::string_view bytes) {
  const std::string utf8 = app::ShownUtf8(bytes);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace zerft
