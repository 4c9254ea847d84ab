#include "form1.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include "Scintilla.h"
#include "app_error.h"
#include "controls.h"
#include "cp1251.h"
#include "error_box.h"
#include "errors.h"
#include "file_drop.h"
#include "file_filters.h"
#include "messages.h"
#include "problems_box.h"
#include "settings.h"
#include "wide_text.h"

namespace {

namespace app = zerft::app;
namespace ids = zerft::controls;
using zerft::ShowingErrors;
using zerft::Utf8Of;
using zerft::Wide;

// The messages that the window posts itself to load the command line's file once it is shown,
// and a file dropped on a box once the drop is over (the program that the file came from waits
// for the drop's end, and the load may show an error box).
constexpr UINT kLoadFileArgument = WM_APP + 1;
constexpr UINT kLoadDroppedFile = WM_APP + 2;

// The timer that steps a search (Find, F3), and how long each of its steps takes at most: the
// window answers the user between the steps, and a search of 100 MB takes a second or so.
constexpr UINT_PTR kFindTimer = 1;
constexpr unsigned kFindStepMs = 30;

// The least time between two repaints of the progress bar during a run: as often as a user can
// follow it, where a repaint for each of the run's hundred values would cost more than the
// conversion of a small map (each costs about a millisecond under wine).
constexpr std::uint64_t kProgressRepaintMs = 40;

// The box's Scintilla character set for a font face: the Cyrillic one for the bitmap font
// "MS Sans Serif", whose Cyrillic glyphs lie in a font file of their own.
constexpr int kCyrillicCharset = RUSSIAN_CHARSET;

// Whether the system has the font `face` with Cyrillic characters.
bool HasCyrillicFont(const wchar_t* face) {
  LOGFONTW wanted{};
  wanted.lfCharSet = RUSSIAN_CHARSET;
  std::wcsncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
  bool found = false;
  const HDC screen = ::GetDC(nullptr);
  ::EnumFontFamiliesExW(
      screen, &wanted,
      [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM data) -> int {
        *reinterpret_cast<bool*>(data) = true;
        return 0;
      },
      reinterpret_cast<LPARAM>(&found), 0);
  ::ReleaseDC(nullptr, screen);
  return found;
}

// The folder part of a path, without its final separator.
std::wstring FolderOf(const std::wstring& path) {
  wchar_t full[MAX_PATH * 4] = {};
  const DWORD length =
      ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(std::size(full)), full, nullptr);
  std::wstring absolute = length > 0 && length < std::size(full) ? std::wstring(full) : path;
  const std::size_t end = absolute.find_last_of(L"\\/");
  if (end == std::wstring::npos) return {};
  // "C:\" keeps its separator, as the root it is.
  return absolute.substr(0, end == 2 && absolute[1] == L':' ? end + 1 : end);
}

// The text of a dialog's filters: description and pattern pairs, each ended by a zero.
std::wstring FilterText(app::FileDialog dialog) {
  std::wstring text;
  for (const app::FileFilter& filter : app::FileFiltersOf(dialog)) {
    text += Wide(filter.Description(dialog));
    text += L'\0';
    text += Wide(filter.pattern);
    text += L'\0';
  }
  text += L'\0';
  return text;
}

}  // namespace

// ---- Building the window ----

TForm1::TForm1() {
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &TForm1::WindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = ::LoadIconW(instance, L"MAINICON");
  windowClass.hIconSm = windowClass.hIcon;
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = ids::kFormClass;
  ::RegisterClassExW(&windowClass);
  findMessage_ = ::RegisterWindowMessageW(FINDMSGSTRINGW);
  SetUpFont();
  const std::wstring title = Wide(zerft::ProgramTitle());
  form_ =
      ::CreateWindowExW(WS_EX_CONTROLPARENT, ids::kFormClass, title.c_str(), WS_OVERLAPPEDWINDOW,
                        195, 193, Scaled(930), Scaled(714), nullptr, nullptr, instance, this);
  if (form_ == nullptr) throw std::bad_alloc();
  CreateComponents();
  PlaceComponents();
  SetInitialStates();
}

