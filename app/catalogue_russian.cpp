// The Russian catalogue: the words of the windows, short, as their own captions are; the names of
// the buttons, choices, options and calls stay as the window shows them. Written without "ё", as
// Russian desktop software is.

#include "catalogue.h"

namespace zerft::app {

std::string_view RussianText(Text text) {
  switch (text) {
    case Text::kProgramTitle:
      return "Зерфтор/Дезерфтор (Zerft convertor V1.0)";
    case Text::kAboutCaption:
      return "Zerft convertor V1.0";
    case Text::kAboutText:
      return "Программа для конвертирования карт из формат MTA для SAMP и обратно.\n"
             "Относительно медленно конвертирует из МТА потому-что код писал сам, а не юзал XML "
             "библиотеки...\n"
             "ну да ладно. Может еще будет одна версия...если багов будет много.Но мне и эта норм\n"
             "Автор: Vesk.";

    case Text::kSampToMapCommand:
      return "samp2mta";
    case Text::kSampToMapButton:
      return "SAMPtoMTA";
    case Text::kAutoMapFormOption:
      return "--map auto";
    case Text::kAutoMapFormChoice:
      return "определение формы карты по тексту";
    case Text::kEditorMapFormOption:
      return "--map editor";
    case Text::kEditorMapFormChoice:
      return "MTA:SA";
    case Text::kSampFormatOption:
      return "--format";
    case Text::kSampFormatChoice:
      return "форма SAMP";
    case Text::kStreamerFormOption:
      return "--format dynamic";
    case Text::kStreamerFormChoice:
      return "CreateDynamicObject";
    case Text::kWorldOption:
      return "--world";
    case Text::kWorldChoice:
      return "мир";
    case Text::kInteriorOption:
      return "--interior";
    case Text::kInteriorChoice:
      return "интерьер";
    case Text::kStreamDistanceOption:
      return "--stream-distance";
    case Text::kStreamDistanceChoice:
      return "дальность стриминга";
    case Text::kDrawDistanceOption:
      return "--draw-distance";
    case Text::kDrawDistanceChoice:
      return "дальность прорисовки";
    case Text::kStreamDistanceValue:
      return "дальность стриминга";
    case Text::kDrawDistanceValue:
      return "дальность прорисовки";

    case Text::kDoesNotApply:
      return "%1 не подходит для %2";
    case Text::kDoesNotApplyToEditorMap:
      return "%1 не подходит для %2 %3: читается любая форма";
    case Text::kStreamerFormIntoRaceMap:
      return "Карта race 1.0 делается из CreateObject или xObjects, а вызовы CreateDynamicObject "
             "становятся картой MTA:SA";
    case Text::kNeeds:
      return "%1 задается только для %2";
    case Text::kDoesNotApplyToRaceMap:
      return "%1 не подходит для карты race";
    case Text::kNotANumber:
      return "%1 %2 — не число";

    case Text::kNoRaceMapObjects:
      return "Объекты карты race не найдены";
    case Text::kNoSampObjects:
      return "Объекты SAMP не найдены";
    case Text::kTextIsEmpty:
      return "%1; текст пуст";
    case Text::kLooksLike:
      return "%1; похоже, это %2";
    case Text::kLooksLikeWithAction:
      return "%1; похоже, это %2: %3";
    case Text::kLooksLikeEditorMap:
      return "карта редактора MTA:SA";
    case Text::kUseEditorMapForm:
      return "используйте --map editor";
    case Text::kLooksLikeScript:
      return "скрипт SAMP";
    case Text::kUseSampToMap:
      return "используйте samp2mta";
    case Text::kPressSampToMap:
      return "нажмите SAMPtoMTA";
    case Text::kLooksLikeMap:
      return "карта";
    case Text::kUseMapToSamp:
      return "используйте mta2samp";
    case Text::kPressMapToSamp:
      return "нажмите MTAtoSAMP";
    case Text::kLooksLikeRows:
      return "строки xObjects";
    case Text::kUseRows:
      return "используйте --format xobjects";
    case Text::kChooseRows:
      return "выберите xObjects";
    case Text::kLooksLikeCalls:
      return "вызовы CreateObject";
    case Text::kUseCalls:
      return "используйте --format createobject";
    case Text::kChooseCalls:
      return "выберите CreateObject";
    case Text::kLooksLikeEditorScript:
      return "объекты стримера, транспорт, удаленные здания, пикапы, актеры или классы игроков";
    case Text::kChooseEditorMapForm:
      return "выберите MTA:SA";
    case Text::kNoEditorMapElements:
      return "Элементы карты редактора не найдены";
    case Text::kNoSampCalls:
      return "Вызовы SAMP не найдены";
    case Text::kLooksLikeRaceMap:
      return "карта race 1.0";
    case Text::kUseRaceMapForm:
      return "используйте --map race";
    case Text::kChooseRaceMapForm:
      return "выберите race 1.0";

    case Text::kInputBox:
      return "поле ввода";
    case Text::kOutputBox:
      return "поле вывода";
    case Text::kConversionWithheld:
      return "конвертация не выполнена";
    case Text::kSaveWithheld:
      return "файл не сохранен";
    case Text::kUnmappedCharacter:
      return "%4, строка %3: у символа U+%1 \"%2\" нет байта в кодовой странице 1251; %5";

    case Text::kCannotOpenFile:
      return "Не удается открыть файл %1";
    case Text::kCannotCreateFile:
      return "Не удается создать файл %1";
    case Text::kStreamReadError:
      return "Ошибка чтения файла";
    case Text::kStreamWriteError:
      return "Ошибка записи файла";
    case Text::kTextExceedsMemoCapacity:
      return "Текст не помещается в поле";
    case Text::kRangeCheckError:
      return "Ошибка проверки диапазона";
    case Text::kFloatingPointOverflow:
      return "Переполнение при операции с плавающей точкой";
    case Text::kOutOfMemory:
      return "Недостаточно памяти";

    case Text::kMoreProblems:
      return "Всего проблем: %1, показаны первые %2.";
    case Text::kMoreWarnings:
      return "Всего предупреждений: %1, показаны первые %2.";
    case Text::kWarningsHeading:
      return "Предупреждения:";

    case Text::kFindCaption:
      return "Найти";
    case Text::kFindLabel:
      return "Текст:";
    case Text::kTextNotFound:
      return "Не удается найти \"%1\"";

    case Text::kCount:
      break;
  }
  return {};
}

}  // namespace zerft::app
