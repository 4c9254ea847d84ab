#include "form1.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "box_files.h"
#include "error_box.h"
#include "file_filters.h"
#include "map_form.h"
#include "memo_box.h"
#include "memo_text.h"
#include "messages.h"
#include "problems_box.h"
#include "qt_text.h"

namespace app = zerft::app;

TForm1* Form1 = nullptr;

namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Qt takes the descriptions alone and reads each pattern from the parentheses in them, which
// hold the same pattern as the filter.
QStringList NameFilters(app::FileDialog dialog) {
  QStringList descriptions;
  for (const app::FileFilter& filter : app::FileFiltersOf(dialog)) {
    descriptions << FromUtf8(filter.Description(dialog));
  }
  return descriptions;
}

// A path as the system spells it, which the file layer takes, and back.
std::string NativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }
QString PathOf(const std::string& native) { return QFile::decodeName(native.c_str()); }

// Where the folders that the dialogs start in are kept between runs: ~/.config/zerft/zerft.conf.
QString FolderKey(const QFileDialog& dialog) {
  return dialog.acceptMode() == QFileDialog::AcceptOpen ? QStringLiteral("folders/load")
                                                        : QStringLiteral("folders/save");
}

QString RememberedFolder(const QFileDialog& dialog) {
  return QSettings(QStringLiteral("zerft"), QStringLiteral("zerft"))
      .value(FolderKey(dialog))
      .toString();
}

// `dialog` starts in the folder of `path` from now on, in this run and the next ones.
void RememberFolder(QFileDialog& dialog, const QString& path) {
  const QString folder = QFileInfo(path).absolutePath();
  dialog.setDirectory(folder);
  QSettings(QStringLiteral("zerft"), QStringLiteral("zerft")).setValue(FolderKey(dialog), folder);
}

// A file dialog of `kind`, starting in the folder of its last file.
QFileDialog* MakeDialog(QWidget* parent, app::FileDialog kind) {
  auto* dialog = new QFileDialog(parent);
  dialog->setAcceptMode(kind == app::FileDialog::kOpen ? QFileDialog::AcceptOpen
                                                       : QFileDialog::AcceptSave);
  // Neither dialog insists that the file exists: the load reports a missing file itself.
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setNameFilters(NameFilters(kind));
  dialog->setOption(QFileDialog::DontConfirmOverwrite);
  const QString folder = RememberedFolder(*dialog);
  if (!folder.isEmpty()) dialog->setDirectory(folder);
  return dialog;
}

// The first local file among those dragged, or nothing.
std::optional<QString> DraggedFile(const QMimeData* mime) {
  if (mime == nullptr) return std::nullopt;
  for (const QUrl& url : mime->urls()) {
    if (url.isLocalFile()) return url.toLocalFile();
  }
  return std::nullopt;
}

// The layout's captions are measured in "MS Sans Serif". Linux seldom has it, and its stand-in
// there (DejaVu Sans) is wider and cuts captions off; Wine's Tahoma was drawn to stand in for it
// at the layout's size, Cyrillic included. The font file is added once for the application.
QString LayoutFontFamily() {
  static const QString family = [] {
    QString layoutFamily = QStringLiteral("MS Sans Serif");
    if (QFontDatabase::hasFamily(layoutFamily)) return layoutFamily;
    const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(kStandInFontFile));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? layoutFamily : families.first();
  }();
  return family;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  Form1 = this;
  setWindowTitle(zerft::ProgramTitle());
  SetUpFont();
  CreateComponents();
  PlaceComponents();
  SetInitialStates();
  SetUpTabOrder();
  ConnectHandlers();
  chooser_ = std::make_unique<zerft::DialogFileChooser>();
  // Without a window manager there is no frame, and the client area is the outer size.
  resize(Scaled(930), Scaled(714));
  move(195, 193);
}

