#include "messages.h"

#include <cstdio>
#include <initializer_list>
#include <new>

#include "app_error.h"
#include "catalogue.h"
#include "conversion_report.h"
#include "errors.h"
#include "text_encoding.h"

namespace zerft::app {

namespace {

// `pattern` with each %1 to %9 replaced by its part.
std::string Filled(std::string_view pattern, std::initializer_list<std::string_view> parts) {
  std::string text;
  text.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    const auto index = static_cast<std::size_t>(next - '1');
    if (pattern[i] == '%' && next >= '1' && next <= '9' && index < parts.size()) {
      text += parts.begin()[index];
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

// The Cyrillic small letters and their capitals in UTF-8: а to п (D0 B0..BF, capitals D0 90..9F),
// р to я (D1 80..8F, capitals D0 A0..AF), and ё (D1 91, capital D0 81).
void CapitalizeFirstLetter(std::string& text) {
  if (text.empty()) return;
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  if (byte(0) >= 'a' && byte(0) <= 'z') {
    text[0] = static_cast<char>(byte(0) - 'a' + 'A');
  } else if (text.size() >= 2 && byte(0) == 0xD0 && byte(1) >= 0xB0 && byte(1) <= 0xBF) {
    text[1] = static_cast<char>(byte(1) - 0x20);
  } else if (text.size() >= 2 && byte(0) == 0xD1 && byte(1) >= 0x80 && byte(1) <= 0x8F) {
    text[0] = static_cast<char>(0xD0);
    text[1] = static_cast<char>(byte(1) + 0x20);
  } else if (text.size() >= 2 && byte(0) == 0xD1 && byte(1) == 0x91) {
    text[0] = static_cast<char>(0xD0);
    text[1] = static_cast<char>(0x81);
  }
}

// A whole message in `language`.
std::string Sentence(std::string text, Language language) {
  if (language == Language::kRussian) CapitalizeFirstLetter(text);
  return text;
}

// A choice of a run, as a message names it.
enum class Choice {
  kSampToMap,
  kAutoMapForm,
  kEditorMapForm,
  kSampFormat,
  kStreamerForm,
  kWorld,
  kInterior,
  kStreamDistance,
  kDrawDistance,
};

// The command line names its commands and options; a window its buttons and choices, and the
// choices it does not offer by what they are.
Text NameOf(Choice choice, FrontEnd speaker) {
  const bool cli = speaker == FrontEnd::kCommandLine;
  switch (choice) {
    case Choice::kSampToMap:
      return cli ? Text::kSampToMapCommand : Text::kSampToMapButton;
    case Choice::kAutoMapForm:
      return cli ? Text::kAutoMapFormOption : Text::kAutoMapFormChoice;
    case Choice::kEditorMapForm:
      return cli ? Text::kEditorMapFormOption : Text::kEditorMapFormChoice;
    case Choice::kSampFormat:
      return cli ? Text::kSampFormatOption : Text::kSampFormatChoice;
    case Choice::kStreamerForm:
      return cli ? Text::kStreamerFormOption : Text::kStreamerFormChoice;
    case Choice::kWorld:
      return cli ? Text::kWorldOption : Text::kWorldChoice;
    case Choice::kInterior:
      return cli ? Text::kInteriorOption : Text::kInteriorChoice;
    case Choice::kStreamDistance:
      return cli ? Text::kStreamDistanceOption : Text::kStreamDistanceChoice;
    case Choice::kDrawDistance:
      break;
  }
  return cli ? Text::kDrawDistanceOption : Text::kDrawDistanceChoice;
}

Choice ChoiceOf(EditorOption option) {
  switch (option) {
    case EditorOption::kWorld:
      return Choice::kWorld;
    case EditorOption::kInterior:
      return Choice::kInterior;
    case EditorOption::kStreamDistance:
      return Choice::kStreamDistance;
    case EditorOption::kDrawDistance:
      break;
  }
  return Choice::kDrawDistance;
}

// What a text that a run found nothing in looks like, and what reads it.
struct Hint {
  Text looksLike;
  Text cliAction;
  Text windowAction;  // kCount: the window has no choice to make (it finds the form)
};

const Hint* HintFor(Direction direction, SampFormat format, TextKind kind) {
  static constexpr Hint kEditorMap = {Text::kLooksLikeEditorMap, Text::kUseEditorMapForm,
                                      Text::kCount};
  static constexpr Hint kScript = {Text::kLooksLikeScript, Text::kUseSampToMap,
                                   Text::kPressSampToMap};
  static constexpr Hint kMap = {Text::kLooksLikeMap, Text::kUseMapToSamp, Text::kPressMapToSamp};
  static constexpr Hint kRows = {Text::kLooksLikeRows, Text::kUseRows, Text::kChooseRows};
  static constexpr Hint kCalls = {Text::kLooksLikeCalls, Text::kUseCalls, Text::kChooseCalls};
  static constexpr Hint kEditorScript = {Text::kLooksLikeEditorScript, Text::kUseEditorMapForm,
                                         Text::kChooseEditorMapForm};
  if (direction == Direction::kMapToSamp) {
    switch (kind) {
      case TextKind::kEditorMap:
        return &kEditorMap;
      case TextKind::kCreateObjectCalls:
      case TextKind::kXObjectsRows:
      case TextKind::kEditorScript:
        return &kScript;
      default:
        return nullptr;
    }
  }
  if (direction == Direction::kSampToSamp) {
    // Every form is read: only a map is text of another kind.
    return kind == TextKind::kEditorMap || kind == TextKind::kRaceMap ? &kMap : nullptr;
  }
  const bool rows = format == SampFormat::xObjects;
  switch (kind) {
    case TextKind::kEditorMap:
    case TextKind::kRaceMap:
      return &kMap;
    case TextKind::kXObjectsRows:
      return rows ? nullptr : &kRows;
    case TextKind::kCreateObjectCalls:
      return rows ? &kCalls : nullptr;
    case TextKind::kEditorScript:
      return &kEditorScript;
    default:
      return nullptr;
  }
}

// What an editor map run's text looks like when the run found nothing, and what reads it.
const Hint* EditorHintFor(Direction direction, TextKind kind) {
  static constexpr Hint kScript = {Text::kLooksLikeScript, Text::kUseSampToMap,
                                   Text::kPressSampToMap};
  static constexpr Hint kMap = {Text::kLooksLikeMap, Text::kUseMapToSamp, Text::kPressMapToSamp};
  static constexpr Hint kRaceMap = {Text::kLooksLikeRaceMap, Text::kUseRaceMapForm,
                                    Text::kChooseRaceMapForm};
  if (direction == Direction::kMapToSamp) {
    switch (kind) {
      case TextKind::kCreateObjectCalls:
      case TextKind::kXObjectsRows:
      case TextKind::kEditorScript:
        return &kScript;
      case TextKind::kRaceMap:
        return &kRaceMap;
      default:
        return nullptr;
    }
  }
  return kind == TextKind::kEditorMap || kind == TextKind::kRaceMap ? &kMap : nullptr;
}

// `nothing` (what was not found), then "; the text is empty", or "; this looks like ...: <action>"
// for `hint`, as a sentence in `language`.
std::string WithHint(Text nothing, TextKind kind, const Hint* hint, FrontEnd speaker,
                     Language language) {
  const auto text = [language](Text t) { return TextOf(t, language); };
  if (kind == TextKind::kEmpty) {
    return Sentence(Filled(text(Text::kTextIsEmpty), {text(nothing)}), language);
  }
  if (hint == nullptr) return Sentence(std::string(text(nothing)), language);
  const Text action = speaker == FrontEnd::kCommandLine ? hint->cliAction : hint->windowAction;
  if (action == Text::kCount) {
    return Sentence(Filled(text(Text::kLooksLike), {text(nothing), text(hint->looksLike)}),
                    language);
  }
  return Sentence(Filled(text(Text::kLooksLikeWithAction),
                         {text(nothing), text(hint->looksLike), text(action)}),
                  language);
}

}  // namespace

std::string_view ProgramTitle(Language language) { return TextOf(Text::kProgramTitle, language); }

std::string_view AboutCaption(Language language) { return TextOf(Text::kAboutCaption, language); }

std::string_view AboutText(Language language) { return TextOf(Text::kAboutText, language); }

std::string RefusalMessage(const Refusal& refusal, FrontEnd speaker, Language language) {
  const auto text = [language](Text t) { return TextOf(t, language); };
  const auto name = [&](Choice choice) { return text(NameOf(choice, speaker)); };
  std::string message;
  switch (refusal.kind) {
    case RefusalKind::kAutoMapFormForSampToMap:
      message =
          Filled(text(Text::kDoesNotApply), {name(Choice::kAutoMapForm), name(Choice::kSampToMap)});
      break;
    case RefusalKind::kSampFormatForEditorMap:
      message = Filled(
          text(Text::kDoesNotApplyToEditorMap),
          {name(Choice::kSampFormat), name(Choice::kSampToMap), name(Choice::kEditorMapForm)});
      break;
    case RefusalKind::kStreamerFormIntoRaceMap:
      // Named by the forms alone, so that it reads the same from every front end.
      message = text(Text::kStreamerFormIntoRaceMap);
      break;
    case RefusalKind::kDistanceNeedsStreamerForm:
      message =
          Filled(text(Text::kNeeds), {name(ChoiceOf(refusal.option)), name(Choice::kStreamerForm)});
      break;
    case RefusalKind::kEditorOptionForRaceMap:
      message = Filled(text(Text::kDoesNotApplyToRaceMap), {name(ChoiceOf(refusal.option))});
      break;
    case RefusalKind::kDistanceNotANumber:
      message =
          Filled(text(Text::kNotANumber),
                 {text(refusal.option == EditorOption::kStreamDistance ? Text::kStreamDistanceValue
                                                                       : Text::kDrawDistanceValue),
                  QuotedValue(refusal.value)});
      break;
  }
  return Sentence(std::move(message), language);
}

std::string NothingFoundMessage(Direction direction, SampFormat format, TextKind kind,
                                FrontEnd speaker, Language language) {
  return WithHint(
      direction == Direction::kMapToSamp ? Text::kNoRaceMapObjects : Text::kNoSampObjects, kind,
      HintFor(direction, format, kind), speaker, language);
}

std::string EditorNothingFoundMessage(Direction direction, TextKind kind, FrontEnd speaker,
                                      Language language) {
  return WithHint(
      direction == Direction::kMapToSamp ? Text::kNoEditorMapElements : Text::kNoSampCalls, kind,
      EditorHintFor(direction, kind), speaker, language);
}

std::string_view WarningsHeading(Language language) {
  return TextOf(Text::kWarningsHeading, language);
}

std::string_view WarningPrefix() { return "warning: "; }

std::string_view BoxName(BoxRole box, Language language) {
  return TextOf(box == BoxRole::kInput ? Text::kInputBox : Text::kOutputBox, language);
}

std::string_view WithheldText(Withheld what, Language language) {
  return TextOf(what == Withheld::kConversion ? Text::kConversionWithheld : Text::kSaveWithheld,
                language);
}

std::string UnmappedCharacterMessage(char32_t code, std::int64_t line, std::string_view boxName,
                                     std::string_view withheld, Language language) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "%04x", static_cast<unsigned>(code));
  std::string character;
  AppendUtf8(character, code);
  return Sentence(Filled(TextOf(Text::kUnmappedCharacter, language),
                         {hex, character, std::to_string(line), boxName, withheld}),
                  language);
}

std::string_view FileFilterDescription(FileDialog dialog, FileKind kind) {
  // The open and the save dialog spell the descriptions each their own way.
  const bool open = dialog == FileDialog::kOpen;
  switch (kind) {
    case FileKind::kMap:
      return open ? "Карты MTA(*.map)" : "Карты MTA (*.map)";
    case FileKind::kText:
      return open ? "Текстовый файл (*.txt)" : "Текстовый файл(*.txt)";
    case FileKind::kPawn:
      return "Скрипт Pawn (*.pwn)";
    case FileKind::kAll:
      break;
  }
  return open ? "Все файлы (*.*)" : "Все файлы(*.*)";
}

std::string FileErrorMessage(const FileError& error, Language language) {
  if (language == Language::kEnglish) return error.what();
  switch (error.Problem()) {
    case FileProblem::kCannotOpen:
      return Filled(TextOf(Text::kCannotOpenFile, language), {error.Path()});
    case FileProblem::kCannotCreate:
      return Filled(TextOf(Text::kCannotCreateFile, language), {error.Path()});
    case FileProblem::kStreamRead:
      return std::string(TextOf(Text::kStreamReadError, language));
    case FileProblem::kStreamWrite:
      return std::string(TextOf(Text::kStreamWriteError, language));
    case FileProblem::kTextExceedsMemoCapacity:
      break;
  }
  return std::string(TextExceedsMemoCapacityMessage(language));
}

std::string_view TextExceedsMemoCapacityMessage(Language language) {
  return TextOf(Text::kTextExceedsMemoCapacity, language);
}

std::string MoreProblemsMessage(std::int64_t total, std::size_t shown, Language language) {
  return Filled(TextOf(Text::kMoreProblems, language),
                {std::to_string(total), std::to_string(shown)});
}

std::string MoreWarningsMessage(std::int64_t total, std::size_t shown, Language language) {
  return Filled(TextOf(Text::kMoreWarnings, language),
                {std::to_string(total), std::to_string(shown)});
}

ShownMessage ErrorBoxMessage(const std::exception_ptr& error, Language language) {
  const auto shown = [](std::string_view message, TextEncoding encoding) {
    return ShownMessage{ErrorBoxText(message), encoding};
  };
  try {
    std::rethrow_exception(error);
  } catch (const FileError& e) {
    return shown(FileErrorMessage(e, language), TextEncoding::kUtf8);
  } catch (const AppError& e) {
    return shown(e.what(), TextEncoding::kUtf8);
  } catch (const ERangeError&) {
    return shown(TextOf(Text::kRangeCheckError, language), TextEncoding::kUtf8);
  } catch (const EOverflow&) {
    return shown(TextOf(Text::kFloatingPointOverflow, language), TextEncoding::kUtf8);
  } catch (const ConversionError& e) {
    return shown(e.what(), TextEncoding::kCp1251);
  } catch (const std::bad_alloc&) {
    return shown(TextOf(Text::kOutOfMemory, language), TextEncoding::kUtf8);
  } catch (...) {
    return {};
  }
}

std::string_view FindCaption(Language language) { return TextOf(Text::kFindCaption, language); }

std::string_view FindLabel(Language language) { return TextOf(Text::kFindLabel, language); }

std::string TextNotFoundMessage(std::string_view text, Language language) {
  return Filled(TextOf(Text::kTextNotFound, language), {text});
}

}  // namespace zerft::app
