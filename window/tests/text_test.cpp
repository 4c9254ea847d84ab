// Byte-exact text: the code page as Qt strings, the boxes' bytes, and every byte through load,
// convert and save.

#include <gtest/gtest.h>

#include "memo_text.h"
#include "qt_text.h"
#include "window_support.h"

namespace zerft::testing {
namespace {

std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

// The table itself is tested against the C library's in tests/app.
TEST(Cp1251, QtTextGivesEveryByteBack) {
  EXPECT_EQ(EncodeCp1251(DecodeCp1251(AllBytes())).bytes, AllBytes());
}

TEST(Cp1251, EncodingStopsAtTheFirstCharacterWithoutAByte) {
  const app::EncodeResult result =
      EncodeCp1251(QString::fromUtf8("ab\xE2\x82\xB4"
                                     "c\xF0\x9F\x98\x80"));
  ASSERT_TRUE(result.unmapped);
  EXPECT_EQ(result.unmapped->index, 2);
  EXPECT_EQ(result.unmapped->code, 0x20B4u);
  const app::EncodeResult pair = EncodeCp1251(QString::fromUtf8("a\xF0\x9F\x98\x80"));
  ASSERT_TRUE(pair.unmapped);
  EXPECT_EQ(pair.unmapped->code, 0x1F600u);
}

TEST(MemoText, GivesBackExactlyWhatWasPutInUntilTheBoxIsEdited) {
  QsciScintilla box;
  MemoText text(&box, app::BoxRole::kOutput);
  // Lone CR and LF show as line breaks of their own; the bytes are kept as they were.
  text.Set("a\rb\nc\r\nd\xA0");
  EXPECT_EQ(text.Get(app::Withheld::kSave), "a\rb\nc\r\nd\xA0");
  EXPECT_TRUE(text.Holds("a\rb\nc\r\nd\xA0"));

  TouchBox(&box);
  EXPECT_EQ(text.Get(app::Withheld::kSave), "a\r\nb\r\nc\r\nd\xA0");
  EXPECT_FALSE(text.Holds("a\rb\nc\r\nd\xA0"));
}

TEST_F(WindowTest, EveryByteGoesThroughLoadConvertAndSaveUnchanged) {
  // Every byte but the quote that ends the name and the lone CR and LF (CR LF stands in for
  // them), inside an object name, which the conversion copies to the output.
  std::string name = "A";
  for (int b = 0; b < 256; ++b) {
    if (b != '"' && b != '\r' && b != '\n') name += static_cast<char>(b);
  }
  name += "\r\n";
  const std::string map = RaceMap(ObjectBlock(name, "1 2 3", "0 0 0", "971"));
  WriteFile(Path("all.map"), map);

  Load(Path("all.map"));
  EXPECT_EQ(form.InputBytes(), map);
  TouchBox(form.Memo2);  // the conversion then reads the box's own text
  EXPECT_EQ(form.InputBytes(), map);
  EXPECT_TRUE(RawText(form.Memo2).contains(QChar(0x00A0)));

  form.Button1->click();
  const std::string expected =
      "CreateObject(971,1,2,3,0.000000,0.000000,0.000000);//" + name + "\r\n";
  Save(Path("out.txt"));
  EXPECT_EQ(ReadFile(Path("out.txt")), expected);

  TouchBox(form.Memo1);
  Save(Path("edited.txt"));
  EXPECT_EQ(ReadFile(Path("edited.txt")), expected);
}

TEST_F(WindowTest, CharacterWithoutAByteStopsTheSaveBeforeAFileIsMade) {
  form.Memo1->setText(QString::fromUtf8("one\ntwo\nthree \xE2\x82\xB4"));
  const auto boxes = BoxesShownBy([&] { Save(Path("never.txt")); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            QString::fromUtf8("Поле вывода, строка 3: у символа U+20b4 \"\xE2\x82\xB4\" нет "
                              "байта в кодовой странице 1251; файл не сохранен."));
  EXPECT_FALSE(QFileInfo::exists(Path("never.txt")));
}

}  // namespace
}  // namespace zerft::testing
