// The catalogues of the app layer's texts: every text in both languages, the windows' Russian
// messages as a user reads them, and the errors of an error box in either language.

#include <gtest/gtest.h>

#include <exception>
#include <new>
#include <set>
#include <string>

#include "app_error.h"
#include "catalogue.h"
#include "errors.h"
#include "file_error.h"
#include "messages.h"

namespace zerft::app {
namespace {

// The parts that a text fills in: "%1", "%2", ...
std::multiset<char> PartsOf(std::string_view text) {
  std::multiset<char> parts;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9') parts.insert(text[i + 1]);
  }
  return parts;
}

TEST(Catalogue, EveryTextIsInBothLanguagesWithTheSameParts) {
  for (int i = 0; i < static_cast<int>(Text::kCount); ++i) {
    const auto text = static_cast<Text>(i);
    const std::string_view english = EnglishText(text);
    const std::string_view russian = RussianText(text);
    EXPECT_FALSE(english.empty()) << i;
    EXPECT_FALSE(russian.empty()) << i;
    EXPECT_EQ(PartsOf(english), PartsOf(russian)) << english << " / " << russian;
  }
}

// A text that names no button, call or option is Russian words; the names stay as the window
// and the command line show them.
TEST(Catalogue, RussianTextsAreRussianWhereTheyAreWords) {
  const auto hasCyrillic = [](std::string_view text) {
    return text.find('\xD0') != std::string_view::npos ||
           text.find('\xD1') != std::string_view::npos;
  };
  const Text words[] = {Text::kAutoMapFormChoice, Text::kSampFormatChoice,  Text::kWorldChoice,
                        Text::kDoesNotApply,      Text::kNoSampObjects,     Text::kLooksLikeRows,
                        Text::kChooseRows,        Text::kUnmappedCharacter, Text::kCannotOpenFile,
                        Text::kRangeCheckError,   Text::kMoreProblems,      Text::kFindLabel,
                        Text::kTextNotFound};
  for (const Text text : words) EXPECT_TRUE(hasCyrillic(RussianText(text))) << RussianText(text);
  EXPECT_EQ(RussianText(Text::kSampToMapButton), "SAMPtoMTA");
  EXPECT_EQ(RussianText(Text::kStreamDistanceOption), "--stream-distance");
}

TEST(RussianMessages, RefusalsNameTheWindowsChoicesInRussian) {
  const struct {
    Refusal refusal;
    const char* window;
  } cases[] = {
      {Refusal(RefusalKind::kAutoMapFormForSampToMap),
       "Определение формы карты по тексту не подходит для SAMPtoMTA"},
      {Refusal(RefusalKind::kSampFormatForEditorMap),
       "Форма SAMP не подходит для SAMPtoMTA MTA:SA: читается любая форма"},
      {Refusal(RefusalKind::kStreamerFormIntoRaceMap),
       "Карта race 1.0 делается из CreateObject или xObjects, а вызовы CreateDynamicObject "
       "становятся картой MTA:SA"},
      {Refusal(RefusalKind::kDistanceNeedsStreamerForm, EditorOption::kDrawDistance),
       "Дальность прорисовки задается только для CreateDynamicObject"},
      {Refusal(RefusalKind::kEditorOptionForRaceMap, EditorOption::kWorld),
       "Мир не подходит для карты race"},
      {Refusal(RefusalKind::kEditorOptionForRaceMap, EditorOption::kInterior),
       "Интерьер не подходит для карты race"},
      {Refusal(RefusalKind::kDistanceNotANumber, EditorOption::kStreamDistance, "far"),
       "Дальность стриминга \"far\" — не число"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RefusalMessage(c.refusal, FrontEnd::kWindow, Language::kRussian), c.window);
  }
  // The command line's options keep their spelling in any language.
  EXPECT_EQ(RefusalMessage(
                Refusal(RefusalKind::kDistanceNeedsStreamerForm, EditorOption::kStreamDistance),
                FrontEnd::kCommandLine, Language::kRussian),
            "--stream-distance задается только для --format dynamic");
}

TEST(RussianMessages, NothingFoundSaysWhatTheTextLooksLikeAndWhatToPress) {
  const struct {
    Direction direction;
    SampFormat format;
    TextKind kind;
    const char* window;
  } cases[] = {
      {Direction::kMapToSamp, SampFormat::CreateObject, TextKind::kEmpty,
       "Объекты карты race не найдены; текст пуст"},
      {Direction::kMapToSamp, SampFormat::CreateObject, TextKind::kEditorMap,
       "Объекты карты race не найдены; похоже, это карта редактора MTA:SA"},
      {Direction::kMapToSamp, SampFormat::CreateObject, TextKind::kCreateObjectCalls,
       "Объекты карты race не найдены; похоже, это скрипт SAMP: нажмите SAMPtoMTA"},
      {Direction::kSampToMap, SampFormat::CreateObject, TextKind::kXObjectsRows,
       "Объекты SAMP не найдены; похоже, это строки xObjects: выберите xObjects"},
      {Direction::kSampToMap, SampFormat::CreateObject, TextKind::kEditorScript,
       "Объекты SAMP не найдены; похоже, это объекты стримера, транспорт, удаленные здания, "
       "пикапы, "
       "актеры или классы игроков: выберите MTA:SA"},
      {Direction::kSampToMap, SampFormat::CreateObject, TextKind::kOther,
       "Объекты SAMP не найдены"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(
        NothingFoundMessage(c.direction, c.format, c.kind, FrontEnd::kWindow, Language::kRussian),
        c.window);
  }
}

TEST(RussianMessages, EditorRunThatFindsNothingAndWarnings) {
  constexpr Language ru = Language::kRussian;
  const struct {
    Direction direction;
    TextKind kind;
    const char* window;
  } cases[] = {
      {Direction::kMapToSamp, TextKind::kEmpty, "Элементы карты редактора не найдены; текст пуст"},
      {Direction::kMapToSamp, TextKind::kCreateObjectCalls,
       "Элементы карты редактора не найдены; похоже, это скрипт SAMP: нажмите SAMPtoMTA"},
      {Direction::kMapToSamp, TextKind::kRaceMap,
       "Элементы карты редактора не найдены; похоже, это карта race 1.0: выберите race 1.0"},
      {Direction::kSampToMap, TextKind::kEditorMap,
       "Вызовы SAMP не найдены; похоже, это карта: нажмите MTAtoSAMP"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EditorNothingFoundMessage(c.direction, c.kind, FrontEnd::kWindow, ru), c.window);
  }
  EXPECT_EQ(WarningsHeading(ru), "Предупреждения:");
  EXPECT_EQ(MoreWarningsMessage(1234, 20, ru), "Всего предупреждений: 1234, показаны первые 20.");
}

TEST(RussianMessages, CharacterWithoutAByteNamesTheBoxFirst) {
  constexpr Language ru = Language::kRussian;
  EXPECT_EQ(UnmappedCharacterMessage(0x20B4, 3, BoxName(BoxRole::kOutput, ru),
                                     WithheldText(Withheld::kSave, ru), ru),
            "Поле вывода, строка 3: у символа U+20b4 \"\xE2\x82\xB4\" нет байта в кодовой "
            "странице 1251; файл не сохранен");
  EXPECT_EQ(UnmappedCharacterMessage(0x1F600, 12, BoxName(BoxRole::kInput, ru),
                                     WithheldText(Withheld::kConversion, ru), ru),
            "Поле ввода, строка 12: у символа U+1f600 \"\xF0\x9F\x98\x80\" нет байта в кодовой "
            "странице 1251; конвертация не выполнена");
}

TEST(RussianMessages, ProblemCountAndFind) {
  EXPECT_EQ(MoreProblemsMessage(1234, 20, Language::kRussian),
            "Всего проблем: 1234, показаны первые 20.");
  EXPECT_EQ(MoreProblemsMessage(1234, 20, Language::kEnglish),
            "1234 problems in all, the first 20 of them shown.");
  EXPECT_EQ(FindCaption(Language::kRussian), "Найти");
  EXPECT_EQ(FindLabel(Language::kRussian), "Текст:");
  EXPECT_EQ(TextNotFoundMessage("стена", Language::kRussian), "Не удается найти \"стена\"");
  EXPECT_EQ(TextNotFoundMessage("wall", Language::kEnglish), "Cannot find \"wall\"");
}

// The program's title and the about box's caption are its own in either language; the about
// box's Russian text opens with the program's own three lines, each ended by a line feed alone.
TEST(Catalogue, TitleAndAboutBoxAreTheProgramsOwn) {
  for (const Language language : {Language::kEnglish, Language::kRussian}) {
    EXPECT_EQ(ProgramTitle(language), "Зерфтор/Дезерфтор (Zerft convertor V1.0)");
    EXPECT_EQ(AboutCaption(language), "Zerft convertor V1.0");
    EXPECT_EQ(AboutText(language).find('\r'), std::string_view::npos);
  }
  const std::string_view about = AboutText(Language::kRussian);
  EXPECT_EQ(
      about.substr(0, about.find("Автор")),
      "Программа для конвертирования карт из формат MTA для SAMP и обратно.\n"
      "Относительно медленно конвертирует из МТА потому-что код писал сам, а не юзал XML "
      "библиотеки...\n"
      "ну да ладно. Может еще будет одна версия...если багов будет много.Но мне и эта норм\n");
  EXPECT_NE(AboutText(Language::kEnglish), about);
}

// The error box words the errors that the app layer knows in the language asked for; in
// English each reads exactly as zerft-convert writes it.
TEST(ErrorBoxMessage, WordsTheFileAndCoreErrorsInEitherLanguage) {
  const struct {
    std::exception_ptr error;
    std::string english;
    std::string russian;
  } cases[] = {
      {std::make_exception_ptr(FileError(FileProblem::kCannotOpen, "/tmp/карта.map")),
       "Cannot open file /tmp/карта.map.", "Не удается открыть файл /tmp/карта.map."},
      {std::make_exception_ptr(FileError(FileProblem::kCannotCreate, "out.txt")),
       "Cannot create file out.txt.", "Не удается создать файл out.txt."},
      {std::make_exception_ptr(FileError(FileProblem::kStreamRead)), "Stream read error.",
       "Ошибка чтения файла."},
      {std::make_exception_ptr(FileError(FileProblem::kStreamWrite)), "Stream write error.",
       "Ошибка записи файла."},
      {std::make_exception_ptr(FileError(FileProblem::kTextExceedsMemoCapacity)),
       "Text exceeds memo capacity.", "Текст не помещается в поле."},
      {std::make_exception_ptr(ERangeError()), "Range check error.", "Ошибка проверки диапазона."},
      {std::make_exception_ptr(EOverflow()), "Floating point overflow.",
       "Переполнение при операции с плавающей точкой."},
      {std::make_exception_ptr(std::bad_alloc()), "Out of memory.", "Недостаточно памяти."},
  };
  for (const auto& c : cases) {
    const ShownMessage english = ErrorBoxMessage(c.error, Language::kEnglish);
    const ShownMessage russian = ErrorBoxMessage(c.error, Language::kRussian);
    EXPECT_EQ(english.text, c.english);
    EXPECT_EQ(russian.text, c.russian);
    EXPECT_EQ(russian.encoding, TextEncoding::kUtf8);
  }
  // The command line's own message of each file error is the English one.
  EXPECT_STREQ(FileError(FileProblem::kCannotOpen, "x").what(), "Cannot open file x");
  EXPECT_STREQ(ERangeError().what(), "Range check error");
}

// What the app layer does not word keeps the words that its thrower gave: an AppError its own
// (UTF-8), and a core problem the core's, which are code page 1251 bytes.
TEST(ErrorBoxMessage, KeepsTheWordsOfOtherErrors) {
  const ShownMessage app =
      ErrorBoxMessage(std::make_exception_ptr(AppError("Поле ввода")), Language::kRussian);
  EXPECT_EQ(app.text, "Поле ввода.");
  EXPECT_EQ(app.encoding, TextEncoding::kUtf8);
  const ShownMessage core = ErrorBoxMessage(
      std::make_exception_ptr(ConversionError("line 4: mismatched tag")), Language::kRussian);
  EXPECT_EQ(core.text, "line 4: mismatched tag.");
  EXPECT_EQ(core.encoding, TextEncoding::kCp1251);
  EXPECT_EQ(ErrorBoxMessage(std::make_exception_ptr(42), Language::kRussian).text, "");
}

}  // namespace
}  // namespace zerft::app