TForm1::~TForm1() {
  if (form_ != nullptr) ::DestroyWindow(form_);
  if (font_ != nullptr) ::DeleteObject(font_);
}

// The layout is drawn for 96 dpi in "MS Sans Serif" of 11 pixels; on another screen the places,
// the sizes and the font follow the screen's dpi. Where "MS Sans Serif" has no Cyrillic (wine's
// has none), Tahoma, which was drawn to stand in for it, or the dialog font of the system.
void TForm1::SetUpFont() {
  const HDC screen = ::GetDC(nullptr);
  dpi_ = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  if (dpi_ <= 0) dpi_ = 96;
  int charset = DEFAULT_CHARSET;
  if (HasCyrillicFont(L"MS Sans Serif")) {
    fontFace_ = L"MS Sans Serif";
    charset = kCyrillicCharset;
  } else if (HasCyrillicFont(L"Tahoma")) {
    fontFace_ = L"Tahoma";
  } else {
    fontFace_ = L"MS Shell Dlg";
  }
  LOGFONTW font{};
  font.lfHeight = -::MulDiv(11, dpi_, 96);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = static_cast<BYTE>(charset);
  font.lfQuality = DEFAULT_QUALITY;
  std::wcsncpy(font.lfFaceName, fontFace_.c_str(), LF_FACESIZE - 1);
  font_ = ::CreateFontIndirectW(&font);
}

int TForm1::Scaled(int pixels) const { return ::MulDiv(pixels, dpi_, 96); }

