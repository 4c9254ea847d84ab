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
#include <array>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "cp1251.h"
#include "editor_map_to_samp.h"
#include "error_box.h"
#include "input_file.h"
#include "map_form.h"
#include "map_to_samp.h"
#include "memo_box.h"
#include "memo_text.h"
#include "output_file.h"
#include "problems_box.h"
#include "samp_to_editor_map.h"
#include "samp_to_map.h"

TForm1* Form1 = nullptr;

namespace {

// The two filters, as one text of description and pattern pairs separated by "|".
constexpr char16_t kOpenFilter[] =
    u"Карты MTA(*.map)|*.map|Текстовый файл (*.txt)|*.txt|"
    u"Все файлы (*.*)|*.*";
constexpr char16_t kSaveFilter[] =
    u"Текстовый файл(*.txt)|*.txt|Карты MTA (*.map)|*.map|"
    u"Все файлы(*.*)|*.*";

// Qt takes the descriptions alone and reads each pattern from the parentheses in them, which
// hold the same pattern as the pair.
QStringList NameFilters(const char16_t* filter) {
  const QStringList parts = QString::fromUtf16(filter).split(u'|');
  QStringList descriptions;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) descriptions << parts[i];
  return descriptions;
}

QFileDialog* MakeDialog(QWidget* parent, QFileDialog::AcceptMode mode, const char16_t* filter) {
  auto* dialog = new QFileDialog(parent);
  dialog->setAcceptMode(mode);
  // Neither dialog insists that the file exists: the load reports a missing file itself.
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setNameFilters(NameFilters(filter));
  dialog->setOption(QFileDialog::DontConfirmOverwrite);
  return dialog;
}

// A name typed without an extension gets the save dialog's default one, unless it names a file
// that is there already.
QString WithDefaultExtension(const QString& path) {
  const QFileInfo file(path);
  if (file.fileName().contains(u'.') || file.exists()) return path;
  return path + QStringLiteral(".map");
}

// What a character without a byte keeps from happening, in its message.
constexpr char kNothingConverted[] = "nothing was converted";
constexpr char kNothingSaved[] = "nothing was saved";

// A text too big for a box is the box's limit, not a fault of the conversion: a window error.
[[noreturn]] void ThrowTextExceedsMemoCapacity() {
  throw zerft::WindowError(std::string(zerft::kTextExceedsMemoCapacity));
}

const QString kAboutText = QStringLiteral(
    u"Программа для конвертирования карт из формат MTA для SAMP и обратно.\n"
    u"Относительно медленно конвертирует из МТА потому-что код писал сам, а не юзал XML "
    u"библиотеки...\n"
    u"ну да ладно. Может еще будет одна версия...если багов будет много.Но мне и эта норм\n"
    u"Автор: Vesk.");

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
  OpenDialog1 = MakeDialog(this, QFileDialog::AcceptOpen, kOpenFilter);
  SaveDialog1 = MakeDialog(this, QFileDialog::AcceptSave, kSaveFilter);
  SaveDialog1->setDefaultSuffix(QStringLiteral("map"));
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
  // The SAMP forms lie in two group boxes: one group makes them exclude each other.
  sampForms_ = new QButtonGroup(this);
  for (QRadioButton* form : {RadioButton1, RadioButton2, RadioButton3}) {
    sampForms_->addButton(form);
  }
  input_ = new zerft::MemoText(Memo2, "input box");
  output_ = new zerft::MemoText(Memo1, "output box");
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
  for (QFileDialog* dialog : {OpenDialog1, SaveDialog1}) {
    const QString folder = RememberedFolder(*dialog);
    if (!folder.isEmpty()) dialog->setDirectory(folder);
  }
  setAcceptDrops(true);
}

// Button1, obj1, Button2, Button3, (bar1 takes no focus), Button4, Button5, the groups' radio
// buttons from left to right, Memo1, Memo2; the focus starts on the first.
void TForm1::SetUpTabOrder() {
  QWidget* const chain[] = {Button1,      obj1,         Button2,      Button3,      Button4,
                            Button5,      RadioButton1, RadioButton2, RadioButton3, RadioButton4,
                            RadioButton5, Memo1,        Memo2};
  for (std::size_t i = 0; i + 1 < std::size(chain); ++i) setTabOrder(chain[i], chain[i + 1]);
  Button1->setFocus();
}

