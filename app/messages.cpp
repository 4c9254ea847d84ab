#include "messages.h"

#include <cstdio>
#include <initializer_list>

#include "conversion_report.h"
#include "text_encoding.h"

namespace zerft::app {

namespace {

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
std::string_view NameOf(Choice choice, FrontEnd speaker) {
  const bool cli = speaker == FrontEnd::kCommandLine;
  switch (choice) {
    case Choice::kSampToMap:
      return cli ? "samp2mta" : "SAMPtoMTA";
    case Choice::kAutoMapForm:
      return cli ? "--map auto" : "the map form found in the text";
    case Choice::kEditorMapForm:
      return cli ? "--map editor" : "MTA:SA";
    case Choice::kSampFormat:
      return cli ? "--format" : "the SAMP form";
    case Choice::kStreamerForm:
      return cli ? "--format dynamic" : "CreateDynamicObject";
    case Choice::kWorld:
      return cli ? "--world" : "the world";
    case Choice::kInterior:
      return cli ? "--interior" : "the interior";
    case Choice::kStreamDistance:
      return cli ? "--stream-distance" : "the stream distance";
    case Choice::kDrawDistance:
      return cli ? "--draw-distance" : "the draw distance";
  }
  return {};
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

std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) text += part;
  return text;
}

// What a text that a run found nothing in looks like, and what reads it.
struct Hint {
  const char* looksLike;
  const char* cliAction;
  const char* windowAction;  // nullptr: the window has no choice to make (it finds the form)
};

const Hint* HintFor(Direction direction, SampFormat format, TextKind kind) {
  static constexpr Hint kEditorMap = {"an MTA:SA editor map", "use --map editor", nullptr};
  static constexpr Hint kScript = {"a SAMP script", "use samp2mta", "press SAMPtoMTA"};
  static constexpr Hint kMap = {"a map", "use mta2samp", "press MTAtoSAMP"};
  static constexpr Hint kRows = {"xObjects rows", "use --format xobjects", "choose xObjects"};
  static constexpr Hint kCalls = {"CreateObject calls", "use --format createobject",
                                  "choose CreateObject"};
  static constexpr Hint kEditorScript = {
      "streamer objects, vehicles, removed buildings, pickups, actors or player classes",
      "use --map editor", "choose MTA:SA"};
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
  static constexpr Hint kScript = {"a SAMP script", "use samp2mta", "press SAMPtoMTA"};
  static constexpr Hint kMap = {"a map", "use mta2samp", "press MTAtoSAMP"};
  static constexpr Hint kRaceMap = {"a race 1.0 map", "use --map race", "choose race 1.0"};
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

// "; the text is empty", or "; this looks like ...: <action>" for `hint`, appended to `message`.
std::string WithHint(std::string message, TextKind kind, const Hint* hint, FrontEnd speaker) {
  if (kind == TextKind::kEmpty) return message + "; the text is empty";
  if (hint != nullptr) {
    message.append("; this looks like ").append(hint->looksLike);
    const char* action = speaker == FrontEnd::kCommandLine ? hint->cliAction : hint->windowAction;
    if (action != nullptr) message.append(": ").append(action);
  }
  return message;
}

}  // namespace

std::string RefusalMessage(const Refusal& refusal, FrontEnd speaker) {
  const auto name = [speaker](Choice choice) { return NameOf(choice, speaker); };
  switch (refusal.kind) {
    case RefusalKind::kAutoMapFormForSampToMap:
      return Joined({name(Choice::kAutoMapForm), " does not apply to ", name(Choice::kSampToMap)});
    case RefusalKind::kSampFormatForEditorMap:
      return Joined({name(Choice::kSampFormat), " does not apply to ", name(Choice::kSampToMap),
                     " ", name(Choice::kEditorMapForm), ", which reads every form"});
    case RefusalKind::kStreamerFormIntoRaceMap:
      // Named by the forms alone, so that it reads the same from every front end.
      return "A race 1.0 map is made of CreateObject or xObjects text, CreateDynamicObject calls "
             "become an MTA:SA map";
    case RefusalKind::kDistanceNeedsStreamerForm:
      return Joined({name(ChoiceOf(refusal.option)), " needs ", name(Choice::kStreamerForm)});
    case RefusalKind::kEditorOptionForRaceMap:
      return Joined({name(ChoiceOf(refusal.option)), " does not apply to a race map"});
    case RefusalKind::kDistanceNotANumber:
      return Joined(
          {refusal.option == EditorOption::kStreamDistance ? "stream distance" : "draw distance",
           " ", QuotedValue(refusal.value), " is not a number"});
  }
  return {};
}

std::string NothingFoundMessage(Direction direction, SampFormat format, TextKind kind,
                                FrontEnd speaker) {
  return WithHint(
      direction == Direction::kMapToSamp ? "no race map objects found" : "no SAMP objects found",
      kind, HintFor(direction, format, kind), speaker);
}

std::string EditorNothingFoundMessage(Direction direction, TextKind kind, FrontEnd speaker) {
  return WithHint(
      direction == Direction::kMapToSamp ? "no editor map elements found" : "no SAMP calls found",
      kind, EditorHintFor(direction, kind), speaker);
}

std::string_view WarningsHeading() { return "Warnings:"; }

std::string_view WarningPrefix() { return "warning: "; }

std::string_view BoxName(BoxRole box) {
  return box == BoxRole::kInput ? "input box" : "output box";
}

std::string_view WithheldText(Withheld what) {
  return what == Withheld::kConversion ? "nothing was converted" : "nothing was saved";
}

std::string UnmappedCharacterMessage(char32_t code, std::int64_t line, std::string_view boxName,
                                     std::string_view withheld) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "%04x", static_cast<unsigned>(code));
  std::string character;
  AppendUtf8(character, code);
  return Joined({"The character U+", hex, " \"", character, "\" in line ", std::to_string(line),
                 " of the ", boxName, " has no byte in code page 1251; ", withheld});
}

std::string_view FileFilterDescription(FileDialog dialog, FileKind kind) {
  // The open and the save dialog spell the descriptions each their own way.
  const bool open = dialog == FileDialog::kOpen;
  switch (kind) {
    case FileKind::kMap:
      return open ? "Карты MTA(*.map)" : "Карты MTA (*.map)";
    case FileKind::kText:
      return open ? "Текстовый файл (*.txt)" : "Текстовый файл(*.txt)";
    case FileKind::kAll:
      break;
  }
  return open ? "Все файлы (*.*)" : "Все файлы(*.*)";
}

}  // namespace zerft::app