void TForm1::CreateComponents() {
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  const auto make = [&](const wchar_t* windowClass, const char* caption, DWORD style, int id) {
    const std::wstring text = Wide(caption);
    const HWND control = ::CreateWindowExW(
        0, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, form_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    if (control == nullptr) throw std::bad_alloc();
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  };
  // The tab order is the order of creation: Button1, obj1, Button2, Button3, (bar1 takes no
  // focus), Button4, Button5, the radio buttons from left to right, Button6, Memo1, Memo2. A radio
  // group runs from a control marked WS_GROUP to the next one: RadioButton1 to RadioButton3 exclude
  // each other across their two group boxes, as RadioButton4 and RadioButton5 do.
  constexpr DWORD kButton = WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON;
  constexpr DWORD kRadio = WS_TABSTOP | BS_AUTORADIOBUTTON;
  make(WC_BUTTONW, "MTAtoSAMP", kButton, ids::kButton1);
  make(WC_BUTTONW, "Комментировать имена объектов", WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX,
       ids::kObj1);
  make(WC_BUTTONW, "SAMPtoMTA", kButton, ids::kButton2);
  make(WC_BUTTONW, "(c)Vesk", kButton, ids::kButton3);
  make(WC_BUTTONW, "Load", kButton, ids::kButton4);
  make(WC_BUTTONW, "Save", kButton, ids::kButton5);
  make(WC_BUTTONW, "xObjects", kRadio | WS_GROUP, ids::kRadioButton1);
  make(WC_BUTTONW, "CreateObject", kRadio, ids::kRadioButton2);
  make(WC_BUTTONW, "CreateDynamicObject", kRadio, ids::kRadioButton3);
  make(WC_BUTTONW, "race 1.0", kRadio | WS_GROUP, ids::kRadioButton4);
  make(WC_BUTTONW, "MTA:SA", kRadio, ids::kRadioButton5);
  make(WC_BUTTONW, "SAMPtoSAMP", kButton, ids::kButton6);
  const int points = 800;  // 11 pixels at 96 dpi, in whole points; Scintilla scales it
  const int charset = fontFace_ == L"MS Sans Serif" ? kCyrillicCharset : SC_CHARSET_DEFAULT;
  memo1_ = std::make_unique<zerft::MemoBox>(form_, ids::kMemo1, fontFace_.c_str(), points, charset,
                                            app::BoxRole::kOutput);
  ::SetWindowLongPtrW(memo1_->Handle(), GWL_STYLE,
                      ::GetWindowLongPtrW(memo1_->Handle(), GWL_STYLE) | WS_GROUP);
  memo2_ = std::make_unique<zerft::MemoBox>(form_, ids::kMemo2, fontFace_.c_str(), points, charset,
                                            app::BoxRole::kInput);
  make(WC_STATICW, "Input", SS_LEFT | SS_NOPREFIX, ids::kLabel1);
  make(WC_STATICW, "Output", SS_LEFT | SS_NOPREFIX, ids::kLabel2);
  make(PROGRESS_CLASSW, "", 0, ids::kBar1);
  // Last, so that they lie below the radio buttons that stand on them.
  make(WC_BUTTONW, "MTA (во что конвертируем) and SAMP (что конвертируем)", BS_GROUPBOX,
       ids::kGroupBox1);
  make(WC_BUTTONW, "SAMP (стример)", BS_GROUPBOX, ids::kGroupBox2);
  make(WC_BUTTONW, "MTA (формат карты)", BS_GROUPBOX, ids::kGroupBox3);
}

void TForm1::PlaceComponents() {
  const auto place = [this](int id, int left, int top, int width, int height) {
    ::MoveWindow(Control(id), Scaled(left), Scaled(top), Scaled(width), Scaled(height), FALSE);
  };
  place(ids::kLabel1, 24, 0, 24, 13);
  place(ids::kMemo2, 16, 16, 897, 185);
  place(ids::kLabel2, 24, 200, 32, 13);
  place(ids::kMemo1, 16, 216, 897, 385);
  place(ids::kButton1, 16, 608, 73, 17);
  place(ids::kObj1, 184, 608, 201, 17);
  place(ids::kButton2, 88, 608, 73, 17);
  place(ids::kButton3, 856, 608, 49, 25);
  place(ids::kBar1, 392, 608, 409, 17);
  place(ids::kButton4, 16, 624, 73, 17);
  place(ids::kButton5, 88, 624, 73, 17);
  place(ids::kButton6, 16, 640, 73, 17);
  // The group boxes and the radio buttons that stand on them, which are the window's own
  // children here, so that their clicks reach it.
  place(ids::kGroupBox1, 184, 632, 313, 41);
  place(ids::kRadioButton1, 184 + 8, 632 + 16, 65, 17);
  place(ids::kRadioButton2, 184 + 136, 632 + 16, 89, 17);
  place(ids::kGroupBox2, 504, 632, 169, 41);
  place(ids::kRadioButton3, 504 + 8, 632 + 16, 153, 17);
  place(ids::kGroupBox3, 680, 632, 168, 41);
  place(ids::kRadioButton4, 680 + 8, 632 + 16, 73, 17);
  place(ids::kRadioButton5, 680 + 88, 632 + 16, 73, 17);
  // Labels size themselves to their caption, as the layout's own labels did.
  const HDC dc = ::GetDC(form_);
  const HGDIOBJ old = ::SelectObject(dc, font_);
  for (const int id : {ids::kLabel1, ids::kLabel2}) {
    wchar_t caption[32] = {};
    const int length = ::GetWindowTextW(Control(id), caption, static_cast<int>(std::size(caption)));
    SIZE size{};
    ::GetTextExtentPoint32W(dc, caption, length, &size);
    RECT rect{};
    ::GetWindowRect(Control(id), &rect);
    ::MapWindowPoints(nullptr, form_, reinterpret_cast<POINT*>(&rect), 2);
    const int width = std::max<int>(rect.right - rect.left, size.cx);
    ::MoveWindow(Control(id), rect.left, rect.top, width, rect.bottom - rect.top, FALSE);
  }
  ::SelectObject(dc, old);
  ::ReleaseDC(form_, dc);
}

void TForm1::SetInitialStates() {
  Check(ids::kObj1);
  Check(ids::kRadioButton2);
  Check(ids::kRadioButton4);
  ::SendMessageW(Control(ids::kBar1), PBM_SETRANGE32, 0, 100);
  ::SendMessageW(Control(ids::kBar1), PBM_SETPOS, 0, 0);
  openFolder_ = Wide(zerft::settings::Folder("load"));
  saveFolder_ = Wide(zerft::settings::Folder("save"));
  ::DragAcceptFiles(form_, TRUE);
  for (zerft::MemoBox* box : {memo1_.get(), memo2_.get()}) {
    zerft::TakeDroppedFiles(box->Handle(), [this](const std::wstring& path) {
      droppedFile_ = path;
      ::PostMessageW(form_, kLoadDroppedFile, 0, 0);
    });
  }
}

void TForm1::Show(int how, const std::wstring& fileArgument) {
  ::ShowWindow(form_, how);
  ::UpdateWindow(form_);
  ::SetFocus(Control(ids::kButton1));
  fileArgument_ = fileArgument;
  if (!fileArgument_.empty()) ::PostMessageW(form_, kLoadFileArgument, 0, 0);
}

bool TForm1::Checked(int id) const {
  return ::SendMessageW(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Checks the radio button or check box `id`; a radio button unchecks the others of its group.
void TForm1::Check(int id) {
  ::SendMessageW(Control(id), BM_SETCHECK, BST_CHECKED, 0);
  const HWND control = Control(id);
  if ((::GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK) != BS_AUTORADIOBUTTON) return;
  for (HWND other = ::GetNextDlgGroupItem(form_, control, FALSE); other && other != control;
       other = ::GetNextDlgGroupItem(form_, other, FALSE)) {
    ::SendMessageW(other, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

// ---- Messages ----

LRESULT CALLBACK TForm1::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    static_cast<TForm1*>(create->lpCreateParams)->form_ = window;
  }
  auto* form = reinterpret_cast<TForm1*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (form == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
  LRESULT result = 0;
  bool handled = false;
  ShowingErrors(window, [&] {
    result = form->Dispatch(message, wParam, lParam);
    handled = true;
  });
  return handled ? result : 0;
}

LRESULT TForm1::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_NOTIFY:
      OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
      return 0;
    case WM_DROPFILES:
      OnDropFiles(reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_TIMER:
      if (wParam == kFindTimer) StepFind();
      return 0;
    case kLoadFileArgument:
      LoadInput(Utf8Of(fileArgument_));
      return 0;
    case kLoadDroppedFile:
      LoadInput(Utf8Of(droppedFile_));
      return 0;
    case WM_CLOSE:
      ::DestroyWindow(form_);
      return 0;
    case WM_DESTROY:
      ::PostQuitMessage(0);
      form_ = nullptr;
      return 0;
    default:
      break;
  }
  if (message == findMessage_ && findMessage_ != 0) {
    OnFindMessage(*reinterpret_cast<const FINDREPLACEW*>(lParam));
    return 0;
  }
  return ::DefWindowProcW(form_, message, wParam, lParam);
}

void TForm1::OnCommand(int id, int code) {
  if (code != BN_CLICKED) return;
  switch (id) {
    case ids::kButton1:
      Button1Click();
      break;
    case ids::kButton2:
      Button2Click();
      break;
    case ids::kButton3:
      Button3Click();
      break;
    case ids::kButton4:
      Button4Click();
      break;
    case ids::kButton5:
      Button5Click();
      break;
    case ids::kButton6:
      Button6Click();
      break;
    default:
      break;
  }
}

void TForm1::OnNotify(const NMHDR& header) {
  if (header.code != SCN_MODIFIED) return;
  const auto& change = reinterpret_cast<const SCNotification&>(header);
  if ((change.modificationType & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT)) == 0) return;
  zerft::MemoBox* box = BoxOf(header.hwndFrom);
  if (box == nullptr) return;
  box->FollowText();
  // An edit moves the places that the search has yet to look at: it ends the search.
  if (box == searchedBox_) StopFind();
}

// A file dropped on the window, either box included, is loaded as Load loads it.
void TForm1::OnDropFiles(HDROP drop) {
  std::wstring path;
  const UINT length = ::DragQueryFileW(drop, 0, nullptr, 0);
  if (length > 0) {
    path.resize(length + 1);
    ::DragQueryFileW(drop, 0, path.data(), length + 1);
    path.resize(length);
  }
  ::DragFinish(drop);
  if (!path.empty()) LoadInput(Utf8Of(path));
}

zerft::MemoBox* TForm1::BoxOf(HWND window) {
  if (memo1_ && window == memo1_->Handle()) return memo1_.get();
  if (memo2_ && window == memo2_->Handle()) return memo2_.get();
  return nullptr;
}

bool TForm1::TranslateKeys(MSG& message) {
  // Esc stops a search under way, wherever the focus is.
  if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE && searchedBox_ != nullptr) {
    StopFind();
    return true;
  }
  if (findDialog_ != nullptr && ::IsDialogMessageW(findDialog_, &message)) return true;
  if (message.message == WM_KEYDOWN) {
    if (zerft::MemoBox* box = BoxOf(message.hwnd)) {
      const bool control = ::GetKeyState(VK_CONTROL) < 0;
      const bool shift = ::GetKeyState(VK_SHIFT) < 0;
      // Ctrl+F asks for a text and finds it; F3 finds the same text again.
      if (message.wParam == 'F' && control && !shift) {
        OpenFind(*box);
        return true;
      }
      if (message.wParam == VK_F3 && !box->LastFound().empty()) {
        StartFind(*box, box->LastFound());
        return true;
      }
      // Tab moves the focus on and Shift+Tab back, as in every other control of the window.
      if (message.wParam == VK_TAB && !control) {
        ::SetFocus(::GetNextDlgTabItem(form_, box->Handle(), shift ? TRUE : FALSE));
        return true;
      }
    }
  }
  return form_ != nullptr && ::IsDialogMessageW(form_, &message);
}

// ---- Finding text ----

void TForm1::OpenFind(zerft::MemoBox& box) {
  findBox_ = &box;
  const std::wstring last = Wide(box.LastFound());
  std::fill(std::begin(findText_), std::end(findText_), L'\0');
  std::copy_n(last.begin(), std::min(last.size(), std::size(findText_) - 1), findText_);
  if (findDialog_ != nullptr) {
    ::SetDlgItemTextW(findDialog_, 0x480 /* edt1 */, findText_);
    ::SetFocus(findDialog_);
    return;
  }
  find_ = FINDREPLACEW{};
  find_.lStructSize = sizeof find_;
  find_.hwndOwner = form_;
  find_.lpstrFindWhat = findText_;
  find_.wFindWhatLen = static_cast<WORD>(std::size(findText_));
  // In any case and anywhere in a word, going on from the start after the end.
  find_.Flags = FR_DOWN | FR_HIDEUPDOWN | FR_HIDEWHOLEWORD | FR_HIDEMATCHCASE;
  findDialog_ = ::FindTextW(&find_);
}

void TForm1::OnFindMessage(const FINDREPLACEW& find) {
  if ((find.Flags & FR_DIALOGTERM) != 0) {
    findDialog_ = nullptr;
    return;
  }
  if ((find.Flags & FR_FINDNEXT) != 0 && findBox_ != nullptr) {
    StartFind(*findBox_, Utf8Of(find.lpstrFindWhat));
  }
}

void TForm1::StartFind(zerft::MemoBox& box, const std::string& text) {
  StopFind();
  box.StartFind(text);
  if (!box.Finding()) return;
  searchedBox_ = &box;
  // The first steps at once: a small text is searched before the user could tell.
  StepFind();
  if (searchedBox_ != nullptr) ::SetTimer(form_, kFindTimer, USER_TIMER_MINIMUM, nullptr);
}

void TForm1::StepFind() {
  zerft::MemoBox* box = searchedBox_;
  if (box == nullptr || !box->Finding()) {
    StopFind();
    return;
  }
  const app::BoxFind::Outcome outcome = box->StepFind(kFindStepMs);
  if (outcome == app::BoxFind::Outcome::kGoesOn) return;
  StopFind();
  if (outcome == app::BoxFind::Outcome::kNowhere) {
    const std::wstring text =
        Wide(app::TextNotFoundMessage(box->LastFound(), app::kWindowLanguage));
    const std::wstring title = Wide(zerft::ProgramTitle());
    ::MessageBoxW(findDialog_ != nullptr ? findDialog_ : form_, text.c_str(), title.c_str(),
                  MB_OK | MB_ICONINFORMATION);
  }
}

void TForm1::StopFind() {
  ::KillTimer(form_, kFindTimer);
  if (searchedBox_ != nullptr) searchedBox_->StopFind();
  searchedBox_ = nullptr;
}

// ---- The conversions ----

zerft::SampFormat TForm1::ChosenFormat() const {
  if (Checked(ids::kRadioButton1)) return zerft::SampFormat::xObjects;
  if (Checked(ids::kRadioButton3)) return zerft::SampFormat::CreateDynamicObject;
  return zerft::SampFormat::CreateObject;
}

zerft::MapForm TForm1::ChosenMapForm() const {
  return Checked(ids::kRadioButton5) ? zerft::MapForm::kEditor : zerft::MapForm::kRace;
}

void TForm1::Button1Click() {
  ShowingErrors(form_, [this] { Run(app::MapToSampRequest(ChosenFormat(), Checked(ids::kObj1))); });
}

void TForm1::Button2Click() {
  ShowingErrors(form_, [this] { Run(app::SampToMapRequest(ChosenMapForm(), ChosenFormat())); });
}

void TForm1::Button6Click() {
  ShowingErrors(form_, [this] { Run(app::SampToSampRequest(ChosenFormat())); });
}

app::BoxTextBytes TForm1::ReadInputBox() const { return memo2_->Read(app::Withheld::kConversion); }

void TForm1::ShowMapForm(zerft::MapForm form) {
  Check(form == zerft::MapForm::kEditor ? ids::kRadioButton5 : ids::kRadioButton4);
}

void TForm1::ShowOutput(std::string_view text) {
  // The bar shows where the run ended, also when its last values came too soon to be painted.
  if (progress_ != shownProgress_) {
    progressShownAt_ = 0;
    SetProgress(progress_);
  }
  memo1_->Set(text);
}

void TForm1::ShowProblems(const zerft::ConversionReport& report) {
  zerft::ShowProblemsBox(form_, report);
}

void TForm1::Button3Click() {
  ShowingErrors(form_, [this] {
    const std::wstring text = Wide(app::AboutText(app::kWindowLanguage));
    const std::wstring caption = Wide(app::AboutCaption(app::kWindowLanguage));
    ::MessageBoxW(form_, text.c_str(), caption.c_str(), MB_OK);
  });
}

// ---- The host ----

std::vector<int> TForm1::ControlsOf(app::ControlRole role) const {
  using app::ControlRole;
  switch (role) {
    case ControlRole::kMapToSampButton:
      return {ids::kButton1};
    case ControlRole::kSampToSampButton:
      return {ids::kButton6};
    case ControlRole::kSampToMapButton:
      return {ids::kButton2};
    case ControlRole::kAboutButton:
      return {ids::kButton3};
    case ControlRole::kLoadButton:
      return {ids::kButton4};
    case ControlRole::kSaveButton:
      return {ids::kButton5};
    case ControlRole::kSampForms:
      return {ids::kRadioButton1, ids::kRadioButton2, ids::kRadioButton3};
    case ControlRole::kMapForms:
      return {ids::kRadioButton4, ids::kRadioButton5};
    case ControlRole::kEditorOptions:
      return {};  // the window keeps what an editor map gives
    case ControlRole::kComments:
      return {ids::kObj1};
    case ControlRole::kInputBox:
      return {ids::kMemo2};
    case ControlRole::kOutputBox:
      return {ids::kMemo1};
    case ControlRole::kProgressBar:
      return {ids::kBar1};
  }
  return {};
}

void TForm1::SetLockedControlsEnabled(bool enabled) {
  for (const app::ControlRole role : app::kLockedDuringRun) {
    for (const int id : ControlsOf(role)) ::EnableWindow(Control(id), enabled ? TRUE : FALSE);
  }
}

void TForm1::LockControls() {
  // A disabled control keeps no focus: the one that had it gets it back when the run ends.
  focusBeforeRun_ = ::GetFocus();
  SetLockedControlsEnabled(false);
}

void TForm1::UnlockControls() {
  SetLockedControlsEnabled(true);
  if (focusBeforeRun_ != nullptr && ::IsWindow(focusBeforeRun_)) ::SetFocus(focusBeforeRun_);
  focusBeforeRun_ = nullptr;
}

// The run does not return to the message loop, so the bar paints itself at once when it shows a
// new value: at the first and the last value, and otherwise at most every kProgressRepaintMs.
// A themed bar moves up to a new value slowly, by timer, and down at once: it is set one past
// the value and back.
void TForm1::SetProgress(int percent) {
  progress_ = percent;
  if (percent == shownProgress_) return;
  const std::uint64_t now = ::GetTickCount64();
  if (percent != 0 && percent != 100 && now - progressShownAt_ < kProgressRepaintMs) return;
  progressShownAt_ = now;
  shownProgress_ = percent;
  const HWND bar = Control(ids::kBar1);
  if (percent < 100) {
    ::SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(percent + 1), 0);
    ::SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(percent), 0);
  } else {
    ::SendMessageW(bar, PBM_SETRANGE32, 0, 101);
    ::SendMessageW(bar, PBM_SETPOS, 101, 0);
    ::SendMessageW(bar, PBM_SETPOS, 100, 0);
    ::SendMessageW(bar, PBM_SETRANGE32, 0, 100);
  }
  ::UpdateWindow(bar);
}