void TForm1::ConnectHandlers() {
  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
  connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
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

void TForm1::SetMemoCapacity(std::size_t bytes) { memoCapacity_ = bytes; }

std::string TForm1::InputBytes() const { return input_->Get(kNothingConverted); }
std::string TForm1::OutputBytes() const { return output_->Get(kNothingSaved); }

// ---- The conversions ----

zerft::SampFormat TForm1::ChosenFormat() const {
  if (RadioButton1->isChecked()) return zerft::SampFormat::xObjects;
  if (RadioButton3->isChecked()) return zerft::SampFormat::CreateDynamicObject;
  return zerft::SampFormat::CreateObject;
}

zerft::MapForm TForm1::ChosenMapForm() const {
  return RadioButton5->isChecked() ? zerft::MapForm::kEditor : zerft::MapForm::kRace;
}

void TForm1::ShowMapForm(zerft::MapForm form) {
  (form == zerft::MapForm::kEditor ? RadioButton5 : RadioButton4)->setChecked(true);
}

namespace {

// What a race map run that found nothing says of its input, in the window's words: what the text
// looks like instead, and the button or choice that reads it.
std::string NothingFoundMessage(bool toSamp, zerft::SampFormat format, std::string_view input) {
  using zerft::TextKind;
  const TextKind kind = zerft::TextKindOf(input);
  std::string message = toSamp ? "no race map objects found" : "no SAMP objects found";
  if (kind == TextKind::kEmpty) return message + "; the text is empty";
  const char* hint = nullptr;
  if (toSamp) {
    switch (kind) {
      case TextKind::kEditorMap:
        hint = "an MTA:SA editor map";
        break;
      case TextKind::kCreateObjectCalls:
      case TextKind::kXObjectsRows:
      case TextKind::kEditorScript:
        hint = "a SAMP script: press SAMPtoMTA";
        break;
      default:
        break;
    }
  } else {
    const bool rows = format == zerft::SampFormat::xObjects;
    switch (kind) {
      case TextKind::kEditorMap:
      case TextKind::kRaceMap:
        hint = "a map: press MTAtoSAMP";
        break;
      case TextKind::kXObjectsRows:
        if (!rows) hint = "xObjects rows: choose xObjects";
        break;
      case TextKind::kCreateObjectCalls:
        if (rows) hint = "CreateObject calls: choose CreateObject";
        break;
      case TextKind::kEditorScript:
        hint = "streamer objects, vehicles or removed buildings: choose MTA:SA";
        break;
      default:
        break;
    }
  }
  if (hint != nullptr) message.append("; this looks like ").append(hint);
  return message;
}

// The report of a race map run, which says so when it found nothing.
zerft::ConversionReport RaceReport(zerft::ConversionReport report, bool toSamp,
                                   zerft::SampFormat format, const zerft::InputText& input) {
  if (report.converted == 0 && report.problemCount == 0) {
    report.AddProblem(NothingFoundMessage(toSamp, format, input.Bytes()));
  }
  return report;
}

}  // namespace

void TForm1::Button1Click() {
  zerft::ShowingErrors([this] {
    const zerft::SampFormat format = ChosenFormat();
    const bool commentNames = obj1->isChecked();
    Convert([&](zerft::ConversionHost& host,
                const zerft::InputText& input) -> std::optional<zerft::ConversionReport> {
      const zerft::MapForm form = zerft::DetectMapForm(input.Bytes());
      ShowMapForm(form);
      if (form == zerft::MapForm::kEditor) {
        // The world, the interior and the distances keep what the map gives.
        zerft::EditorToSampOptions options;
        options.format = format;
        options.comments = commentNames;
        return zerft::EditorMapToSampConverter(options).Run(host, input);
      }
      return RaceReport(zerft::MapToSampConverter(format, commentNames).Run(host, input), true,
                        format, input);
    });
  });
}

void TForm1::Button2Click() {
  zerft::ShowingErrors([this] {
    const zerft::SampFormat format = ChosenFormat();
    const zerft::MapForm form = ChosenMapForm();
    if (form == zerft::MapForm::kRace && format == zerft::SampFormat::CreateDynamicObject) {
      throw zerft::WindowError(
          "A race 1.0 map is made of CreateObject or xObjects text, CreateDynamicObject calls "
          "become an MTA:SA map; nothing was converted");
    }
    Convert([&](zerft::ConversionHost& host,
                const zerft::InputText& input) -> std::optional<zerft::ConversionReport> {
      if (form == zerft::MapForm::kEditor) {
        return zerft::SampToEditorMapConverter().Run(host, input);
      }
      return RaceReport(zerft::SampToMapConverter(format).Run(host, input), false, format, input);
    });
  });
}

void TForm1::Convert(const Run& run) {
  // A character without a byte stops the run before it starts: nothing is locked or cleared.
  const zerft::MemoText::Bytes input = input_->Read(kNothingConverted);
  runOutput_.Clear();
  std::optional<zerft::ConversionReport> report;
  try {
    report = run(*this, zerft::InputText(input.View()));
  } catch (...) {
    ShowOutput();  // the lines added before the error stay
    throw;
  }
  ShowOutput();
  // Once the lines are in the box, the user sees them beside the problems.
  if (report) zerft::ShowProblemsBox(*report);
}

void TForm1::ShowOutput() {
  try {
    output_->Set(runOutput_.TakeText());
  } catch (const std::bad_alloc&) {
    ThrowTextExceedsMemoCapacity();
  }
}

void TForm1::Button3Click() {
  zerft::ShowingErrors([this] {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Zerft convertor V1.0"), kAboutText,
                    QMessageBox::Ok, this);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
  });
}

