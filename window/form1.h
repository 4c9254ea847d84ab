#pragma once
// The main window: the two text boxes, the options, the buttons and the progress bar, and the
// host of the conversions that its buttons run.

#include <QMargins>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "conversion.h"
#include "file_chooser.h"
#include "map_form.h"
#include "run_locks.h"
#include "window_host.h"

class QButtonGroup;
class QCheckBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace zerft {
class MemoBox;
class MemoText;
}  // namespace zerft

// The font that stands in for "MS Sans Serif" where the system lacks it (Debian's fonts-wine).
inline constexpr char kStandInFontFile[] = "/usr/share/wine/fonts/tahoma.ttf";

class TForm1 : public QWidget, public zerft::app::WindowHost {
 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // The components, in the window's own order; the window owns them.
  QPushButton* Button1;
  QCheckBox* obj1;
  QPushButton* Button2;
  QPushButton* Button3;
  QProgressBar* bar1;
  QPushButton* Button4;
  QPushButton* Button5;
  QLabel* Label1;
  QLabel* Label2;
  QRadioButton* RadioButton1;
  QRadioButton* RadioButton2;
  QGroupBox* GroupBox1;
  zerft::MemoBox* Memo1;
  zerft::MemoBox* Memo2;
  // SAMPtoSAMP, under Load: the third way, after the form's own controls.
  QPushButton* Button6;
  // The choices of editor maps, in the strip right of GroupBox1: the streamer's call among the
  // SAMP forms, and the form of the map.
  QGroupBox* GroupBox2;
  QRadioButton* RadioButton3;  // CreateDynamicObject
  QGroupBox* GroupBox3;
  QRadioButton* RadioButton4;  // race 1.0
  QRadioButton* RadioButton5;  // MTA:SA

  // The click handlers. Each shows its own errors in the error box and returns normally.
  // MTAtoSAMP: converts the input as the map form that DetectMapForm finds, and checks that form's
  // radio button; the problems of an editor map are shown in one box after the run.
  void Button1Click();
  void Button3Click();  // the about box
  // SAMPtoMTA: writes the map form that is checked; the problems are shown as MTAtoSAMP's.
  void Button2Click();
  void Button4Click();  // Load
  void Button5Click();  // Save
  // SAMPtoSAMP: rewrites the script in the SAMP form that is checked, its textures with it; the
  // problems are shown as MTAtoSAMP's.
  void Button6Click();

  // Loads the file at `path` into the input box, as Load does once a file is chosen: its line
  // breaks made CR LF, the box left alone when it holds the same text already. An error is shown
  // in the error box, and the box keeps its text. The open dialog starts in the file's folder
  // from then on, in this run and the next ones.
  void LoadInput(const QString& path);

  // The conversion host: the run's output is collected by app::WindowHost and shown in Memo1
  // once, when the run ends.
  void LockControls() override;
  void UnlockControls() override;
  void SetProgress(int percent) override;
  void SetCaption(std::string_view text) override;

  // The file dialogs, made when first asked for, starting in the folder of their last file: the
  // folder model of a dialog runs threads, which a window that opens none has no need of.
  QFileDialog* OpenDialog1();
  QFileDialog* SaveDialog1();

  // Replaces the dialogs by another chooser of files (tests).
  void SetFileChooser(std::unique_ptr<zerft::FileChooser> chooser);

  // The bytes of the boxes, exactly as a conversion or a save takes them.
  std::string InputBytes() const;
  std::string OutputBytes() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  // A file dropped on the window, either box included, is loaded as Load loads it.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

  // What a run shows (app::WindowHost): Memo2's bytes, the map form found, the output in Memo1
  // and the problems box.
  zerft::app::BoxTextBytes ReadInputBox() const override;
  void ShowMapForm(zerft::MapForm form) override;
  void ShowOutput(std::string_view text) override;
  void ShowProblems(const zerft::ConversionReport& report) override;

 private:
  // The steps of building the window, in the order the constructor takes them.
  void SetUpFont();
  void CreateComponents();
  void PlaceComponents();
  void SetInitialStates();
  void SetUpTabOrder();
  void ConnectHandlers();

  // The controls of `role`; LockControls disables those of zerft::app::kLockedDuringRun.
  std::vector<QWidget*> ControlsOf(zerft::app::ControlRole role) const;
  void SetLockedControlsEnabled(bool enabled);

  // The form that RadioButton1, RadioButton2 and RadioButton3 choose, and the map form that
  // RadioButton4 and RadioButton5 choose.
  zerft::SampFormat ChosenFormat() const;
  zerft::MapForm ChosenMapForm() const;

  void FitOuterFrame();
  // The length `pixels` of the 96 dpi layout on this window's screen.
  int Scaled(int pixels) const;

  zerft::MemoText* input_;   // Memo2's bytes
  zerft::MemoText* output_;  // Memo1's bytes
  std::unique_ptr<zerft::FileChooser> chooser_;
  QFileDialog* openDialog_ = nullptr;  // made by OpenDialog1(), then the window's
  QFileDialog* saveDialog_ = nullptr;  // likewise by SaveDialog1()
  zerft::FileChoice openChoice_;
  zerft::FileChoice saveChoice_;
  QButtonGroup* sampForms_;  // RadioButton1 to RadioButton3, which lie in two group boxes
  int scaleNumerator_ = 1;
  int scaleDenominator_ = 1;
  QMargins fittedMargins_;
};

// The one window, from its creation to the end of the program.
extern TForm1* Form1;
