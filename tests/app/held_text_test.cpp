// The text that a box holds on its way in and out: the pieces that go in, the line of a place,
// and the bytes that a box gives back, borrowed where they are its own.

#include "held_text.h"

#include <gtest/gtest.h>

#include <string>

#include "app_error.h"

namespace zerft::app {
namespace {

// The pieces that go in make the text shown, each from at most 1 MiB of the bytes; ASCII and
// UTF-8 go in as views of the bytes themselves.
TEST(ForEachShownPiece, PutsTheShownTextInByPieces) {
  const std::string line = "CreateObject(980,1,2,3,0,0,0);//\xD0\xE0\xEC\xEF\xE0\r\n";  // "Рампа"
  std::string cp1251;
  while (cp1251.size() < (5u << 19)) cp1251 += line;
  const std::string ascii(3u << 20, 'x');
  const std::string utf8 = ShownUtf8(cp1251);
  ASSERT_EQ(ShownEncoding(utf8), TextEncoding::kUtf8);
  const struct {
    const char* name;
    const std::string& bytes;
    TextEncoding shown;
    std::size_t pieces;
    bool views;
  } cases[] = {
      {"cp1251", cp1251, TextEncoding::kCp1251, 3, false},
      {"ascii", ascii, TextEncoding::kCp1251, 3, true},
      {"utf-8", utf8, TextEncoding::kUtf8, 3, true},  // 2.8 MiB
  };
  for (const auto& c : cases) {
    std::string shown;
    std::size_t pieces = 0;
    bool views = true;
    ForEachShownPiece(c.bytes, c.shown, [&](std::string_view piece) {
      ++pieces;
      views = views && piece.data() >= c.bytes.data() &&
              piece.data() + piece.size() <= c.bytes.data() + c.bytes.size();
      shown += piece;
    });
    std::string wanted;
    AppendShownUtf8(c.bytes, c.shown, wanted);
    EXPECT_TRUE(shown == wanted) << c.name;
    EXPECT_EQ(pieces, c.pieces) << c.name;
    EXPECT_EQ(views, c.views) << c.name;
  }
  ForEachShownPiece("", TextEncoding::kCp1251, [](std::string_view) { FAIL() << "a piece"; });
}

TEST(LineOfPlace, CountsCrLfCrAndLfAsOneBreakEach) {
  const struct {
    const char* text;
    std::size_t index;
    std::int64_t line;
  } cases[] = {
      {"abc", 0, 1},         {"a\r\nb", 3, 2}, {"a\rb", 2, 2},  {"a\nb", 2, 2},
      {"a\r\nb", 1, 1},      {"a\r\nb", 2, 1},  // the CR and the LF end the first line
      {"\n\r\r\n\nx", 5, 5}, {"a\n\rb", 3, 3}, {"a\nb", 99, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LineOfPlace(c.text, c.index), c.line) << c.text << " at " << c.index;
  }
}

// Borrowed where the box holds the very bytes, made otherwise: each text as a paste or a load
// leaves it, edited or not.
TEST(BoxTextBytes, BorrowsTheBoxsOwnBytesAndMakesTheOthers) {
  const std::string editorMap =
      "<map edf:definitions=\"editor_main\">\r\n<object id=\"Рампа\" posX=\"1\"/>\n";
  const std::string editorMapCrLf =
      "<map edf:definitions=\"editor_main\">\r\n<object id=\"Рампа\" posX=\"1\"/>\r\n";
  const struct {
    const char* name;
    std::string utf8;
    TextEncoding shown;
    bool edited;
    std::string bytes;
    bool borrowed;
  } cases[] = {
      {"unedited utf-8", "// Рампа\n", TextEncoding::kUtf8, false, "// Рампа\n", true},
      {"unedited ascii, lone line feeds", "a\nb\r", TextEncoding::kCp1251, false, "a\nb\r", true},
      {"unedited cp1251", "// Рампа\n", TextEncoding::kCp1251, false, "// \xD0\xE0\xEC\xEF\xE0\n",
       false},
      {"edited ascii, CR LF", "a\r\nb", TextEncoding::kCp1251, true, "a\r\nb", true},
      {"edited ascii, a line feed", "a\nb", TextEncoding::kUtf8, true, "a\r\nb", false},
      {"edited cp1251", "// Рампа\r\n", TextEncoding::kCp1251, true, "// \xD0\xE0\xEC\xEF\xE0\r\n",
       false},
      {"edited editor map shown in cp1251", editorMap, TextEncoding::kCp1251, true,
       "<map edf:definitions=\"editor_main\">\r\n<object id=\"Рампа\" posX=\"1\"/>\r\n", false},
      {"edited editor map with CR LF", editorMapCrLf, TextEncoding::kCp1251, true, editorMapCrLf,
       true},
  };
  for (const auto& c : cases) {
    const BoxTextBytes read(c.utf8, c.shown, c.edited, BoxRole::kOutput, Withheld::kSave,
                            Language::kEnglish);
    EXPECT_EQ(read.View(), c.bytes) << c.name;
    EXPECT_EQ(read.View().data() == c.utf8.data(), c.borrowed) << c.name;
    EXPECT_TRUE(GivesBack(c.utf8, c.shown, c.edited, c.bytes)) << c.name;
    EXPECT_FALSE(GivesBack(c.utf8, c.shown, c.edited, c.bytes + " ")) << c.name;
  }
}

// A character without a byte stops the reading, named with its line and the box in the
// language asked for.
TEST(BoxTextBytes, CharacterWithoutAByteIsRefusedWithItsLine) {
  const std::string text = "a\rb\r\nc\n// \xE2\x82\xB4";  // "₴" on the fourth line
  try {
    const BoxTextBytes read(text, TextEncoding::kCp1251, true, BoxRole::kInput,
                            Withheld::kConversion, Language::kRussian);
    ADD_FAILURE() << "read " << read.View();
  } catch (const AppError& e) {
    EXPECT_STREQ(e.what(),
                 "Поле ввода, строка 4: у символа U+20b4 \"\xE2\x82\xB4\" нет байта в кодовой "
                 "странице 1251; конвертация не выполнена");
  }
  EXPECT_FALSE(GivesBack(text, TextEncoding::kCp1251, true, "a\r\nb\r\nc\r\n// "));
}

}  // namespace
}  // namespace zerft::app
