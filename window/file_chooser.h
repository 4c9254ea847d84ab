#pragma once
// The choice of a file in OpenDialog1 or SaveDialog1, behind an interface so that tests choose
// files without a dialog.

#include <QFileDialog>
#include <QString>
#include <optional>

namespace zerft {

// A confirmed choice: the file's full path and the name filter (file type) selected with it.
struct FileChoice {
  QString path;
  QString filter;
};

class FileChooser {
 public:
  virtual ~FileChooser() = default;
  // Shows `dialog` modal, opening with `previous` (empty at the first opening), and gives the
  // choice, or nothing when the user cancels.
  virtual std::optional<FileChoice> Choose(QFileDialog& dialog, const FileChoice& previous) = 0;
};

// The chooser of the running program: the dialog itself.
class DialogFileChooser : public FileChooser {
 public:
  std::optional<FileChoice> Choose(QFileDialog& dialog, const FileChoice& previous) override {
    if (!previous.filter.isEmpty()) dialog.selectNameFilter(previous.filter);
    dialog.selectFile(previous.path);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
      return std::nullopt;
    }
    return FileChoice{dialog.selectedFiles().first(), dialog.selectedNameFilter()};
  }
};

}  // namespace zerft
