#pragma once
// How an error that ends a user action reaches the user in zerft.exe: the system's message box,
// with the program title as its caption.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <exception>
#include <string>

namespace zerft {

// "Зерфтор/Дезерфтор (Zerft convertor V1.0)": the caption of the window and of every error box.
std::string ProgramTitle();

// The error box's text for an error (UTF-8): its message with the period rule, the app layer's
// and the file layer's read as the UTF-8 they are, the core's as code page 1251; empty for an
// error that carries no message of ours.
std::string ErrorBoxTextFor(const std::exception_ptr& error);

// Shows the error box for `error`, modal to `owner` (none: to no window).
void ShowErrorBox(HWND owner, const std::exception_ptr& error) noexcept;

// Runs `action`; an error that leaves it is shown in the error box instead. Every handler goes
// through here: no exception may unwind through the system's frames.
template <class Action>
void ShowingErrors(HWND owner, Action&& action) noexcept {
  try {
    action();
  } catch (...) {
    ShowErrorBox(owner, std::current_exception());
  }
}

}  // namespace zerft