// The layout is drawn for 96 dpi; on another screen the font follows the dpi and the places and
// sizes follow the font's text height.
void TForm1::SetUpFont() {
  QFont font(LayoutFontFamily());
  font.setPixelSize(11);
  const int dpi = screen() ? qRound(screen()->logicalDotsPerInch()) : 96;
  if (dpi != 96) {
    const int designHeight = QFontMetrics(font).height();
    font.setPixelSize((11 * dpi + 48) / 96);
    scaleNumerator_ = QFontMetrics(font).height();
    scaleDenominator_ = designHeight > 0 ? designHeight : 1;
  }
  setFont(font);
}

void TForm1::CreateComponents() {
  Button1 = new QPushButton(QStringLiteral("MTAtoSAMP"), this);
  obj1 = new QCheckBox(QStringLiteral(u"Комментировать имена объектов"), this);
  Button2 = new QPushButton(QStringLiteral("SAMPtoMTA"), this);
  Button3 = new QPushButton(QStringLiteral("(c)Vesk"), this);
  bar1 = new QProgressBar(this);
  Button4 = new QPushButton(QStringLiteral("Load"), this);
  Button5 = new QPushButton(QStringLiteral("Save"), this);
  Label1 = new QLabel(QStringLiteral("Input"), this);
  Label2 = new QLabel(QStringLiteral("Output"), this);
  GroupBox1 =
      new QGroupBox(QStringLiteral(u"MTA (во что конвертируем) and SAMP (что конвертируем)"), this);
  RadioButton1 = new QRadioButton(QStringLiteral("xObjects"), GroupBox1);
  RadioButton2 = new QRadioButton(QStringLiteral("CreateObject"), GroupBox1);
  Memo1 = new zerft::MemoBox(this);
  Memo2 = new zerft::MemoBox(this);
  GroupBox2 = new QGroupBox(QStringLiteral(u"SAMP (стример)"), this);
  RadioButton3 = new QRadioButton(QStringLiteral("CreateDynamicObject"), GroupBox2);
  GroupBox3 = new QGroupBox(QStringLiteral(u"MTA (формат карты)"), this);
  RadioButton4 = new QRadioButton(QStringLiteral("race 1.0"), GroupBox3);
  RadioButton5 = new QRadioButton(QStringLiteral("MTA:SA"), GroupBox3);
  Button6 = new QPushButton(QStringLiteral("SAMPtoSAMP"), this);
  // The SAMP forms lie in two group boxes: one group makes them exclude each other.
  sampForms_ = new QButtonGroup(this);
  for (QRadioButton* form : {RadioButton1, RadioButton2, RadioButton3}) {
    sampForms_->addButton(form);
  }
  input_ = new zerft::MemoText(Memo2, app::BoxRole::kInput);
  output_ = new zerft::MemoText(Memo1, app::BoxRole::kOutput);
}

void TForm1::PlaceComponents() {
  const auto place = [this](QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(Scaled(left), Scaled(top), Scaled(width), Scaled(height));
  };
  place(Label1, 24, 0, 24, 13);
  place(Memo2, 16, 16, 897, 185);
  place(Label2, 24, 200, 32, 13);
  place(Memo1, 16, 216, 897, 385);
  place(Button1, 16, 608, 73, 17);
  place(obj1, 184, 608, 201, 17);
  place(Button2, 88, 608, 73, 17);
  place(Button3, 856, 608, 49, 25);
  place(bar1, 392, 608, 409, 17);
  place(Button4, 16, 624, 73, 17);
  place(Button5, 88, 624, 73, 17);
  place(GroupBox1, 184, 632, 313, 41);
  place(RadioButton1, 8, 16, 65, 17);
  place(RadioButton2, 136, 16, 89, 17);
  place(GroupBox2, 504, 632, 169, 41);
  place(RadioButton3, 8, 16, 153, 17);
  place(GroupBox3, 680, 632, 168, 41);
  place(RadioButton4, 8, 16, 73, 17);
  place(RadioButton5, 88, 16, 73, 17);
  place(Button6, 16, 640, 73, 17);
  // Labels size themselves to their caption, as the layout's own labels did: the font that
  // stands in for "MS Sans Serif" may be wider.
  for (QLabel* label : {Label1, Label2}) {
    label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
  }
}

