#include <gtest/gtest.h>

#include <string>

#include "map_form.h"

namespace zerft {
namespace {

// Each character of `ascii` as UTF-16, little-endian or big-endian, after an optional mark.
std::string Utf16(std::string_view ascii, bool littleEndian, bool mark) {
  std::string text;
  if (mark) text += littleEndian ? "\xFF\xFE" : "\xFE\xFF";
  for (char ch : ascii) {
    if (littleEndian) {
      text += ch;
      text += '\0';
    } else {
      text += '\0';
      text += ch;
    }
  }
  return text;
}

TEST(DetectMapForm, Rule) {
  struct Case {
    std::string text;
    MapForm form;
  };
  const std::string race =
      "<map mod=\"race\" version=\"1.0\">\r\n  <object name=\"object(1)\">\r\n"
      "    <position>1 2 3</position>\r\n    <rotation>0 0 0</rotation>\r\n"
      "    <model>971</model>\r\n  </object>\r\n</map>\r\n";
  const std::string editor =
      "<map edf:definitions=\"editor_main\">\r\n    <object id=\"a\" model=\"1\" posX=\"1\" "
      "posY=\"2\" posZ=\"3\"></object>\r\n</map>\r\n";
  const Case cases[] = {
      {race, MapForm::kRace},
      {editor, MapForm::kEditor},
      {"<vehicle posX='1'/>", MapForm::kEditor},
      {"<removeWorldObject\r\n\tposX = \"1\">", MapForm::kEditor},
      {"<map><object\nmodel=\"1\"\nposX=\"1\"/></map>", MapForm::kEditor},
      // pickups, peds and spawn points alone, as editor and deathmatch maps hold them
      {"<map>\n\t<pickup id=\"p\" type=\"health\" posX=\"1\" posY=\"2\" posZ=\"3\"/>\n"
       "\t<spawnpoint id=\"s\" vehicle=\"411\" posX=\"1\" posY=\"2\" posZ=\"3\"/>\n</map>",
       MapForm::kEditor},
      {"<ped model='7' posX='1'/>", MapForm::kEditor},
      {"<spawnpoint skin=\"0\" posX=\"1\"/>", MapForm::kEditor},
      // a race 1.0 map's spawn points and pickups have position elements
      {"<map><spawnpoint name=\"s\"><position>1 2 3</position></spawnpoint><pickup "
       "name=\"p\"><position>1 2 3</position></pickup></map>",
       MapForm::kRace},
      {"<pickups posX=\"1\"/>", MapForm::kRace},
      {"<pedestrian posX=\"1\"/>", MapForm::kRace},
      // a posX on some other element, or a name that only starts like one, does not count
      {"<marker posX=\"1\"/>", MapForm::kRace},
      {"<objects posX=\"1\"/>", MapForm::kRace},
      {"<object posXY=\"1\"/>", MapForm::kRace},
      {"<object aposX=\"1\"/>", MapForm::kRace},
      {"<object name=\"posX=\"/>", MapForm::kRace},
      {"<object name='a > posX=1'/>", MapForm::kRace},
      // one position element anywhere makes the map a race map, before or after
      {editor + "<position>1 2 3</position>", MapForm::kRace},
      {"<position/>" + editor, MapForm::kRace},
      {editor + "<positions/>", MapForm::kEditor},
      // comments and CDATA sections hold no tags
      {"<!-- <object posX=\"1\"/> -->", MapForm::kRace},
      {editor + "<!-- <position> -->", MapForm::kEditor},
      {editor + "<![CDATA[<position>]]>", MapForm::kEditor},
      {"<!-- open comment <object posX=\"1\"/>", MapForm::kRace},
      // no map at all
      {"", MapForm::kRace},
      {"CreateObject(1, 2, 3, 4, 5, 6, 7);", MapForm::kRace},
      {"<object posX", MapForm::kRace},
      {"<object", MapForm::kRace},
      // UTF-16, with and without a byte order mark, both byte orders
      {Utf16(editor, true, true), MapForm::kEditor},
      {Utf16(editor, false, true), MapForm::kEditor},
      {Utf16(editor, true, false), MapForm::kEditor},
      {Utf16(editor, false, false), MapForm::kEditor},
      {Utf16(race, true, true), MapForm::kRace},
  };
  for (const Case& c : cases) EXPECT_EQ(DetectMapForm(c.text), c.form) << c.text;
}

}  // namespace
}  // namespace zerft
