#pragma once
// The controls of a window by their role, and those that a run locks: each window maps the roles
// to its own widgets.

#include <array>

namespace zerft::app {

enum class ControlRole {
  kMapToSampButton,   // MTAtoSAMP
  kSampToMapButton,   // SAMPtoMTA
  kSampToSampButton,  // SAMPtoSAMP, where a window has it
  kAboutButton,
  kLoadButton,
  kSaveButton,
  kSampForms,      // the choice of CreateObject, xObjects, CreateDynamicObject
  kMapForms,       // the choice of race 1.0 or MTA:SA
  kEditorOptions,  // the world, the interior and the distances of editor maps
  kComments,       // the comments after each line
  kInputBox,
  kOutputBox,
  kProgressBar,
};

// The roles whose controls a run makes unusable (LockControls) and usable again
// (UnlockControls): every button and every choice of the run's forms and options. The comments
// check box, the boxes and the progress bar stay usable, as in the race 1.0 window.
inline constexpr std::array kLockedDuringRun = {
    ControlRole::kSampForms,   ControlRole::kMapToSampButton, ControlRole::kSampToMapButton,
    ControlRole::kAboutButton, ControlRole::kLoadButton,      ControlRole::kSaveButton,
    ControlRole::kMapForms,    ControlRole::kEditorOptions,   ControlRole::kSampToSampButton,
};

}  // namespace zerft::app
