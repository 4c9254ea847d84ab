#include "error_box.h"

#include <QMessageBox>

#include "form1.h"
#include "messages.h"
#include "qt_text.h"

namespace zerft {

QString ProgramTitle() { return QStringLiteral(u"Зерфтор/Дезерфтор (Zerft convertor V1.0)"); }

QString ErrorBoxTextFor(const std::exception_ptr& error) {
  const app::ShownMessage message = app::ErrorBoxMessage(error, app::kWindowLanguage);
  return message.encoding == app::TextEncoding::kUtf8 ? QString::fromStdString(message.text)
                                                      : DecodeCp1251(message.text);
}

void ShowErrorBox(const std::exception_ptr& error) {
  try {
    QMessageBox box(QMessageBox::Critical, ProgramTitle(), ErrorBoxTextFor(error), QMessageBox::Ok,
                    Form1);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
  } catch (...) {
    // Not even the box could be made (memory): there is no one left to tell.
  }
}

bool ErrorReportingApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowErrorBox(std::current_exception());
    return false;
  }
}

}  // namespace zerft
