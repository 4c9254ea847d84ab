// How a box shows bytes as text and gives them back: UTF-8 shown as UTF-8, other texts as code
// page 1251, unedited texts byte for byte, edited ones in the box's encoding or, for an editor
// map, as UTF-8.

#include "box_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zerft::app {
namespace {

using Encoding = TextEncoding;

// An editor map as the MTA:SA editor saves it: UTF-8, Cyrillic ids, LF line ends.
const std::string kEditorMap =
    "<map edf:definitions=\"editor_main\">\n"
    "    <object id=\"Рампа (1)\" model=\"1634\" posX=\"1\" posY=\"2\" posZ=\"3\"/>\n"
    "</map>\n";
// The same map saved by hand in code page 1251, as a declaration says.
const std::string kCp1251Declaration = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n";
// A race map with a cp1251 name: "Рампа".
const std::string kRaceMap =
    "<map>\r\n  <object name=\"\xD0\xE0\xEC\xEF\xE0\">\r\n    <position>1 2 3</position>\r\n"
    "  </object>\r\n</map>\r\n";

std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

TEST(BoxText, ShowsUtf8WithAMultiByteSequenceOrAByteOrderMarkAsUtf8) {
  const struct {
    const char* name;
    std::string bytes;
    Encoding shown;
  } cases[] = {
      {"empty", "", Encoding::kCp1251},
      {"ascii", "CreateObject(1,2,3,4,5,6,7);\r\n", Encoding::kCp1251},
      {"utf-8 editor map", kEditorMap, Encoding::kUtf8},
      {"multi-byte sequence past the sixteen-byte steps", std::string(40, ' ') + "// \xE2\x82\xB4",
       Encoding::kUtf8},
      {"cp1251 race map", kRaceMap, Encoding::kCp1251},
      {"every byte", AllBytes(), Encoding::kCp1251},
      {"byte order mark alone", "\xEF\xBB\xBF", Encoding::kUtf8},
      {"byte order mark before ascii", "\xEF\xBB\xBF<map/>", Encoding::kUtf8},
      {"byte order mark before cp1251 bytes", "\xEF\xBB\xBF\xD0\xE0\xEC", Encoding::kUtf8},
      {"sequence cut off at the end", "name \xD0", Encoding::kCp1251},
      {"overlong form", "\xC0\xAF", Encoding::kCp1251},
      {"surrogate", "\xED\xA0\x80", Encoding::kCp1251},
      {"utf-16 with its byte order mark", std::string("\xFF\xFE<\0m\0", 6), Encoding::kCp1251},
      // The rule goes by the bytes: cp1251 text that happens to be valid UTF-8 ("СЃ") shows as
      // UTF-8.
      {"cp1251 bytes that are valid utf-8", "\xD1\x81", Encoding::kUtf8},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownEncoding(c.bytes), c.shown) << c.name;
}

// What a box holds to show a text gives the text back exactly while it is not edited: in UTF-8
// the bytes themselves, byte order mark and stray bytes included.
TEST(BoxText, UneditedTextComesBackByteForByteInEitherEncoding) {
  const std::string texts[] = {kEditorMap, kRaceMap, AllBytes(),
                               std::string("\xEF\xBB\xBF\xD0\xE0\r\0\n", 8), ""};
  for (const std::string& bytes : texts) {
    const Encoding shown = ShownEncoding(bytes);
    std::string utf8;
    AppendShownUtf8(bytes, shown, utf8);
    EXPECT_EQ(utf8.size(), ShownUtf8Length(bytes, shown));
    EXPECT_EQ(UneditedBytes(utf8, shown), bytes);
    if (shown == Encoding::kUtf8) {
      EXPECT_EQ(utf8, bytes);
    }
  }
  EXPECT_NE(ShownUtf8(kRaceMap).find("name=\"Рампа\""), std::string::npos);
  EXPECT_EQ(ShownUtf8(kEditorMap), kEditorMap);
}

TEST(BoxText, EditedEditorMapGoesBackAsUtf8UnlessItsDeclarationNamesAnother) {
  const std::string script = "CreateObject(1,2,3,4,5,6,7); // Рампа\r\n";
  const struct {
    const char* name;
    std::string text;
    Encoding shown;
    Encoding back;
  } cases[] = {
      {"editor map pasted into a cp1251 box", kEditorMap, Encoding::kCp1251, Encoding::kUtf8},
      {"editor map in a utf-8 box", kEditorMap, Encoding::kUtf8, Encoding::kUtf8},
      {"declared windows-1251", kCp1251Declaration + kEditorMap, Encoding::kUtf8,
       Encoding::kCp1251},
      {"declared cp1251 in single quotes, blanks around =",
       "<?xml version='1.0' encoding = 'CP1251' ?>\r\n" + kEditorMap, Encoding::kUtf8,
       Encoding::kCp1251},
      {"declared after a byte order mark", "\xEF\xBB\xBF" + kCp1251Declaration + kEditorMap,
       Encoding::kUtf8, Encoding::kCp1251},
      {"declared utf-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + kEditorMap,
       Encoding::kCp1251, Encoding::kUtf8},
      {"declared without an encoding", "<?xml version=\"1.0\"?>\n" + kEditorMap, Encoding::kCp1251,
       Encoding::kUtf8},
      // An encoding that a box does not write leaves the box's own.
      {"declared iso-8859-1, cp1251 box",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" + kEditorMap, Encoding::kCp1251,
       Encoding::kCp1251},
      {"declared iso-8859-1, utf-8 box",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" + kEditorMap, Encoding::kUtf8,
       Encoding::kUtf8},
      {"no declaration but a processing instruction like one",
       "<?xml-stylesheet encoding=\"windows-1251\"?>\n" + kEditorMap, Encoding::kCp1251,
       Encoding::kUtf8},
      {"race map, cp1251 box", ShownUtf8(kRaceMap), Encoding::kCp1251, Encoding::kCp1251},
      {"race map, utf-8 box", ShownUtf8(kRaceMap), Encoding::kUtf8, Encoding::kUtf8},
      {"script, cp1251 box", script, Encoding::kCp1251, Encoding::kCp1251},
      {"script, utf-8 box", script, Encoding::kUtf8, Encoding::kUtf8},
      {"editor objects inside a comment", "<map><!-- <object id=\"Рампа\" posX=\"1\"/> --></map>",
       Encoding::kCp1251, Encoding::kCp1251},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EditedEncoding(c.text, c.shown), c.back) << c.name;
  }
}

