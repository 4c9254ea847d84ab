#pragma once
// The window class and the control ids of the window, which its tests find them by.

namespace zerft::controls {

// The class of the main window, named after the form it is.
inline constexpr wchar_t kFormClass[] = L"TForm1";

// Each control's id, in the order of the form's components.
enum Id : int {
  kButton1 = 101,  // MTAtoSAMP
  kObj1,           // comment the object names
  kButton2,        // SAMPtoMTA
  kButton3,        // the about box
  kBar1,
  kButton4,  // Load
  kButton5,  // Save
  kLabel1,
  kLabel2,
  kRadioButton1,  // xObjects
  kRadioButton2,  // CreateObject
  kGroupBox1,
  kMemo1,  // the output box
  kMemo2,  // the input box
  kGroupBox2,
  kRadioButton3,  // CreateDynamicObject
  kGroupBox3,
  kRadioButton4,  // race 1.0
  kRadioButton5,  // MTA:SA
  kButton6,       // SAMPtoSAMP
};

}  // namespace zerft::controls