// ---- The host ----

std::array<QWidget*, 10> TForm1::LockedDuringRun() const {
  return {RadioButton1, RadioButton2, Button1,      Button2,      Button3,
          Button4,      Button5,      RadioButton3, RadioButton4, RadioButton5};
}

void TForm1::SetLockedControlsEnabled(bool enabled) {
  for (QWidget* w : LockedDuringRun()) w->setEnabled(enabled);
}

void TForm1::LockControls() { SetLockedControlsEnabled(false); }

void TForm1::UnlockControls() { SetLockedControlsEnabled(true); }

void TForm1::ClearOutput() { runOutput_.Clear(); }

// A line that would take the output past what Memo1 can hold ends the run before it is added,
// long before the memory runs out: the lines before it are shown as on any error.
void TForm1::AddOutputLine(std::string_view text) {
  if (text.size() + 2 > memoCapacity_ - std::min(memoCapacity_, runOutput_.Text().size())) {
    ThrowTextExceedsMemoCapacity();
  }
  runOutput_.AddLine(text);
}

std::int64_t TForm1::OutputLineCount() { return runOutput_.LineCount(); }

void TForm1::DeleteOutputLine(std::int64_t index) { runOutput_.DeleteLine(index); }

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

namespace {

// A path as the system spells it, which the file layer takes.
std::string NativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

void TForm1::Button4Click() {
  zerft::ShowingErrors([this] {
    const auto choice = chooser_->Choose(*OpenDialog1, openChoice_);
    if (!choice) return;
    openChoice_ = *choice;
    LoadInput(choice->path);
  });
}

void TForm1::LoadInput(const QString& path) {
  zerft::ShowingErrors([&] {
    // Read, not mapped: a mapped file that another program cut short while it was copied into
    // the box would end the program and lose the user's text.
    const zerft::InputFile file(NativePath(path), memoCapacity_, zerft::InputAccess::kRead);
    RememberFolder(*OpenDialog1, path);
    if (input_->Holds(file.Bytes())) return;
    try {
      input_->Set(file.Bytes());
    } catch (const std::bad_alloc&) {
      ThrowTextExceedsMemoCapacity();
    }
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
    const auto choice = chooser_->Choose(*SaveDialog1, saveChoice_);
    if (!choice) return;
    saveChoice_ = {WithDefaultExtension(choice->path), choice->filter};
    RememberFolder(*SaveDialog1, saveChoice_.path);
    // The text is taken first: a character without a byte stops the save before any file is made.
    const zerft::MemoText::Bytes text = output_->Read(kNothingSaved);
    zerft::WriteWholeFile(NativePath(saveChoice_.path), text.View());
  });
}
