#pragma once
// The main window of zerft.exe: the form of the Qt window in plain Win32 controls, two Scintilla
// boxes, the system's message boxes and file dialogs, and the host of the conversions that its
// buttons run. What a run converts and how, and the texts it shows, come from the app layer
// (app/), as the Qt window's do.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion.h"
#include "map_form.h"
#include "memo_box.h"
#include "run_locks.h"
#include "window_host.h"

class TForm1 : public zerft::app::WindowHost {
 public:
  // Registers the window class, creates the window and its controls, hidden.
  TForm1();
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  HWND Handle() const { return form_; }

  // Shows the window, then loads the file named by the command line's first argument, if any,
  // once the message loop runs (an error box then stands over the shown window).
  void Show(int how, const std::wstring& fileArgument);

  // Hands a message of the loop to the window's keyboard handling: the boxes' Tab, Ctrl+F and F3,
  // the find dialog, and Tab between the controls. True when it took the message.
  bool TranslateKeys(MSG& message);

  // The click handlers. Each shows its own errors in the error box and returns normally.
  // MTAtoSAMP: converts the input as the map form that DetectMapForm finds, and checks that form's
  // radio button; SAMPtoMTA writes the map form that is checked. The problems of either run are
  // shown in one box after it.
  void Button1Click();
  void Button2Click();
  void Button3Click();  // the about box
  void Button4Click();  // Load
  void Button5Click();  // Save
  void Button6Click();  // SAMPtoSAMP

  // Loads the file at `path` (UTF-8) into the input box as Load does once a file is chosen.
  void LoadInput(const std::string& path);

  // The conversion host: the run's output is collected by app::WindowHost and shown in Memo1
  // once, when the run ends.
  void LockControls() override;
  void UnlockControls() override;
  void SetProgress(int percent) override;
  void SetCaption(std::string_view text) override;

 protected:
  // What a run shows (app::WindowHost): Memo2's bytes, the map form found, the output in Memo1
  // and the problems box.
  zerft::app::BoxTextBytes ReadInputBox() const override;
  void ShowMapForm(zerft::MapForm form) override;
  void ShowOutput(std::string_view text) override;
  void ShowProblems(const zerft::ConversionReport& report) override;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  void OnCommand(int id, int code);
  void OnNotify(const NMHDR& header);
  void OnDropFiles(HDROP drop);

  // The steps of building the window, in the order the constructor takes them.
  void SetUpFont();
  void CreateComponents();
  void PlaceComponents();
  void SetInitialStates();

  HWND Control(int id) const { return ::GetDlgItem(form_, id); }
  bool Checked(int id) const;
  void Check(int id);
  int Scaled(int pixels) const;

  // The controls of `role`, by their ids; LockControls disables those of
  // zerft::app::kLockedDuringRun.
  std::vector<int> ControlsOf(zerft::app::ControlRole role) const;
  void SetLockedControlsEnabled(bool enabled);

  // The form that RadioButton1, RadioButton2 and RadioButton3 choose, and the map form that
  // RadioButton4 and RadioButton5 choose.
  zerft::SampFormat ChosenFormat() const;
  zerft::MapForm ChosenMapForm() const;

  // The find dialog for `box`. A search runs in steps from a timer, so that the window goes on
  // while it runs: StartFind starts it in `box` (stopping one under way), StepFind takes the
  // steps of each tick and says when the text is nowhere, StopFind ends it.
  void OpenFind(zerft::MemoBox& box);
  void OnFindMessage(const FINDREPLACEW& find);
  void StartFind(zerft::MemoBox& box, const std::string& text);
  void StepFind();
  void StopFind();
  zerft::MemoBox* BoxOf(HWND window);

  // A file dialog; nothing when the user cancels.
  struct Choice {
    std::wstring path;
    DWORD filter = 1;
  };
  std::optional<Choice> ChooseFile(bool save, const Choice& previous);
  void KeepFolderOf(const char* key, const std::wstring& path);

  HWND form_ = nullptr;
  HFONT font_ = nullptr;
  std::wstring fontFace_;
  int dpi_ = 96;
  std::unique_ptr<zerft::MemoBox> memo1_;  // the output box
  std::unique_ptr<zerft::MemoBox> memo2_;  // the input box
  Choice openChoice_;
  Choice saveChoice_;
  std::wstring openFolder_;
  std::wstring saveFolder_;
  std::wstring fileArgument_;
  std::wstring droppedFile_;
  HWND focusBeforeRun_ = nullptr;
  int shownProgress_ = -1;
  int progress_ = 0;
  std::uint64_t progressShownAt_ = 0;
  // The find dialog, its request, and the box that it searches.
  HWND findDialog_ = nullptr;
  FINDREPLACEW find_{};
  wchar_t findText_[256] = {};
  zerft::MemoBox* findBox_ = nullptr;
  // The box whose search is under way, stepped by the find timer; none when none is.
  zerft::MemoBox* searchedBox_ = nullptr;
  UINT findMessage_ = 0;
};
