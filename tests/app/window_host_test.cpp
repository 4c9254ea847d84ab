// A window's run: the requests of its buttons, the checks before the run, the output shown once
// at its end (also when it ends by an error) and the problems after it, in the window's words.

#include "window_host.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "app_error.h"
#include "errors.h"

namespace zerft::app {
namespace {

// A window that records what the run shows it, in order.
class FakeWindow : public WindowHost {
 public:
  void LockControls() override { shown.push_back("lock"); }
  void UnlockControls() override { shown.push_back("unlock"); }
  void SetProgress(int) override {}
  void SetCaption(std::string_view) override {}

  std::string input;
  bool edited = true;  // as a paste leaves it
  std::size_t outputRoom = std::string::npos;
  std::string output = "the output of the run before";
  std::vector<std::string> shown;

 protected:
  BoxTextBytes ReadInputBox() const override {
    return {input,           TextEncoding::kCp1251, edited,
            BoxRole::kInput, Withheld::kConversion, kWindowLanguage};
  }
  void ShowMapForm(MapForm form) override {
    shown.push_back(form == MapForm::kEditor ? "MTA:SA" : "race 1.0");
  }
  void ShowOutput(std::string_view text) override {
    if (text.size() > outputRoom) throw std::bad_alloc();
    output = text;
    shown.push_back("output");
  }
  void ShowProblems(const ConversionReport& report) override {
    shown.push_back(std::to_string(report.problemCount) + " problems");
  }
};

const std::string kRaceObject =
    "  <object name=\"a\">\r\n    <position>1 2 3</position>\r\n"
    "    <rotation>0 0 0</rotation>\r\n    <model>971</model>\r\n  </object>\r\n";
const std::string kRaceMap = "<map>\r\n" + kRaceObject + "</map>\r\n";

std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "no error";
}

TEST(WindowRequests, TakeTheChoicesThatTheirRunReads) {
  const ConversionRequest toSamp = MapToSampRequest(SampFormat::xObjects, false);
  EXPECT_EQ(toSamp.direction, Direction::kMapToSamp);
  EXPECT_EQ(toSamp.map, MapChoice::kAuto);
  EXPECT_EQ(toSamp.format, SampFormat::xObjects);
  EXPECT_FALSE(toSamp.comments);
  EXPECT_FALSE(toSamp.editor.world || toSamp.editor.interior);
  const ConversionRequest toRace = SampToMapRequest(MapForm::kRace, SampFormat::xObjects);
  EXPECT_EQ(toRace.direction, Direction::kSampToMap);
  EXPECT_EQ(toRace.map, MapChoice::kRace);
  EXPECT_EQ(toRace.format, SampFormat::xObjects);
  // An editor map reads every form: the one chosen is not named, so it is not refused.
  const ConversionRequest toEditor =
      SampToMapRequest(MapForm::kEditor, SampFormat::CreateDynamicObject);
  EXPECT_EQ(toEditor.map, MapChoice::kEditor);
  EXPECT_FALSE(toEditor.format);
  EXPECT_FALSE(CheckRequest(toEditor));
}

// The map form found is shown first, the output once the run has ended, its problems last.
TEST(WindowHost, ShowsTheFormFoundThenTheOutputThenTheProblems) {
  FakeWindow window;
  window.input =
      "<map edf:definitions=\"editor_main\">\r\n"
      "  <object id=\"стена\" model=\"980\" posX=\"1\" posY=\"2\" posZ=\"3\"/>\r\n"
      "  <object id=\"b\" model=\"980\" posY=\"2\" posZ=\"3\"/>\r\n"
      "</map>\r\n";
  window.Run(MapToSampRequest(SampFormat::CreateObject, true));
  EXPECT_EQ(window.shown,
            (std::vector<std::string>{"MTA:SA", "lock", "unlock", "output", "1 problems"}));
  EXPECT_EQ(window.output, "CreateObject(980, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0); // стена\r\n");

  // A race map run that finds nothing has a problem: what the text looks like, in the window's
  // words.
  window.shown.clear();
  window.input = "CreateObject(980,1,2,3,0,0,0);\r\n";
  window.Run(MapToSampRequest(SampFormat::CreateObject, true));
  EXPECT_EQ(window.shown,
            (std::vector<std::string>{"race 1.0", "lock", "unlock", "output", "1 problems"}));
  EXPECT_EQ(window.output, "");
}

// A refusal and a character without a byte stop the run before anything changes, in Russian.
TEST(WindowHost, RefusesBeforeAnythingChanges) {
  FakeWindow window;
  window.input = "CreateDynamicObject(980,1,2,3,0,0,0);\r\n";
  EXPECT_EQ(MessageOf([&] {
              window.Run(SampToMapRequest(MapForm::kRace, SampFormat::CreateDynamicObject));
            }),
            "Карта race 1.0 делается из CreateObject или xObjects, а вызовы CreateDynamicObject "
            "становятся картой MTA:SA; конвертация не выполнена");
  // Checked again once the map form is found: an editor option for a race map.
  window.input = kRaceMap;
  ConversionRequest withWorld = MapToSampRequest(SampFormat::CreateObject, true);
  withWorld.editor.world = 3;
  EXPECT_EQ(MessageOf([&] { window.Run(withWorld); }),
            "Мир не подходит для карты race; конвертация не выполнена");
  window.input = "CreateObject(980,1,2,3,0,0,0); // \xE2\x82\xB4\r\n";
  EXPECT_EQ(
      MessageOf([&] { window.Run(SampToMapRequest(MapForm::kRace, SampFormat::CreateObject)); }),
      "Поле ввода, строка 1: у символа U+20b4 \"\xE2\x82\xB4\" нет байта в кодовой "
      "странице 1251; конвертация не выполнена");
  EXPECT_TRUE(window.shown.empty());
  EXPECT_EQ(window.output, "the output of the run before");
}

// A run that ends by an error shows the lines that came before it, then the error goes on.
TEST(WindowHost, ShowsTheOutputOfARunThatEndsByAnError) {
  FakeWindow window;
  window.input = "<map>\r\n" + kRaceObject + "  <object name=\"b\">\r\n    <pos";
  EXPECT_THROW(window.Run(MapToSampRequest(SampFormat::CreateObject, true)), ERangeError);
  EXPECT_EQ(window.output, "CreateObject(971,1,2,3,0.000000,0.000000,0.000000);//a\r\n");
  EXPECT_EQ(window.shown.back(), "output");
}

// An output past the box's capacity ends the run at the line that would pass it, and one that
// the box cannot take is refused, each in the window's words.
TEST(WindowHost, OutputPastTheBoxsCapacityEndsTheRun) {
  FakeWindow window;
  window.input = "<map>\r\n" + kRaceObject + kRaceObject + "</map>\r\n";
  const std::string line = "CreateObject(971,1,2,3,0.000000,0.000000,0.000000);//a\r\n";
  window.SetMemoCapacity(line.size() + 10);
  EXPECT_EQ(window.MemoCapacity(), line.size() + 10);
  EXPECT_EQ(MessageOf([&] { window.Run(MapToSampRequest(SampFormat::CreateObject, true)); }),
            "Текст не помещается в поле");
  EXPECT_EQ(window.output, line);

  window.SetMemoCapacity(kMemoCapacity);
  window.outputRoom = line.size();
  window.output.clear();
  EXPECT_EQ(MessageOf([&] { window.Run(MapToSampRequest(SampFormat::CreateObject, true)); }),
            "Текст не помещается в поле");
  EXPECT_EQ(window.output, "");
}

}  // namespace
}  // namespace zerft::app
