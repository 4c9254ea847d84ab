// The window tests run inside the program's own application object, headless, in the language
// that the program speaks: also when ctest lists them, which it does without the tests'
// environment. What the window keeps between runs goes to a scratch folder, never to the settings
// of the user who runs the tests.

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "error_box.h"
#include "start_up.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const QTemporaryDir settings;
  if (!settings.isValid()) return 1;
  qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  zerft::ErrorReportingApplication application(argc, argv);
  // A test of the Russian of Qt's own texts tells when the translations are missing.
  zerft::SpeakRussian(application);
  return RUN_ALL_TESTS();
}
