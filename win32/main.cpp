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
#include "error_box.h"
#include "form1.h"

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
    zerft::ShowErrorBox(nullptr, std::current_exception());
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
