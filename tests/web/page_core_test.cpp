// The page's C functions as its worker calls them: the status of each run and the texts it
// leaves, the refusals with the codes and options that name them, its own refusal of a world or
// an interior, the messages in English and in Russian, and the bytes that a typed text becomes.

#include "page_core.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "conversion.h"
#include "dispatch.h"
#include "input_text.h"
#include "output_text.h"
#include "request.h"

namespace {

// One run as the worker starts it: the fields of the page, then the texts of the four boxes of
// editor map options.
struct Fields {
  int toSamp = 1;
  int editorMap = 0;
  int format = 0;
  int comments = 1;
  const char* world = "";
  const char* interior = "";
  const char* streamDistance = "";
  const char* drawDistance = "";
};

void PutInput(std::string_view bytes) {
  char* const room = zerft_input(bytes.size());
  ASSERT_NE(room, nullptr);
  if (!bytes.empty()) std::memcpy(room, bytes.data(), bytes.size());
}

int Convert(std::string_view bytes, const Fields& f) {
  PutInput(bytes);
  return zerft_convert(f.toSamp, f.editorMap, f.format, f.comments, f.world, f.interior,
                       f.streamDistance, f.drawDistance);
}

std::string Text(int which) { return {zerft_text(which), zerft_text_size(which)}; }

// An editor map as the MTA:SA editor saves it, a race map as a map maker edits it (LF line ends,
// a name in code page 1251: "Дом"), and a script.
const std::string kEditorMap =
    "<map edf:definitions=\"editor_main\">\n"
    "    <object id=\"wall (1)\" model=\"1337\" posX=\"249.5\" posY=\"-16.25\" posZ=\"13\" "
    "rotX=\"0\" rotY=\"0\" rotZ=\"90\"></object>\n"
    "</map>\n";
const std::string kRaceMap =
    "<map mod=\"race\" version=\"1.0\">\n"
    "  <object name=\"\xC4\xEE\xEC\">\n    <position>1 2 3</position>\n    <model>971</model>\n"
    "  </object>\n"
    "  <object name=\"b\">\n\t<position>1 2 3</position>\n\t<rotation>0 0 1.5</rotation>\n"
    "\t<model>971</model>\n  </object>\n</map>\n";
const std::string kScript = "CreateObject(1337, 1, 2, 3, 0, 0, 90);\n";

constexpr int kWorld = static_cast<int>(zerft::app::EditorOption::kWorld);
constexpr int kInterior = static_cast<int>(zerft::app::EditorOption::kInterior);
constexpr int kStreamDistance = static_cast<int>(zerft::app::EditorOption::kStreamDistance);
constexpr int kDrawDistance = static_cast<int>(zerft::app::EditorOption::kDrawDistance);

int CodeOf(zerft::app::RefusalKind kind) { return 1 + static_cast<int>(kind); }

TEST(PageCore, RefusesInAWindowsWordsWithTheCodeAndOptionOfEachRefusal) {
  using zerft::app::RefusalKind;
  const struct {
    const char* name;
    std::string input;
    Fields fields;
    int refusal;
    int option;
    std::string message;
  } cases[] = {
      {"a world that is no number",
       kEditorMap,
       {.world = "x"},
       kZerftNotAWholeNumber,
       kWorld,
       "the world needs a whole number of -1 or more, not \"x\"; nothing was converted."},
      {"an interior below -1",
       kEditorMap,
       {.interior = "-2"},
       kZerftNotAWholeNumber,
       kInterior,
       "the interior needs a whole number of -1 or more, not \"-2\"; nothing was converted."},
      {"an interior with a sign",
       kEditorMap,
       {.interior = "+1"},
       kZerftNotAWholeNumber,
       kInterior,
       "the interior needs a whole number of -1 or more, not \"+1\"; nothing was converted."},
      {"a world past an int",
       kEditorMap,
       {.world = "99999999999"},
       kZerftNotAWholeNumber,
       kWorld,
       "the world needs a whole number of -1 or more, not \"99999999999\"; nothing was "
       "converted."},
      {"a distance without the streamer form",
       kEditorMap,
       {.format = 1, .streamDistance = "300"},
       CodeOf(RefusalKind::kDistanceNeedsStreamerForm),
       kStreamDistance,
       "the stream distance needs CreateDynamicObject; nothing was converted."},
      {"a distance that is no number",
       kEditorMap,
       {.format = 2, .drawDistance = "far"},
       CodeOf(RefusalKind::kDistanceNotANumber),
       kDrawDistance,
       "draw distance \"far\" is not a number; nothing was converted."},
      // Known only once the map form is found in the text.
      {"an editor option of a race map",
       kRaceMap,
       {.format = 2, .drawDistance = "10"},
       CodeOf(RefusalKind::kEditorOptionForRaceMap),
       kDrawDistance,
       "the draw distance does not apply to a race map; nothing was converted."},
      {"streamer calls into a race map",
       kScript,
       {.toSamp = 0, .format = 2},
       CodeOf(RefusalKind::kStreamerFormIntoRaceMap),
       kWorld,
       "A race 1.0 map is made of CreateObject or xObjects text, CreateDynamicObject calls become "
       "an MTA:SA map; nothing was converted."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Convert(c.input, c.fields), kZerftRefused) << c.name;
    EXPECT_EQ(zerft_refusal(), c.refusal) << c.name;
    EXPECT_EQ(zerft_refusal_option(), c.option) << c.name;
    EXPECT_EQ(Text(kZerftMessage), c.message) << c.name;
    EXPECT_EQ(Text(kZerftMessageShown), c.message) << c.name;
    EXPECT_EQ(Text(kZerftOutput), "") << c.name;
    EXPECT_EQ(Text(kZerftProblems), "") << c.name;
  }
  zerft_release();
}

// In Russian, as the window speaks it: the app layer's Russian catalogue for its refusals, what a
// run that found nothing says, a character without a byte and the core's range check error; the
// page's own words for a world or interior field; the core's own words for its problems and the
// errors of XML, which name what the map holds.
TEST(PageCore, SpeaksRussianInTheAppLayersWordsWhenAsked) {
  const std::string withheld = "; конвертация не выполнена.";
  const struct {
    const char* name;
    std::string input;
    Fields fields;
    int status;
    std::string message;
    std::string problems;
  } cases[] = {
      {"a world that is no number",
       kEditorMap,
       {.world = "x"},
       kZerftRefused,
       "Мир должен быть целым числом от -1 и больше, а не \"x\"" + withheld,
       ""},
      {"an interior below -1",
       kEditorMap,
       {.interior = "-2"},
       kZerftRefused,
       "Интерьер должен быть целым числом от -1 и больше, а не \"-2\"" + withheld,
       ""},
      {"a distance without the streamer form",
       kEditorMap,
       {.format = 1, .streamDistance = "300"},
       kZerftRefused,
       "Дальность стриминга задается только для CreateDynamicObject" + withheld,
       ""},
      {"a distance that is no number, typed in Cyrillic",
       kEditorMap,
       {.format = 2, .drawDistance = "далеко"},
       kZerftRefused,
       "Дальность прорисовки \"далеко\" — не число" + withheld,
       ""},
      {"an editor option of a race map",
       kRaceMap,
       {.world = "0"},
       kZerftRefused,
       "Мир не подходит для карты race" + withheld,
       ""},
      {"streamer calls into a race map",
       kScript,
       {.toSamp = 0, .format = 2},
       kZerftRefused,
       "Карта race 1.0 делается из CreateObject или xObjects, а вызовы CreateDynamicObject "
       "становятся картой MTA:SA" +
           withheld,
       ""},
      {"a script given to MTAtoSAMP",
       kScript,
       {},
       kZerftFailed,
       "",
       "Объекты карты race не найдены; похоже, это скрипт SAMP: нажмите SAMPtoMTA.\n"},
      {"a race map that ends inside an element",
       kRaceMap.substr(0, kRaceMap.size() - 7) + "  <object name=\"c\">\n",
       {},
       kZerftFailed,
       "Ошибка проверки диапазона.",
       ""},
      {"a race map with a problem",
       kRaceMap,
       {},
       kZerftFailed,
       "",
       "object \"\xC4\xEE\xEC\" (line 2): no rotation.\n"},
      {"an editor map that is not XML",
       kEditorMap.substr(0, kEditorMap.size() - 7),
       {},
       kZerftFailed,
       "line 3: no element found.",
       ""},
  };
  zerft_set_language(1);
  for (const auto& c : cases) {
    EXPECT_EQ(Convert(c.input, c.fields), c.status) << c.name;
    EXPECT_EQ(Text(kZerftMessage), c.message) << c.name;
    EXPECT_EQ(Text(kZerftMessageShown), c.message) << c.name;
    EXPECT_EQ(Text(kZerftProblems), c.problems) << c.name;
  }
  // Past the problems kept, how many there were in all.
  std::string objects;
  for (int k = 0; k < 1001; ++k)
    objects += "  <object id=\"o\" model=\"1\" posX=\"1\" posY=\"2\"/>\n";
  EXPECT_EQ(Convert("<map edf:definitions=\"editor_main\">\n" + objects + "</map>\n", {}),
            kZerftFailed);
  const std::string shown = Text(kZerftProblemsShown);
  EXPECT_EQ(shown.substr(shown.rfind('\n', shown.size() - 2) + 1),
            "Всего проблем: 1001, показаны первые 1000.\n");
  const std::string printed = Text(kZerftProblems);
  EXPECT_EQ(printed.substr(printed.rfind('\n', printed.size() - 2) + 1),
            "1001 problems in all, the first 1000 of them shown.\n");

  PutInput("a\n// ₴");
  EXPECT_EQ(zerft_edited_bytes(0), kZerftUnmapped);
  EXPECT_EQ(
      Text(kZerftMessageShown),
      "Поле ввода, строка 2: у символа U+20b4 \"₴\" нет байта в кодовой странице 1251" + withheld);
  // English again, as zerft-convert words it.
  zerft_set_language(0);
  EXPECT_EQ(Convert(kEditorMap, {.world = "x"}), kZerftRefused);
  EXPECT_EQ(Text(kZerftMessage),
            "the world needs a whole number of -1 or more, not \"x\"; nothing was converted.");
  zerft_release();
}

TEST(PageCore, RunsAsZerftConvertRunsAndShowsItsTexts) {
  const struct {
    const char* name;
    std::string input;
    Fields fields;
    int status;
    int mapForm;
    std::string output;
    std::string message;
    std::string problems;       // as zerft-convert prints them
    std::string problemsShown;  // as the page lists them, in UTF-8
  } cases[] = {
      {"an editor map, its options given",
       kEditorMap,
       {.format = 2, .world = "0", .interior = "-1", .drawDistance = "1e2"},
       kZerftDone,
       1,
       "CreateDynamicObject(1337, 249.5, -16.25, 13.0, 0.0, 0.0, 90.0, 0, -1, -1, "
       "STREAMER_OBJECT_SD, 100.0); // wall (1)\r\n",
       "",
       "",
       ""},
      {"a race map, an element without its rotation left out and named",
       kRaceMap,
       {},
       kZerftFailed,
       0,
       "CreateObject(971,1,2,3,85.944000,0.000000,0.000000);//b\r\n",
       "",
       "object \"\xC4\xEE\xEC\" (line 2): no rotation.\n",
       "object \"Дом\" (line 2): no rotation.\n"},
      {"a script given to MTAtoSAMP",
       kScript,
       {},
       kZerftFailed,
       0,
       "",
       "",
       "no race map objects found; this looks like a SAMP script: press SAMPtoMTA.\n",
       "no race map objects found; this looks like a SAMP script: press SAMPtoMTA.\n"},
      {"an editor map that is not XML: no output",
       kEditorMap.substr(0, kEditorMap.size() - 7),  // without its "</map>"
       {},
       kZerftFailed,
       1,
       "",
       "line 3: no element found.",
       "",
       ""},
      // zerft-convert prints a problem whole, a zero byte that it quotes included.
      {"a problem with a zero byte, whole",
       "<map>\n  <object name=\"a" + std::string(1, '\0') +
           "b\">\n    <position>1 2 3</position>\n  </object>\n</map>\n",
       {},
       kZerftFailed,
       0,
       "",
       "",
       std::string("object \"a\0b\" (line 2): no rotation.\n", 36),
       std::string("object \"a\0b\" (line 2): no rotation.\n", 36)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Convert(c.input, c.fields), c.status) << c.name;
    EXPECT_EQ(zerft_map_form(), c.mapForm) << c.name;
    EXPECT_EQ(Text(kZerftOutput), c.output) << c.name;
    EXPECT_EQ(Text(kZerftMessage), c.message) << c.name;
    EXPECT_EQ(Text(kZerftProblems), c.problems) << c.name;
    EXPECT_EQ(Text(kZerftProblemsShown), c.problemsShown) << c.name;
    EXPECT_EQ(zerft_problem_count(), c.problems.empty() ? 0 : 1) << c.name;
    EXPECT_EQ(zerft_refusal(), 0) << c.name;
  }
  zerft_release();
}

// The output of a run as the window's host keeps it (core's OutputText).
std::string WindowOutput(std::string_view input, zerft::SampFormat format) {
  class Host : public zerft::ConversionHost {
   public:
    void LockControls() override {}
    void UnlockControls() override {}
    void ClearOutput() override { text.Clear(); }
    void AddOutputLine(std::string_view line) override { text.AddLine(line); }
    std::int64_t OutputLineCount() override { return text.LineCount(); }
    void DeleteOutputLine(std::int64_t index) override { text.DeleteLine(index); }
    void SetProgress(int) override {}
    void SetCaption(std::string_view) override {}
    zerft::OutputText text;
  } host;
  zerft::app::ConversionRequest request;
  request.format = format;
  zerft::app::Convert(request, zerft::MapForm::kRace, host, zerft::InputText(input),
                      zerft::app::FrontEnd::kWindow);
  return host.text.Text();
}

TEST(PageCore, KeepsTheOutputAsTheWindowsHostDoesPastTheRoomItGuessed) {
  // Long names, which each line's comment repeats: more output than the room for a script of a
  // map, so that it grows while the run goes on; xObjects, whose run deletes its last line.
  std::string map = "<map mod=\"race\" version=\"1.0\">\r\n";
  for (int k = 0; k < 3000; ++k) {
    map += "  <object name=\"" + std::string(500, static_cast<char>('a' + k % 26)) +
           "\">\r\n    <position>" + std::to_string(k) +
           " 2.5 -3</position>\r\n    <rotation>0 0 1</rotation>\r\n    <model>971</model>\r\n"
           "  </object>\r\n";
  }
  map += "</map>\r\n";
  for (const int format : {0, 1}) {
    const zerft::SampFormat samp =
        format == 1 ? zerft::SampFormat::xObjects : zerft::SampFormat::CreateObject;
    ASSERT_EQ(Convert(map, {.format = format}), kZerftDone) << format;
    const std::string output = Text(kZerftOutput);
    EXPECT_GT(output.size(), map.size() / 5 * 3) << format;
    EXPECT_EQ(output, WindowOutput(map, samp)) << format;
  }
  zerft_release();
}

TEST(PageCore, MakesATypedTextTheBytesThatARunTakes) {
  const struct {
    const char* name;
    std::string utf8;
    int shownUtf8;
    std::string bytes;
  } cases[] = {
      {"a script shown as cp1251", "CreateObject(1,2,3,4,5,6,7); // Дом\n", 0,
       "CreateObject(1,2,3,4,5,6,7); // \xC4\xEE\xEC\r\n"},
      {"a script shown as UTF-8", "CreateObject(1,2,3,4,5,6,7); // Дом\n", 1,
       "CreateObject(1,2,3,4,5,6,7); // Дом\r\n"},
      {"an editor map shown as cp1251", "<map>\n<object id=\"Дом\" posX=\"1\"/>", 0,
       "<map>\r\n<object id=\"Дом\" posX=\"1\"/>"},
      {"nothing", "", 0, ""},
  };
  for (const auto& c : cases) {
    PutInput(c.utf8);
    EXPECT_EQ(zerft_edited_bytes(c.shownUtf8), kZerftDone) << c.name;
    EXPECT_EQ(Text(kZerftInput), c.bytes) << c.name;
    EXPECT_EQ(zerft_unmapped_code(), 0) << c.name;
  }
  zerft_release();
}

TEST(PageCore, NamesATypedCharacterWithoutAByteByItsLine) {
  const struct {
    std::string utf8;
    int code;
    int line;
    std::string message;
  } cases[] = {
      {"中", 0x4E2D, 1,
       "The character U+4e2d \"中\" in line 1 of the input box has no byte in code page 1251; "
       "nothing was converted."},
      // A CR LF is one break, a CR alone or an LF alone one each.
      {"a\r\nb\rc\n// ₴", 0x20B4, 4,
       "The character U+20b4 \"₴\" in line 4 of the input box has no byte in code page 1251; "
       "nothing was converted."},
      {"\n\n\xF0\x9F\x98\x80", 0x1F600, 3,
       "The character U+1f600 \"\xF0\x9F\x98\x80\" in line 3 of the input box has no byte in "
       "code page 1251; nothing was converted."},
  };
  for (const auto& c : cases) {
    PutInput(c.utf8);
    EXPECT_EQ(zerft_edited_bytes(0), kZerftUnmapped) << c.utf8;
    EXPECT_EQ(zerft_unmapped_code(), c.code) << c.utf8;
    EXPECT_EQ(zerft_unmapped_line(), c.line) << c.utf8;
    EXPECT_EQ(Text(kZerftMessageShown), c.message) << c.utf8;
    EXPECT_EQ(Text(kZerftInput), "") << c.utf8;
    // The same text shown as UTF-8 keeps the character.
    PutInput(c.utf8);
    EXPECT_EQ(zerft_edited_bytes(1), kZerftDone) << c.utf8;
  }
  zerft_release();
}

}  // namespace
