// Start-up: the application, its language, the program title, the window, the message loop, exit
// code 0.

#include <QTimer>
#include <memory>

#include "error_box.h"
#include "form1.h"
#include "start_up.h"

int main(int argc, char* argv[]) {
  zerft::ErrorReportingApplication application(argc, argv);
  zerft::ErrorReportingApplication::setApplicationName(QStringLiteral("zerft"));
  zerft::ErrorReportingApplication::setOrganizationName(QStringLiteral("zerft"));
  zerft::SpeakRussian(application);
  std::unique_ptr<TForm1> window;
  zerft::ShowingErrors([&] {
    window = std::make_unique<TForm1>();
    window->show();
  });
  if (!window) return 0;
  // From the message loop, once the window is shown: an error box for a file that cannot be
  // loaded stands over the window, which then goes on.
  QTimer::singleShot(0, window.get(), [&window] {
    zerft::LoadFileArgument(*window, zerft::ErrorReportingApplication::arguments());
  });
  zerft::ErrorReportingApplication::exec();
  return 0;
}