void TForm1::SetInitialStates() {
  obj1->setChecked(true);
  RadioButton2->setChecked(true);
  RadioButton4->setChecked(true);
  bar1->setRange(0, 100);
  bar1->setValue(0);
  bar1->setTextVisible(false);
  setAcceptDrops(true);
}

// Button1, obj1, Button2, Button3, (bar1 takes no focus), Button4, Button5, the groups' radio
// buttons from left to right, Button6, Memo1, Memo2; the focus starts on the first.
void TForm1::SetUpTabOrder() {
  QWidget* const chain[] = {Button1,      obj1,         Button2,      Button3,      Button4,
                            Button5,      RadioButton1, RadioButton2, RadioButton3, RadioButton4,
                            RadioButton5, Button6,      Memo1,        Memo2};
  for (std::size_t i = 0; i + 1 < std::size(chain); ++i) setTabOrder(chain[i], chain[i + 1]);
  Button1->setFocus();
}

void TForm1::ConnectHandlers() {
  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
  connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
  connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

int TForm1::Scaled(int pixels) const {
  return (pixels * scaleNumerator_ + scaleDenominator_ / 2) / scaleDenominator_;
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  QTimer::singleShot(0, this, [this] { FitOuterFrame(); });
}

// A window manager's frame is known only once it has framed the window, and then the frame
// margins change: refit, so that the outer rectangle, frame included, stays 930 × 714 at 195, 193.
void TForm1::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (windowHandle() && windowHandle()->frameMargins() != fittedMargins_ &&
      windowState() == Qt::WindowNoState) {
    FitOuterFrame();
  }
}

void TForm1::FitOuterFrame() {
  const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
  fittedMargins_ = frame;
  resize(Scaled(930) - frame.left() - frame.right(), Scaled(714) - frame.top() - frame.bottom());
  move(195, 193);
}

void TForm1::SetFileChooser(std::unique_ptr<zerft::FileChooser> chooser) {
  chooser_ = std::move(chooser);
}

std::string TForm1::InputBytes() const { return input_->Get(app::Withheld::kConversion); }
std::string TForm1::OutputBytes() const { return output_->Get(app::Withheld::kSave); }

// ---- The conversions ----

zerft::SampFormat TForm1::ChosenFormat() const {
  if (RadioButton1->isChecked()) return zerft::SampFormat::xObjects;
  if (RadioButton3->isChecked()) return zerft::SampFormat::CreateDynamicObject;
  return zerft::SampFormat::CreateObject;
}

zerft::MapForm TForm1::ChosenMapForm() const {
  return RadioButton5->isChecked() ? zerft::MapForm::kEditor : zerft::MapForm::kRace;
}

void TForm1::Button1Click() {
  zerft::ShowingErrors([this] { Run(app::MapToSampRequest(ChosenFormat(), obj1->isChecked())); });
}

void TForm1::Button2Click() {
  zerft::ShowingErrors([this] { Run(app::SampToMapRequest(ChosenMapForm(), ChosenFormat())); });
}

void TForm1::Button6Click() {
  zerft::ShowingErrors([this] { Run(app::SampToSampRequest(ChosenFormat())); });
}

app::BoxTextBytes TForm1::ReadInputBox() const { return input_->Read(app::Withheld::kConversion); }

void TForm1::ShowMapForm(zerft::MapForm form) {
  (form == zerft::MapForm::kEditor ? RadioButton5 : RadioButton4)->setChecked(true);
}

void TForm1::ShowOutput(std::string_view text) { output_->Set(text); }

void TForm1::ShowProblems(const zerft::ConversionReport& report) { zerft::ShowProblemsBox(report); }

void TForm1::Button3Click() {
  zerft::ShowingErrors([this] {
    QMessageBox box(QMessageBox::NoIcon, FromUtf8(app::AboutCaption(app::kWindowLanguage)),
                    FromUtf8(app::AboutText(app::kWindowLanguage)), QMessageBox::Ok, this);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
  });
}

// ---- The host ----

