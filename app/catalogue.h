#pragma once
// The words of the app layer's messages: every text that messages.cpp makes a message of, in an
// English and a Russian catalogue. Each catalogue is one switch over Text, so that a text missing
// from either is a compiler warning (-Wswitch). A part that a message fills in is marked %1, %2,
// ... in the order that the comment of its Text names them. Internal to app/: a front end asks
// messages.h.

#include <string_view>

#include "messages.h"

namespace zerft::app {

enum class Text {
  // The program's title, and the about box's caption and its text (lines separated by LF).
  kProgramTitle,
  kAboutCaption,
  kAboutText,

  // The choices of a run, as the command line names them (its commands and options) and as a
  // window does (its buttons and choices, or what a choice is that the window does not offer).
  kSampToMapCommand,
  kSampToMapButton,
  kAutoMapFormOption,
  kAutoMapFormChoice,
  kEditorMapFormOption,
  kEditorMapFormChoice,
  kSampFormatOption,
  kSampFormatChoice,
  kStreamerFormOption,
  kStreamerFormChoice,
  kWorldOption,
  kWorldChoice,
  kInteriorOption,
  kInteriorChoice,
  kStreamDistanceOption,
  kStreamDistanceChoice,
  kDrawDistanceOption,
  kDrawDistanceChoice,
  // The distances as every front end names a value of theirs that is no number.
  kStreamDistanceValue,
  kDrawDistanceValue,

  // The refusals of a request.
  kDoesNotApply,             // %1 the choice, %2 the command
  kDoesNotApplyToEditorMap,  // %1 the choice, %2 the command, %3 the map form
  kStreamerFormIntoRaceMap,
  kNeeds,                  // %1 the choice, %2 the form that it needs
  kDoesNotApplyToRaceMap,  // %1 the choice
  kNotANumber,             // %1 the distance, %2 its value in quotes

  // What a race map run that found nothing says, and what the text looks like instead with what
  // reads it: the command line's action, and the window's.
  kNoRaceMapObjects,
  kNoSampObjects,
  kTextIsEmpty,          // %1 what was not found
  kLooksLike,            // %1 what was not found, %2 what the text looks like
  kLooksLikeWithAction,  // %1 what was not found, %2 what the text looks like, %3 the action
  kLooksLikeEditorMap,
  kUseEditorMapForm,
  kLooksLikeScript,
  kUseSampToMap,
  kPressSampToMap,
  kLooksLikeMap,
  kUseMapToSamp,
  kPressMapToSamp,
  kLooksLikeRows,
  kUseRows,
  kChooseRows,
  kLooksLikeCalls,
  kUseCalls,
  kChooseCalls,
  kLooksLikeEditorScript,
  kChooseEditorMapForm,
  // What an editor map run that found nothing says, and a race 1.0 map with what reads it.
  kNoEditorMapElements,
  kNoSampCalls,
  kLooksLikeRaceMap,
  kUseRaceMapForm,
  kChooseRaceMapForm,

  // The boxes, what a refusal withholds, and a character that has no byte: %1 its code in hex,
  // %2 the character, %3 its line, %4 the box, %5 what is withheld.
  kInputBox,
  kOutputBox,
  kConversionWithheld,
  kSaveWithheld,
  kUnmappedCharacter,

  // The file layer's errors (%1 the path), the core's own errors and a lack of memory.
  kCannotOpenFile,
  kCannotCreateFile,
  kStreamReadError,
  kStreamWriteError,
  kTextExceedsMemoCapacity,
  kRangeCheckError,
  kFloatingPointOverflow,
  kOutOfMemory,

  // The line after the problems listed: %1 all the problems, %2 those listed; the same for
  // warnings, and the heading of the warnings in a problems box.
  kMoreProblems,
  kMoreWarnings,
  kWarningsHeading,

  // The Find box of a text box, and what it says when the text is nowhere (%1 the text).
  kFindCaption,
  kFindLabel,
  kTextNotFound,

  kCount  // not a text: the number of texts
};

// The text `text` of the English catalogue, byte for byte what zerft-convert has always written.
std::string_view EnglishText(Text text);
// The text `text` of the Russian catalogue, UTF-8.
std::string_view RussianText(Text text);

inline std::string_view TextOf(Text text, Language language) {
  return language == Language::kRussian ? RussianText(text) : EnglishText(text);
}

}  // namespace zerft::app