void TForm1::SetCaption(std::string_view text) {
  std::string utf8;
  app::AppendUtf8OfCp1251(text, utf8);
  ::SetWindowTextW(form_, Wide(utf8).c_str());
}

// ---- Loading and saving ----

std::optional<TForm1::Choice> TForm1::ChooseFile(bool save, const Choice& previous) {
  const std::wstring filters = FilterText(save ? app::FileDialog::kSave : app::FileDialog::kOpen);
  std::vector<wchar_t> path(32768, L'\0');
  std::copy_n(previous.path.begin(), std::min(previous.path.size(), path.size() - 1), path.begin());
  const std::wstring& folder = save ? saveFolder_ : openFolder_;
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = form_;
  dialog.lpstrFilter = filters.c_str();
  dialog.nFilterIndex = previous.filter;
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = static_cast<DWORD>(path.size());
  dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  // Neither dialog insists that the file exists, nor asks before a file is replaced: the load
  // reports a missing file itself, and a save replaces a file only once it is complete.
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_ENABLESIZING;
  const BOOL chosen = save ? ::GetSaveFileNameW(&dialog) : ::GetOpenFileNameW(&dialog);
  if (chosen == 0) return std::nullopt;
  return Choice{std::wstring(path.data()), dialog.nFilterIndex};
}