std::vector<QWidget*> TForm1::ControlsOf(app::ControlRole role) const {
  using app::ControlRole;
  switch (role) {
    case ControlRole::kMapToSampButton:
      return {Button1};
    case ControlRole::kSampToMapButton:
      return {Button2};
    case ControlRole::kSampToSampButton:
      return {Button6};
    case ControlRole::kAboutButton:
      return {Button3};
    case ControlRole::kLoadButton:
      return {Button4};
    case ControlRole::kSaveButton:
      return {Button5};
    case ControlRole::kSampForms:
      return {RadioButton1, RadioButton2, RadioButton3};
    case ControlRole::kMapForms:
      return {RadioButton4, RadioButton5};
    case ControlRole::kEditorOptions:
      return {};  // the window keeps what an editor map gives
    case ControlRole::kComments:
      return {obj1};
    case ControlRole::kInputBox:
      return {Memo2};
    case ControlRole::kOutputBox:
      return {Memo1};
    case ControlRole::kProgressBar:
      return {bar1};
  }
  return {};
}

void TForm1::SetLockedControlsEnabled(bool enabled) {
  for (const app::ControlRole role : app::kLockedDuringRun) {
    for (QWidget* w : ControlsOf(role)) w->setEnabled(enabled);
  }
}

void TForm1::LockControls() { SetLockedControlsEnabled(false); }

void TForm1::UnlockControls() { SetLockedControlsEnabled(true); }

// The run does not return to the event loop, so the bar paints itself at once; the core calls
// this only when the value changes, at most 101 times a run.
void TForm1::SetProgress(int percent) {
  if (bar1->value() == percent) return;
  bar1->setValue(percent);
  bar1->repaint();
}

void TForm1::SetCaption(std::string_view text) {
  const QString caption = zerft::DecodeCp1251(text);
  if (windowTitle() != caption) setWindowTitle(caption);
}

// ---- Loading and saving ----

QFileDialog* TForm1::OpenDialog1() {
  if (openDialog_ == nullptr) openDialog_ = MakeDialog(this, app::FileDialog::kOpen);
  return openDialog_;
}

QFileDialog* TForm1::SaveDialog1() {
  if (saveDialog_ == nullptr) {
    saveDialog_ = MakeDialog(this, app::FileDialog::kSave);
    saveDialog_->setDefaultSuffix(FromUtf8(app::DefaultExtension({})));
  }
  return saveDialog_;
}

void TForm1::Button4Click() {
  zerft::ShowingErrors([this] {
    const auto choice = chooser_->Choose(*OpenDialog1(), openChoice_);
    if (!choice) return;
    openChoice_ = *choice;
    LoadInput(choice->path);
  });
}

void TForm1::LoadInput(const QString& path) {
  zerft::ShowingErrors([&] {
    const std::string text = app::ReadForBox(NativePath(path), MemoCapacity());
    RememberFolder(*OpenDialog1(), path);
    app::ShowInBox(*input_, text, app::kWindowLanguage);
  });
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (DraggedFile(event->mimeData())) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const std::optional<QString> path = DraggedFile(event->mimeData());
  if (!path) return;
  event->acceptProposedAction();
  // Once the drop is done: the program that the file came from waits for its end, and the load
  // may show an error box.
  QTimer::singleShot(0, this, [this, file = *path] { LoadInput(file); });
}

void TForm1::Button5Click() {
  zerft::ShowingErrors([this] {
    // A name without an extension gets that of what the box holds, a map's or a script's.
    const std::string_view extension = app::DefaultExtension(zerft::HeldText(*Memo1));
    SaveDialog1()->setDefaultSuffix(FromUtf8(extension));
    const auto choice = chooser_->Choose(*SaveDialog1(), saveChoice_);
    if (!choice) return;
    const std::string path = app::PathWithDefaultExtension(NativePath(choice->path), extension);
    saveChoice_ = {PathOf(path), choice->filter};
    RememberFolder(*SaveDialog1(), saveChoice_.path);
    // The text is taken first: a character without a byte stops the save before any file is made.
    const app::BoxTextBytes text = output_->Read(app::Withheld::kSave);
    app::SaveBoxText(path, text.View());
  });
}
