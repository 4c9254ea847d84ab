#pragma once
// How an error that ends a user action reaches the user: the error box.

#include <QApplication>
#include <QString>
#include <exception>

#include "app_error.h"
#include "errors.h"

namespace zerft {

// "Зерфтор/Дезерфтор (Zerft convertor V1.0)": the caption of every error box.
QString ProgramTitle();

// An error of the window itself (a character without a byte, a text that a box cannot hold, a
// refusal of a run). Its message is UTF-8, as the app layer's are, as it may name a file path or
// a character that the code page does not have; the file layer's FileError is shown as UTF-8 as
// well.
class WindowError : public app::AppError {
 public:
  using app::AppError::AppError;
};

// The error box's text for an error, in the window's language (app::ErrorBoxMessage): its message
// with the period rule. An error that carries no message of ours shows an empty box.
QString ErrorBoxTextFor(const std::exception_ptr& error);

// Shows the error box, modal, parented to Form1, with the program title as its caption.
void ShowErrorBox(const std::exception_ptr& error);

// Runs `action`; an error that leaves it is shown in the error box instead. Every handler that
// Qt calls goes through here, as no exception may unwind through Qt's own frames.
template <typename Action>
void ShowingErrors(Action&& action) noexcept {
  try {
    action();
  } catch (...) {
    ShowErrorBox(std::current_exception());
  }
}

// The application object, which shows in the error box any error that leaves the handling of an
// event. It is only a backstop: the handlers catch their own errors.
class ErrorReportingApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace zerft
