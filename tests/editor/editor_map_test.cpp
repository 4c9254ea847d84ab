#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "editor_map.h"
#include "line_format.h"

namespace zerft {
namespace {

// The commonest object line has a writer of its own, which must give what the general one gives.
TEST(ElementLineWriter, CommonObjectLineIsTheGeneralLine) {
  // Values of up to 16 bytes and longer ones; ids of any length, with and without bytes readable
  // after them.
  const std::string longId(40, 'x');
  const std::string text = "7 12345678901234.5 -0.5 1234567890123456789012345.6 0 " +
                           std::string("object (wall030) (12) ") + longId + std::string(32, ' ');
  auto view = [&](std::string_view word) {
    return std::string_view(text).substr(text.find(word), word.size());
  };
  const std::vector<std::vector<std::string>> cases = {
      {"7", "0", "7", "0", "-0.5", "-0.5", "-0.5", "0", "0", "0"},
      {"object (wall030) (12)", "12", "12345678901234.5", "1234567890123456789012345.6", "-0.5",
       "12345678901234.5", "1234567890123456789012345.6", "7", "0", "-0.5"},
      {longId, "7", "7", "7", "7", "7", "7", "7", "7", "1234567890123456789012345.6"},
  };
  constexpr Attribute kOrder[] = {Attribute::kId,        Attribute::kInterior, Attribute::kModel,
                                  Attribute::kDimension, Attribute::kPosX,     Attribute::kPosY,
                                  Attribute::kPosZ,      Attribute::kRotX,     Attribute::kRotY,
                                  Attribute::kRotZ};
  for (const auto& words : cases) {
    for (const bool readable : {true, false}) {
      AttributeValues values;
      values.SetSource(text);
      std::array<std::string_view, 10> views;
      for (std::size_t k = 0; k < views.size(); ++k) {
        views[k] = view(words[k]);
        values.SetXmlSafe(kOrder[k], views[k]);
      }
      ElementLineWriter general;
      std::string expected(ElementLineWriter::Room(ElementKind::kObject, values), '\0');
      expected.resize(general.Write(expected.data(), ElementKind::kObject, values) -
                      expected.data());
      auto shortText = [&](std::size_t k) { return ShortText{views[k]}; };
      const ElementLineWriter::CommonObject object{
          {views[0], readable ? text.data() + text.size() : nullptr},
          shortText(1),
          shortText(2),
          shortText(3),
          shortText(4),
          shortText(5),
          shortText(6),
          shortText(7),
          shortText(8),
          shortText(9)};
      std::string line(ElementLineWriter::CommonObjectRoom(object), '\0');
      line.resize(ElementLineWriter::WriteCommonObject(line.data(), object) - line.data());
      EXPECT_EQ(line, expected);
    }
  }
}

TEST(ElementLineWriter, CommonRemovalLineIsTheGeneralLine) {
  const std::string text =
      "removeWorldObject (wall030) (4) 13.087 4490 2181 -665.73 2869.6600 " + std::string(32, ' ');
  auto view = [&](std::string_view word) {
    return std::string_view(text).substr(text.find(word), word.size());
  };
  for (const bool lod : {false, true}) {
    AttributeValues values;
    values.SetSource(text);
    values.SetXmlSafe(Attribute::kId, view("removeWorldObject (wall030) (4)"));
    values.SetXmlSafe(Attribute::kRadius, view("13.087"));
    values.SetXmlSafe(Attribute::kModel, view("4490"));
    if (lod) values.SetXmlSafe(Attribute::kLodModel, view("2181"));
    values.SetXmlSafe(Attribute::kPosX, view("-665.73"));
    values.SetXmlSafe(Attribute::kPosY, view("2869.6600"));
    values.SetXmlSafe(Attribute::kPosZ, view("13.087"));
    ElementLineWriter general;
    std::string expected(ElementLineWriter::Room(ElementKind::kRemoveWorldObject, values), '\0');
    expected.resize(general.Write(expected.data(), ElementKind::kRemoveWorldObject, values) -
                    expected.data());
    static constexpr char kZero[32] = "0";
    const ElementLineWriter::CommonRemoval removal{
        {values.At(Attribute::kId), text.data() + text.size()},
        ShortText{values.At(Attribute::kRadius)},
        ShortText{values.At(Attribute::kModel)},
        ShortText{lod ? values.At(Attribute::kLodModel) : std::string_view(kZero, 1)},
        ShortText{values.At(Attribute::kPosX)},
        ShortText{values.At(Attribute::kPosY)},
        ShortText{values.At(Attribute::kPosZ)}};
    std::string line(ElementLineWriter::CommonRemovalRoom(removal), '\0');
    line.resize(ElementLineWriter::WriteCommonRemoval(line.data(), removal) - line.data());
    EXPECT_EQ(line, expected);
  }
}

// The two looks at a text before it is written: whether XML escapes may change it, and whether
// it is ASCII that XML takes as it is. Each byte is tried at every place of texts of each length
// up to 40, so that every step of the word and block scans meets it.
TEST(XmlText, EscapesAndXmlSafeAscii) {
  struct Case {
    char byte;
    bool mayNeedEscapes;
    bool xmlSafeAscii;
  };
  const Case cases[] = {
      {'a', false, true},     {'~', false, true},     {'\x7F', false, true}, {' ', false, true},
      {'&', true, false},     {'<', true, false},     {'>', true, false},    {'"', true, false},
      {'\t', true, false},    {'\x01', true, false},  {'\0', true, false},   {'\xEF', true, false},
      {'\xC3', false, false}, {'\x80', false, false},
  };
  for (const Case& c : cases) {
    for (std::size_t size = 1; size <= 40; ++size) {
      for (std::size_t at = 0; at < size; ++at) {
        std::string text(size, 'x');
        text[at] = c.byte;
        EXPECT_EQ(MayNeedXmlEscapes(text), c.mayNeedEscapes)
            << int{c.byte} << " " << size << " " << at;
        EXPECT_EQ(IsXmlSafeAscii(text), c.xmlSafeAscii) << int{c.byte} << " " << size << " " << at;
      }
    }
  }
  EXPECT_FALSE(MayNeedXmlEscapes(""));
  EXPECT_TRUE(IsXmlSafeAscii(""));
}

}  // namespace
}  // namespace zerft
