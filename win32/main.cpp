// zerft.exe: the window on Windows. Start-up: the common controls, OLE (the boxes' drag and
// drop), Scintilla's window class, the window, the message loop, exit code 0.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>
#include <ole2.h>
#include <shellapi.h>

#include <memory>
#include <string>

#include "Scintilla.h"
#include "form1.h"
#include "run_rules.h"
#include "wide_text.h"

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE /*hPrevInstance*/, PWSTR /*lpCmdLine*/,
                    int nShowCmd) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
  ::InitCommonControlsEx(&controls);
  const HRESULT ole = ::OleInitialize(nullptr);
  Scintilla_RegisterClasses(hInstance);

  // `zerft FILE` opens the window with FILE loaded, as Load loads it.
  std::wstring fileArgument;
  int count = 0;
  if (wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
    if (count > 1) fileArgument = arguments[1];
    ::LocalFree(arguments);
  }

  std::unique_ptr<TForm1> form;
  try {
    form = std::make_unique<TForm1>();
  } catch (...) {
    const std::wstring text = zerft::Wide(run_rules::ErrorBoxTextFor(std::current_exception()));
    const std::wstring title = zerft::Wide(run_rules::ProgramTitle());
    ::MessageBoxW(nullptr, text.c_str(), title.c_str(), MB_OK | MB_ICONERROR);
    return 0;
  }
  form->Show(nShowCmd, fileArgument);
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (form->TranslateKeys(message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  form.reset();
  Scintilla_ReleaseResources();
  if (SUCCEEDED(ole)) ::OleUninitialize();
  return 0;
}