// The dialog of `key` starts in the folder of `path` from now on, in this run and the next ones.
void TForm1::KeepFolderOf(const char* key, const std::wstring& path) {
  const std::wstring folder = FolderOf(path);
  (std::string_view(key) == "load" ? openFolder_ : saveFolder_) = folder;
  zerft::settings::KeepFolder(key, Utf8Of(folder));
}

void TForm1::Button4Click() {
  ShowingErrors(form_, [this] {
    const auto choice = ChooseFile(false, openChoice_);
    if (!choice) return;
    openChoice_ = *choice;
    LoadInput(Utf8Of(choice->path));
  });
}

void TForm1::LoadInput(const std::string& path) {
  ShowingErrors(form_, [&] {
    const std::string text = app::ReadForBox(path, MemoCapacity());
    KeepFolderOf("load", Wide(path));
    app::ShowInBox(*memo2_, text, app::kWindowLanguage);
  });
}

void TForm1::Button5Click() {
  ShowingErrors(form_, [this] {
    const auto choice = ChooseFile(true, saveChoice_);
    if (!choice) return;
    // The text is taken first: a character without a byte stops the save before any file is made.
    const app::BoxTextBytes text = memo1_->Read(app::Withheld::kSave);
    // A name without an extension gets that of what the box holds: a map or a script.
    const std::string path =
        app::PathWithDefaultExtension(Utf8Of(choice->path), app::DefaultExtension(text.View()));
    saveChoice_ = {Wide(path), choice->filter};
    KeepFolderOf("save", saveChoice_.path);
    app::SaveBoxText(path, text.View());
  });
}
