#include "error_box.h"

#include <QMessageBox>
#include <new>

#include "file_error.h"
#include "form1.h"
#include "qt_text.h"

namespace zerft {

QString ProgramTitle() { return QStringLiteral(u"Зерфтор/Дезерфтор (Zerft convertor V1.0)"); }

QString ErrorBoxTextFor(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const ConversionError& e) {
    // The app layer's and the window's own messages and the file layer's name paths in UTF-8; the
    // core's are cp1251.
    const bool utf8 = dynamic_cast<const app::AppError*>(&e) || dynamic_cast<const FileError*>(&e);
    const std::string text = ErrorBoxText(e.what());
    return utf8 ? QString::fromUtf8(text) : DecodeCp1251(text);
  } catch (const std::bad_alloc&) {
    return QString::fromLatin1(ErrorBoxText("Out of memory"));
  } catch (...) {
    return {};
  }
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
