// The English catalogue: the words of zerft-convert, which its scripts and users read byte for
// byte as they have always been written.

#include "catalogue.h"
#include "errors.h"

namespace zerft::app {

std::string_view EnglishText(Text text) {
  switch (text) {
    // The program's own title and the about box's caption, as it has always shown them.
    case Text::kProgramTitle:
      return "Зерфтор/Дезерфтор (Zerft convertor V1.0)";
    case Text::kAboutCaption:
      return "Zerft convertor V1.0";
    case Text::kAboutText:
      return "A program that converts maps from the MTA format for SAMP and back.\n"
             "It converts from MTA rather slowly, as I wrote the code myself rather than use XML "
             "libraries...\n"
             "oh well. Maybe there will be one more version...if there are many bugs. But this "
             "one does for me\n"
             "Author: Vesk.";

    case Text::kSampToMapCommand:
      return "samp2mta";
    case Text::kSampToMapButton:
      return "SAMPtoMTA";
    case Text::kAutoMapFormOption:
      return "--map auto";
    case Text::kAutoMapFormChoice:
      return "the map form found in the text";
    case Text::kEditorMapFormOption:
      return "--map editor";
    case Text::kEditorMapFormChoice:
      return "MTA:SA";
    case Text::kSampFormatOption:
      return "--format";
    case Text::kSampFormatChoice:
      return "the SAMP form";
    case Text::kStreamerFormOption:
      return "--format dynamic";
    case Text::kStreamerFormChoice:
      return "CreateDynamicObject";
    case Text::kWorldOption:
      return "--world";
    case Text::kWorldChoice:
      return "the world";
    case Text::kInteriorOption:
      return "--interior";
    case Text::kInteriorChoice:
      return "the interior";
    case Text::kStreamDistanceOption:
      return "--stream-distance";
    case Text::kStreamDistanceChoice:
      return "the stream distance";
    case Text::kDrawDistanceOption:
      return "--draw-distance";
    case Text::kDrawDistanceChoice:
      return "the draw distance";
    case Text::kStreamDistanceValue:
      return "stream distance";
    case Text::kDrawDistanceValue:
      return "draw distance";

    case Text::kDoesNotApply:
      return "%1 does not apply to %2";
    case Text::kDoesNotApplyToEditorMap:
      return "%1 does not apply to %2 %3, which reads every form";
    case Text::kStreamerFormIntoRaceMap:
      return "A race 1.0 map is made of CreateObject or xObjects text, CreateDynamicObject calls "
             "become an MTA:SA map";
    case Text::kNeeds:
      return "%1 needs %2";
    case Text::kDoesNotApplyToRaceMap:
      return "%1 does not apply to a race map";
    case Text::kNotANumber:
      return "%1 %2 is not a number";

    case Text::kNoRaceMapObjects:
      return "no race map objects found";
    case Text::kNoSampObjects:
      return "no SAMP objects found";
    case Text::kTextIsEmpty:
      return "%1; the text is empty";
    case Text::kLooksLike:
      return "%1; this looks like %2";
    case Text::kLooksLikeWithAction:
      return "%1; this looks like %2: %3";
    case Text::kLooksLikeEditorMap:
      return "an MTA:SA editor map";
    case Text::kUseEditorMapForm:
      return "use --map editor";
    case Text::kLooksLikeScript:
      return "a SAMP script";
    case Text::kUseSampToMap:
      return "use samp2mta";
    case Text::kPressSampToMap:
      return "press SAMPtoMTA";
    case Text::kLooksLikeMap:
      return "a map";
    case Text::kUseMapToSamp:
      return "use mta2samp";
    case Text::kPressMapToSamp:
      return "press MTAtoSAMP";
    case Text::kLooksLikeRows:
      return "xObjects rows";
    case Text::kUseRows:
      return "use --format xobjects";
    case Text::kChooseRows:
      return "choose xObjects";
    case Text::kLooksLikeCalls:
      return "CreateObject calls";
    case Text::kUseCalls:
      return "use --format createobject";
    case Text::kChooseCalls:
      return "choose CreateObject";
    case Text::kLooksLikeEditorScript:
      return "streamer objects, vehicles, removed buildings, pickups, actors or player classes";
    case Text::kChooseEditorMapForm:
      return "choose MTA:SA";
    case Text::kNoEditorMapElements:
      return "no editor map elements found";
    case Text::kNoSampCalls:
      return "no SAMP calls found";
    case Text::kLooksLikeRaceMap:
      return "a race 1.0 map";
    case Text::kUseRaceMapForm:
      return "use --map race";
    case Text::kChooseRaceMapForm:
      return "choose race 1.0";

    case Text::kInputBox:
      return "input box";
    case Text::kOutputBox:
      return "output box";
    case Text::kConversionWithheld:
      return "nothing was converted";
    case Text::kSaveWithheld:
      return "nothing was saved";
    case Text::kUnmappedCharacter:
      return "The character U+%1 \"%2\" in line %3 of the %4 has no byte in code page 1251; %5";

    case Text::kCannotOpenFile:
      return "Cannot open file %1";
    case Text::kCannotCreateFile:
      return "Cannot create file %1";
    case Text::kStreamReadError:
      return kStreamReadError;
    case Text::kStreamWriteError:
      return kStreamWriteError;
    case Text::kTextExceedsMemoCapacity:
      return kTextExceedsMemoCapacity;
    case Text::kRangeCheckError:
      return "Range check error";
    case Text::kFloatingPointOverflow:
      return "Floating point overflow";
    case Text::kOutOfMemory:
      return "Out of memory";

    case Text::kMoreProblems:
      return "%1 problems in all, the first %2 of them shown.";
    case Text::kMoreWarnings:
      return "%1 warnings in all, the first %2 of them shown.";
    case Text::kWarningsHeading:
      return "Warnings:";

    case Text::kFindCaption:
      return "Find";
    case Text::kFindLabel:
      return "Text:";
    case Text::kTextNotFound:
      return "Cannot find \"%1\"";

    case Text::kCount:
      break;
  }
  return {};
}

}  // namespace zerft::app