TEST(BoxText, EditedTextGetsCrLfBreaksInItsEncoding) {
  // A cp1251 script typed with LF breaks.
  EncodeResult result = EditedBytes("// Поз\nCreateObject(1);\r\n", Encoding::kCp1251);
  EXPECT_FALSE(result.unmapped);
  EXPECT_EQ(result.bytes, "// \xCF\xEE\xE7\r\nCreateObject(1);\r\n");
  // The same in a box that shows UTF-8.
  result = EditedBytes("// Поз\nCreateObject(1);\r\n", Encoding::kUtf8);
  EXPECT_EQ(result.bytes, "// Поз\r\nCreateObject(1);\r\n");
  // An editor map keeps its characters, also those that the code page lacks.
  result = EditedBytes(kEditorMap + "<!-- \xF0\x9F\x98\x80 -->\n", Encoding::kCp1251);
  EXPECT_FALSE(result.unmapped);
  EXPECT_NE(result.bytes.find("id=\"Рампа (1)\""), std::string::npos);
  EXPECT_NE(result.bytes.find("\xF0\x9F\x98\x80 -->\r\n"), std::string::npos);
  // A declared cp1251 map goes back in its code page.
  result = EditedBytes(kCp1251Declaration + kEditorMap, Encoding::kUtf8);
  EXPECT_NE(result.bytes.find("id=\"\xD0\xE0\xEC\xEF\xE0 (1)\""), std::string::npos);
}

TEST(BoxText, EditedCharacterWithoutAByteIsFoundInACp1251Box) {
  const EncodeResult result = EditedBytes("one\ntwo \xE2\x82\xB4", Encoding::kCp1251);
  ASSERT_TRUE(result.unmapped);
  EXPECT_EQ(result.unmapped->index, 8u);
  EXPECT_EQ(result.unmapped->code, 0x20B4u);
  EXPECT_FALSE(EditedBytes("one\ntwo \xE2\x82\xB4", Encoding::kUtf8).unmapped);
}

}  // namespace
}  // namespace zerft::app
