// Drives zerft.exe as a user would, from a program of its own: it starts the window, finds its
// controls by their ids, puts texts into the input box, clicks the buttons, answers the message
// boxes and file dialogs that come up, and reads the output box, the caption and the files back.
//
//   zerft_window_test --generate DIR        writes the generated maps and scripts into DIR
//   zerft_window_test ZERFT_EXE DIR         runs every check; DIR holds cases.txt, which
//                                           run-window-tests makes with the Linux zerft-convert
//   zerft_window_test --bench ZERFT_EXE DIR [MB...]
//                                           prints the window's times on generated maps of
//                                           10 and 100 MB (or the sizes given), made in DIR
//
// cases.txt has a line for each conversion, tab-separated: the command (mta2samp, samp2mta), the
// window's choices (the SAMP form c, x or d; the comments 1 or 0; the map form r or e), the
// input, the output that zerft-convert wrote, its exit status and its standard error, the files
// named from DIR. The last line says "N passed, N failed".

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

#include "Scintilla.h"
#include "box_text.h"
#include "catalogue.h"
#include "controls.h"
#include "editor_generate.h"
#include "errors.h"
#include "generate.h"
#include "input_file.h"
#include "line_breaks.h"
#include "map_form.h"
#include "messages.h"
#include "problems_box.h"
#include "race_layout.h"
#include "request.h"

namespace {

namespace ids = zerft::controls;

// ---- Texts ----

std::wstring Wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int n =
      ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

std::string Utf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                      nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n,
                        nullptr, nullptr);
  return utf8;
}

// How the window should show `bytes`, by the system's own converters: as UTF-8 when they begin
// with a UTF-8 byte order mark (the box then holds their very bytes, a byte that is no UTF-8
// included) or are well-formed UTF-8 with a byte above 0x7F, else each byte as its code page
// 1251 character.
std::string Shown(std::string_view bytes) {
  if (bytes.empty()) return {};
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return std::string(bytes);
  const bool ascii = bytes.find_first_of(std::string_view("\x80", 1)) == std::string_view::npos &&
                     std::all_of(bytes.begin(), bytes.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (!ascii && ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                                      static_cast<int>(bytes.size()), nullptr, 0) > 0) {
    return std::string(bytes);
  }
  std::wstring wide;
  for (const char c : bytes) {
    wchar_t ch = 0;
    ::MultiByteToWideChar(1251, 0, &c, 1, &ch, 1);
    // The code page leaves 0x98 unassigned; the window shows it as U+0098.
    if (static_cast<unsigned char>(c) == 0x98) ch = 0x98;
    wide += ch;
  }
  return Utf8(wide);
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFileBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(std::filesystem::u8path(path), std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Printable(std::string_view text, std::size_t most = 160) {
  std::string shown;
  for (const char c : text.substr(0, most)) {
    if (c == '\r') {
      shown += "\\r";
    } else if (c == '\n') {
      shown += "\\n";
    } else {
      shown += c;
    }
  }
  if (text.size() > most) shown += "...";
  return shown;
}

// ---- Results ----

int passed = 0;
int failed = 0;

void Check(bool ok, const std::string& what, const std::string& detail = {}) {
  if (ok) {
    ++passed;
    return;
  }
  ++failed;
  std::printf("FAIL %s%s%s\n", what.c_str(), detail.empty() ? "" : ": ", detail.c_str());
  std::fflush(stdout);
}

// The first byte at which two texts differ, for a message.
std::string Difference(std::string_view got, std::string_view wanted) {
  std::size_t at = 0;
  while (at < got.size() && at < wanted.size() && got[at] == wanted[at]) ++at;
  const std::size_t from = at > 20 ? at - 20 : 0;
  return "differ at byte " + std::to_string(at) + " of " + std::to_string(got.size()) + "/" +
         std::to_string(wanted.size()) + ": got \"" + Printable(got.substr(from), 60) +
         "\", wanted \"" + Printable(wanted.substr(from), 60) + "\"";
}

// ---- The window ----

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Waits for `ready` for at most `seconds`, looking every few milliseconds.
bool WaitFor(const std::function<bool()>& ready, double seconds = 30) {
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (!ready()) {
    if (Clock::now() > end) return false;
    ::Sleep(5);
  }
  return true;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  ::GetClassNameW(window, name, 64);
  return name;
}

std::wstring TextOf(HWND window) {
  const auto length = static_cast<int>(::SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  ::SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(length) + 1,
                 reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// A running zerft.exe and its main window.
class Window {
 public:
  Window(const std::wstring& exe, const std::wstring& argument = {}) {
    std::wstring command = L"\"" + exe + L"\"";
    if (!argument.empty()) command += L" \"" + argument + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!::CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process_)) {
      return;
    }
    ::WaitForInputIdle(process_.hProcess, 30000);
    WaitFor([&] {
      form_ = FindOwnWindow(ids::kFormClass);
      return form_ != nullptr && ::IsWindowVisible(form_);
    });
  }
  ~Window() { Close(); }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  explicit operator bool() const { return form_ != nullptr; }
  HWND Form() const { return form_; }
  HWND Control(int id) const { return ::GetDlgItem(form_, id); }
  DWORD ProcessId() const { return process_.dwProcessId; }

  // Closes the window as its close box does, and waits for the program's end.
  void Close() {
    if (process_.hProcess == nullptr) return;
    if (form_ != nullptr) ::PostMessageW(form_, WM_CLOSE, 0, 0);
    if (::WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0) {
      ::TerminateProcess(process_.hProcess, 1);
    }
    ::CloseHandle(process_.hThread);
    ::CloseHandle(process_.hProcess);
    process_ = {};
    form_ = nullptr;
  }

  // A visible top-level window of this program of class `name` ("#32770": a dialog).
  HWND FindOwnWindow(const wchar_t* name) const {
    for (HWND window = ::FindWindowExW(nullptr, nullptr, name, nullptr); window != nullptr;
         window = ::FindWindowExW(nullptr, window, name, nullptr)) {
      DWORD process = 0;
      ::GetWindowThreadProcessId(window, &process);
      if (process == process_.dwProcessId && ::IsWindowVisible(window)) return window;
    }
    return nullptr;
  }

  // ---- The boxes, through memory of the window's process ----

  // Replaces the text of box `id` as a paste of `utf8` would (the window then takes it as edited).
  void SetBoxText(int id, std::string_view utf8) {
    const HWND box = Control(id);
    void* remote = ::VirtualAllocEx(process_.hProcess, nullptr, utf8.size() + 1,
                                    MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    ::WriteProcessMemory(process_.hProcess, remote, utf8.data(), utf8.size(), nullptr);
    ::SendMessageW(box, SCI_CLEARALL, 0, 0);
    // Appended with its length, so that a zero byte goes in as well.
    ::SendMessageW(box, SCI_APPENDTEXT, utf8.size(), reinterpret_cast<LPARAM>(remote));
    ::VirtualFreeEx(process_.hProcess, remote, 0, MEM_RELEASE);
  }

  // The UTF-8 that box `id` shows.
  std::string BoxText(int id) const {
    const HWND box = Control(id);
    const auto length = static_cast<std::size_t>(::SendMessageW(box, SCI_GETLENGTH, 0, 0));
    std::string text(length, '\0');
    if (length == 0) return text;
    const auto* remote =
        reinterpret_cast<const void*>(::SendMessageW(box, SCI_GETCHARACTERPOINTER, 0, 0));
    SIZE_T read = 0;
    ::ReadProcessMemory(process_.hProcess, remote, text.data(), length, &read);
    text.resize(read);
    return text;
  }

  bool Checked(int id) const {
    return ::SendMessageW(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  void SetChecked(int id, bool checked) {
    if (Checked(id) != checked) ::SendMessageW(Control(id), BM_CLICK, 0, 0);
  }

 private:
  PROCESS_INFORMATION process_{};
  HWND form_ = nullptr;
};

// A message box or dialog that came up during a click, with what it said.
struct Box {
  std::string caption;
  std::string text;  // a message box's message
};

// Answers a dialog that comes up: sets what it needs and presses its button.
using Answer = std::function<void(HWND dialog)>;

// Presses OK (or the only button) of a message box.
void PressOk(HWND dialog) {
  int id = IDOK;
  HWND button = ::GetDlgItem(dialog, id);
  if (button == nullptr) button = ::GetDlgItem(dialog, id = IDCANCEL);
  ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// Clicks the control `id` of the window: BM_CLICK returns once the click's handler has run, so
// it is sent from a thread of its own while this one answers the boxes that the handler shows,
// in turn, with `answers` (then with OK). Gives the boxes that came up, or nothing when the
// handler did not end in time.
std::optional<std::vector<Box>> Click(Window& window, int id, std::vector<Answer> answers = {},
                                      double seconds = 60) {
  const HANDLE finished = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  const HWND button = window.Control(id);
  std::thread clicker([&] {
    ::SendMessageW(button, BM_CLICK, 0, 0);
    ::SetEvent(finished);
  });
  std::vector<Box> boxes;
  HWND answered = nullptr;
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  bool done = false;
  // Looked for between waits for the handler's end, not all the time: the window's run and the
  // looking share the wine server.
  while (!(done = ::WaitForSingleObject(finished, 10) == WAIT_OBJECT_0) && Clock::now() < end) {
    const HWND dialog = window.FindOwnWindow(L"#32770");
    if (dialog == nullptr || dialog == answered) continue;
    answered = dialog;
    Box box{Utf8(TextOf(dialog)), {}};
    if (const HWND message = ::GetDlgItem(dialog, 0xFFFF)) box.text = Utf8(TextOf(message));
    const std::size_t turn = boxes.size();
    boxes.push_back(box);
    if (turn < answers.size() && answers[turn]) {
      answers[turn](dialog);
    } else {
      PressOk(dialog);
    }
  }
  if (!done) {
    // A box that is no one's to answer would hold the run: close what is there and give up.
    if (const HWND dialog = window.FindOwnWindow(L"#32770")) ::PostMessageW(dialog, WM_CLOSE, 0, 0);
    clicker.detach();
    return std::nullopt;
  }
  clicker.join();
  ::CloseHandle(finished);
  return boxes;
}

// The answer of a file dialog: the file name `path` typed into it, then its OK button.
Answer ChooseFile(const std::wstring& path) {
  return [path](HWND dialog) {
    // Wine's and Windows' dialogs keep the file name in a combo box (cmb13) or an edit (edt1).
    HWND name = ::GetDlgItem(dialog, 0x47C);
    if (name != nullptr && ClassOf(name) != L"Edit") {
      const HWND inner = ::FindWindowExW(name, nullptr, L"Edit", nullptr);
      if (inner != nullptr) name = inner;
    }
    if (name == nullptr) name = ::GetDlgItem(dialog, 0x480);
    ::SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
  };
}

// The answer that cancels a dialog.
void Cancel(HWND dialog) { ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); }

// The folder that an open file dialog shows, read before it is answered.
Answer NoteFolder(std::wstring& folder, const Answer& then) {
  return [&folder, then](HWND dialog) {
    wchar_t path[MAX_PATH] = {};
    DWORD process = 0;
    ::GetWindowThreadProcessId(dialog, &process);
    const HANDLE handle =
        ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process);
    void* remote =
        ::VirtualAllocEx(handle, nullptr, sizeof path, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    ::SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(remote));
    ::ReadProcessMemory(handle, remote, path, sizeof path, nullptr);
    ::VirtualFreeEx(handle, remote, 0, MEM_RELEASE);
    ::CloseHandle(handle);
    folder = path;
    then(dialog);
  };
}

// ---- The form ----

struct Placement {
  int id;
  const char* name;
  int left, top, width, height;  // at 96 dpi, in the window's client area
};

// The form's layout: TForm1's, with the radio buttons placed on their group boxes.
constexpr Placement kLayout[] = {
    {ids::kLabel1, "Label1", 24, 0, 24, 13},
    {ids::kMemo2, "Memo2", 16, 16, 897, 185},
    {ids::kLabel2, "Label2", 24, 200, 32, 13},
    {ids::kMemo1, "Memo1", 16, 216, 897, 385},
    {ids::kButton1, "Button1", 16, 608, 73, 17},
    {ids::kObj1, "obj1", 184, 608, 201, 17},
    {ids::kButton2, "Button2", 88, 608, 73, 17},
    {ids::kButton3, "Button3", 856, 608, 49, 25},
    {ids::kBar1, "bar1", 392, 608, 409, 17},
    {ids::kButton4, "Button4", 16, 624, 73, 17},
    {ids::kButton5, "Button5", 88, 624, 73, 17},
    {ids::kGroupBox1, "GroupBox1", 184, 632, 313, 41},
    {ids::kRadioButton1, "RadioButton1", 192, 648, 65, 17},
    {ids::kRadioButton2, "RadioButton2", 320, 648, 89, 17},
    {ids::kGroupBox2, "GroupBox2", 504, 632, 169, 41},
    {ids::kRadioButton3, "RadioButton3", 512, 648, 153, 17},
    {ids::kGroupBox3, "GroupBox3", 680, 632, 168, 41},
    {ids::kRadioButton4, "RadioButton4", 688, 648, 73, 17},
    {ids::kRadioButton5, "RadioButton5", 768, 648, 73, 17},
    {ids::kButton6, "Button6", 16, 640, 73, 17},
};

struct Caption {
  int id;
  const char* text;
};

constexpr Caption kCaptions[] = {
    {ids::kButton1, "MTAtoSAMP"},
    {ids::kObj1, "Комментировать имена объектов"},
    {ids::kButton2, "SAMPtoMTA"},
    {ids::kButton3, "(c)Vesk"},
    {ids::kButton4, "Load"},
    {ids::kButton5, "Save"},
    {ids::kLabel1, "Input"},
    {ids::kLabel2, "Output"},
    {ids::kGroupBox1, "MTA (во что конвертируем) and SAMP (что конвертируем)"},
    {ids::kRadioButton1, "xObjects"},
    {ids::kRadioButton2, "CreateObject"},
    {ids::kGroupBox2, "SAMP (стример)"},
    {ids::kRadioButton3, "CreateDynamicObject"},
    {ids::kGroupBox3, "MTA (формат карты)"},
    {ids::kRadioButton4, "race 1.0"},
    {ids::kRadioButton5, "MTA:SA"},
    {ids::kButton6, "SAMPtoSAMP"},
};

constexpr char kProgramTitle[] = "Зерфтор/Дезерфтор (Zerft convertor V1.0)";

int ScreenDpi() {
  const HDC screen = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  return dpi;
}

RECT ClientRectOf(HWND control, HWND form) {
  RECT rect{};
  ::GetWindowRect(control, &rect);
  ::MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

void CheckForm(Window& window) {
  const int dpi = ScreenDpi();
  const auto scaled = [dpi](int pixels) { return ::MulDiv(pixels, dpi, 96); };
  RECT outer{};
  ::GetWindowRect(window.Form(), &outer);
  Check(outer.left == 195 && outer.top == 193 && outer.right - outer.left == scaled(930) &&
            outer.bottom - outer.top == scaled(714),
        "the window's outer rectangle",
        std::to_string(outer.left) + "," + std::to_string(outer.top) + " " +
            std::to_string(outer.right - outer.left) + "x" +
            std::to_string(outer.bottom - outer.top));
  RECT client{};
  ::GetClientRect(window.Form(), &client);
  for (const Placement& p : kLayout) {
    const HWND control = window.Control(p.id);
    if (control == nullptr) {
      Check(false, std::string(p.name) + " exists");
      continue;
    }
    const RECT r = ClientRectOf(control, window.Form());
    const bool label = p.id == ids::kLabel1 || p.id == ids::kLabel2;
    const int width = r.right - r.left;
    // A label grows to its caption, as the layout's labels did.
    const bool sized = label ? width >= scaled(p.width) : width == scaled(p.width);
    Check(r.left == scaled(p.left) && r.top == scaled(p.top) && sized &&
              r.bottom - r.top == scaled(p.height),
          std::string(p.name) + "'s place and size",
          std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(width) + "x" +
              std::to_string(r.bottom - r.top));
    // Every control lies inside the client area.
    Check(r.right <= client.right && r.bottom <= client.bottom,
          std::string(p.name) + " inside the client area");
  }

  // The captions, each whole inside its control in the font that the window uses under wine
  // (its Tahoma, for "MS Sans Serif" has no Cyrillic there).
  LOGFONTW face{};
  face.lfHeight = -scaled(11);
  face.lfCharSet = DEFAULT_CHARSET;
  wcscpy(face.lfFaceName, L"Tahoma");
  const HFONT font = ::CreateFontIndirectW(&face);
  const HDC dc = ::CreateCompatibleDC(nullptr);
  ::SelectObject(dc, font);
  for (const Caption& c : kCaptions) {
    const HWND control = window.Control(c.id);
    const std::wstring text = TextOf(control);
    Check(text == Wide(c.text), "caption of control " + std::to_string(c.id), Utf8(text));
    RECT measured{0, 0, 0, 0};
    ::DrawTextW(dc, text.c_str(), -1, &measured, DT_CALCRECT | DT_SINGLELINE);
    const RECT r = ClientRectOf(control, window.Form());
    const LONG_PTR style = ::GetWindowLongPtrW(control, GWL_STYLE);
    const LONG_PTR type = style & BS_TYPEMASK;
    int room = r.right - r.left;
    if (ClassOf(control) == WC_BUTTONW) {
      if (type == BS_AUTOCHECKBOX || type == BS_AUTORADIOBUTTON) {
        room -= ::GetSystemMetrics(SM_CXMENUCHECK) + scaled(4);  // the box and its gap
      } else if (type == BS_GROUPBOX) {
        room -= scaled(8);  // the frame's corner before the caption
      } else {
        room -= 2 * scaled(3);  // the button's edges
      }
    }
    Check(measured.right <= room && measured.bottom <= r.bottom - r.top,
          "caption \"" + Utf8(text) + "\" fits its control",
          std::to_string(measured.right) + " of " + std::to_string(room) + " pixels");
  }
  ::DeleteDC(dc);
  ::DeleteObject(font);

  // The defaults.
  Check(Utf8(TextOf(window.Form())) == kProgramTitle, "the caption is the program title");
  Check(window.Checked(ids::kObj1) && window.Checked(ids::kRadioButton2) &&
            window.Checked(ids::kRadioButton4) && !window.Checked(ids::kRadioButton1) &&
            !window.Checked(ids::kRadioButton3) && !window.Checked(ids::kRadioButton5),
        "the checked choices at the start");
  Check(::SendMessageW(window.Control(ids::kBar1), PBM_GETPOS, 0, 0) == 0 &&
            ::SendMessageW(window.Control(ids::kBar1), PBM_GETRANGE, FALSE, 0) == 100,
        "the progress bar at 0 of 100");
  Check(window.BoxText(ids::kMemo1).empty() && window.BoxText(ids::kMemo2).empty(),
        "the boxes start empty");

  // The tab order, from the first control on, round to it again. A group of radio buttons is
  // one stop, at its checked button, as in every dialog of the system.
  const int order[] = {ids::kButton1, ids::kObj1,    ids::kButton2,      ids::kButton3,
                       ids::kButton4, ids::kButton5, ids::kRadioButton2, ids::kRadioButton4,
                       ids::kButton6, ids::kMemo1,   ids::kMemo2,        ids::kButton1};
  std::string chain;
  bool inOrder = true;
  HWND at = window.Control(order[0]);
  for (std::size_t i = 1; i < std::size(order); ++i) {
    at = ::GetNextDlgTabItem(window.Form(), at, FALSE);
    const int id = ::GetDlgCtrlID(at);
    chain += std::to_string(id) + " ";
    inOrder = inOrder && id == order[i];
  }
  Check(inOrder, "the tab order", chain);
}

// ---- The conversions ----

struct Case {
  std::string command;  // mta2samp, samp2mta, samp2samp
  std::string choices;  // form c/x/d, comments 1/0, map r/e
  std::string input, expected;
  int status = 0;
  std::string errors;  // zerft-convert's standard error
};

std::vector<Case> ReadCases(const std::string& folder) {
  std::vector<Case> cases;
  std::ifstream in(std::filesystem::u8path(folder + "\\cases.txt"), std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1) {
      fields.push_back(line.substr(from, tab - from));
    }
    fields.push_back(line.substr(from));
    if (fields.size() != 6) continue;
    Case c{fields[0],
           fields[1],
           folder + "\\" + fields[2],
           folder + "\\" + fields[3],
           std::stoi(fields[4]),
           ReadFileBytes(folder + "\\" + fields[5])};
    cases.push_back(std::move(c));
  }
  return cases;
}

// What a box that came up during a run says, as the Linux program says it on standard error:
// each line shown as UTF-8 when it is, else as code page 1251.
std::string ShownLines(std::string_view errors) {
  std::string shown;
  std::size_t from = 0;
  while (from < errors.size()) {
    std::size_t end = errors.find('\n', from);
    if (end == std::string_view::npos) end = errors.size();
    if (!shown.empty()) shown += '\n';
    shown += Shown(errors.substr(from, end - from));
    from = end + 1;
  }
  return shown;
}

// Sets the window's choices for `c`.
void Choose(Window& window, const Case& c) {
  const char form = c.choices[0];
  window.SetChecked(form == 'x'   ? ids::kRadioButton1
                    : form == 'd' ? ids::kRadioButton3
                                  : ids::kRadioButton2,
                    true);
  window.SetChecked(ids::kObj1, c.choices[1] == '1');
  if (c.command == "samp2mta") {
    window.SetChecked(c.choices[2] == 'e' ? ids::kRadioButton5 : ids::kRadioButton4, true);
  }
}

// Whether a text goes in as a paste would: one that the input box, which shows code page 1251
// until a UTF-8 text is loaded into it, gives back edited as the very bytes it is (ASCII, a text
// shown as code page 1251 that goes back in it, a UTF-8 editor map). The others are loaded, as
// an edited box gives back in the encoding of the text's kind: a code page 1251 editor map as
// UTF-8, a UTF-8 race map as code page 1251.
bool Pasted(std::string_view bytes) {
  const zerft::app::EncodeResult edited =
      zerft::app::EditedBytes(Shown(bytes), zerft::app::TextEncoding::kCp1251);
  return !edited.unmapped && edited.bytes == bytes;
}

// What zerft-convert says on standard error for `c` over `input`, in the window's words: the
// window says in Russian what the app layer words, a run that found nothing (naming the button or
// choice that reads the text where zerft-convert names its command or option) and a range check
// error or a floating point overflow; the core's own words of a map's elements read the same in
// both.
std::string InWindowWords(const Case& c, std::string_view input, const std::string& errors) {
  namespace app = zerft::app;
  const app::Direction direction = c.command == "mta2samp"    ? app::Direction::kMapToSamp
                                   : c.command == "samp2samp" ? app::Direction::kSampToSamp
                                                              : app::Direction::kSampToMap;
  const char form = c.choices[0];
  const zerft::SampFormat format = form == 'x'   ? zerft::SampFormat::xObjects
                                   : form == 'd' ? zerft::SampFormat::CreateDynamicObject
                                                 : zerft::SampFormat::CreateObject;
  const zerft::TextKind kind = zerft::TextKindOf(input);
  const auto inWindowWords = [&](const std::string& line) -> std::string {
    if (line == zerft::ErrorBoxText(app::NothingFoundMessage(direction, format, kind,
                                                             app::FrontEnd::kCommandLine))) {
      return zerft::ErrorBoxText(app::NothingFoundMessage(
          direction, format, kind, app::FrontEnd::kWindow, app::Language::kRussian));
    }
    if (line == zerft::ErrorBoxText(
                    app::EditorNothingFoundMessage(direction, kind, app::FrontEnd::kCommandLine))) {
      return zerft::ErrorBoxText(app::EditorNothingFoundMessage(
          direction, kind, app::FrontEnd::kWindow, app::Language::kRussian));
    }
    for (const app::Text text : {app::Text::kRangeCheckError, app::Text::kFloatingPointOverflow}) {
      if (line == zerft::ErrorBoxText(app::TextOf(text, app::Language::kEnglish))) {
        return zerft::ErrorBoxText(app::TextOf(text, app::Language::kRussian));
      }
    }
    return line;
  };
  std::string words;
  for (std::size_t at = 0; at <= errors.size();) {
    const std::size_t end = std::min(errors.find('\n', at), errors.size());
    if (at > 0) words.push_back('\n');
    words.append(inWindowWords(errors.substr(at, end - at)));
    at = end + 1;
  }
  return words;
}

void RunCase(Window& window, const Case& c, bool viaLoad) {
  const std::string name =
      c.command + " " + c.choices + " " + c.input.substr(c.input.rfind('\\') + 1);
  const zerft::InputFile file(c.input);
  const std::string input(file.Bytes());
  if (viaLoad) {
    const auto loaded = Click(window, ids::kButton4, {ChooseFile(Wide(c.input))});
    Check(loaded && loaded->size() == 1, name + ": loaded");
  } else {
    window.SetBoxText(ids::kMemo2, Shown(input));
  }
  Check(window.BoxText(ids::kMemo2) == Shown(input), name + ": the input box shows the input");
  Choose(window, c);
  const auto boxes = Click(window, c.command == "mta2samp"    ? ids::kButton1
                                   : c.command == "samp2samp" ? ids::kButton6
                                                              : ids::kButton2);
  if (!boxes) {
    Check(false, name + ": the run ended");
    return;
  }
  const std::string expected = ReadFileBytes(c.expected);
  const std::string shown = window.BoxText(ids::kMemo1);
  // A map that is no XML gives no output from zerft-convert; the window keeps the lines
  // converted before the error in its box, as it does for every error.
  const bool noXml = c.status == 1 && expected.empty() && !boxes->empty();
  if (!noXml)
    Check(shown == Shown(expected), name + ": output", Difference(shown, Shown(expected)));
  // The system's box text would end at a NUL: the window shows one of a quoted value as a symbol.
  const std::string errors = zerft::WithNulsShown(
      ShownLines(InWindowWords(c, input, c.errors.substr(0, c.errors.find_last_not_of('\n') + 1))));
  if (errors.empty()) {
    Check(boxes->empty(), name + ": no box", boxes->empty() ? "" : boxes->front().text);
  } else {
    Check(boxes->size() == 1 && boxes->front().caption == kProgramTitle,
          name + ": one box with the program title");
    if (boxes->size() == 1) {
      // The box lists the first 20 problems and how many there were in all, then the first 20
      // warnings under their heading; zerft-convert lists every problem kept, then every warning
      // after its prefix.
      const std::string prefix(zerft::app::WarningPrefix());
      std::string problems, warnings;
      std::size_t problemLines = 0, warningLines = 0;
      for (std::size_t at = 0; at <= errors.size();) {
        const std::size_t end = std::min(errors.find('\n', at), errors.size());
        const std::string line = errors.substr(at, end - at);
        if (line.compare(0, prefix.size(), prefix) == 0) {
          if (warningLines++ < 20) warnings.append("\n").append(line, prefix.size());
        } else if (problemLines++ < 20) {
          problems.append(problemLines > 1 ? "\n" : "").append(line);
        }
        at = end + 1;
      }
      const std::string& text = boxes->front().text;
      Check(text.compare(0, problems.size(), problems) == 0, name + ": the box's problems",
            Difference(text, problems));
      if (warningLines > 0) {
        const std::string wanted =
            std::string(zerft::app::WarningsHeading(zerft::app::kWindowLanguage)) + warnings;
        Check(text.find(wanted) != std::string::npos, name + ": the box's warnings",
              Difference(text, wanted));
      }
    }
  }
  const std::string caption = Utf8(TextOf(window.Form()));
  Check(caption.size() > 3 && caption.compare(caption.size() - 3, 3, " ms") == 0 &&
            caption.find_first_not_of("0123456789") == caption.size() - 3,
        name + ": the caption says how long the run took", caption);
}

void CheckConversions(Window& window, const std::vector<Case>& cases) {
  // The pasted texts first: a loaded UTF-8 text makes the box a UTF-8 one, which a paste keeps.
  for (const bool viaLoad : {false, true}) {
    const auto started = Clock::now();
    int count = 0;
    for (const Case& c : cases) {
      const zerft::InputFile file(c.input);
      if (Pasted(file.Bytes()) == !viaLoad &&
          zerft::BreakUnitsOf(file.Bytes()) == zerft::BreakUnits::kBytes) {
        RunCase(window, c, viaLoad);
        ++count;
      } else if (viaLoad && zerft::BreakUnitsOf(file.Bytes()) != zerft::BreakUnits::kBytes) {
        RunCase(window, c, true);
        ++count;
      }
    }
    std::printf("window_test: %d conversions of %s texts in %.1f s\n", count,
                viaLoad ? "loaded" : "pasted",
                std::chrono::duration<double>(Clock::now() - started).count());
  }
}

// ---- Boxes, files and the command line ----

void CheckAboutBox(Window& window) {
  const auto boxes = Click(window, ids::kButton3);
  Check(boxes && boxes->size() == 1 && boxes->front().caption == "Zerft convertor V1.0" &&
            boxes->front().text.rfind("Программа для конвертирования карт", 0) == 0 &&
            boxes->front().text.find("Автор: Vesk.") != std::string::npos,
        "the about box", boxes && !boxes->empty() ? boxes->front().text : "");
}

void CheckRefusal(Window& window) {
  window.SetBoxText(ids::kMemo2, "CreateObject(1,2,3,4,5,6,7);\r\n");
  window.SetChecked(ids::kRadioButton3, true);
  window.SetChecked(ids::kRadioButton4, true);
  const auto boxes = Click(window, ids::kButton2);
  Check(boxes && boxes->size() == 1 && boxes->front().caption == kProgramTitle &&
            boxes->front().text ==
                "Карта race 1.0 делается из CreateObject или xObjects, а вызовы "
                "CreateDynamicObject становятся картой MTA:SA; конвертация не выполнена.",
        "SAMPtoMTA refuses CreateDynamicObject into a race 1.0 map",
        boxes && !boxes->empty() ? boxes->front().text : "");
  window.SetChecked(ids::kRadioButton2, true);
}

// An editor map with an element that has no counterpart and one without a position: the
// problems box lists both after the run, with the lines converted in the output box.
void CheckProblemsBox(Window& window, const std::string& scratch) {
  const std::string map =
      "<map edf:definitions=\"editor_main\">\r\n"
      "    <object id=\"ворота\" model=\"980\" posX=\"1\" posY=\"2\" posZ=\"3\" rotX=\"0\" "
      "rotY=\"0\" rotZ=\"90\" dimension=\"0\" interior=\"0\"></object>\r\n"
      "    <object id=\"broken\" model=\"981\" posY=\"2\" posZ=\"3\"></object>\r\n"
      "    <marker id=\"marker (1)\" type=\"checkpoint\" posX=\"0\" posY=\"0\" "
      "posZ=\"0\"></marker>\r\n"
      "</map>\r\n";
  window.SetChecked(ids::kRadioButton2, true);
  window.SetChecked(ids::kObj1, true);
  const std::string path = scratch + "\\problems.map";
  WriteFileBytes(path, map);
  const auto loaded = Click(window, ids::kButton4, {ChooseFile(Wide(path))});
  Check(loaded && loaded->size() == 1 && window.BoxText(ids::kMemo2) == map,
        "the editor map loaded, shown as the UTF-8 it is");
  const auto boxes = Click(window, ids::kButton1);
  const std::string text = boxes && boxes->size() == 1 ? boxes->front().text : "";
  Check(boxes && boxes->size() == 1 && boxes->front().caption == kProgramTitle,
        "an editor map's problems come in one box with the program title");
  Check(text == "line 3: object \"broken\": no posX.",
        "the problems box names the object without posX", Printable(text, 400));
  Check(window.Checked(ids::kRadioButton5), "MTAtoSAMP checks MTA:SA for an editor map");
  const std::string output = window.BoxText(ids::kMemo1);
  Check(output.rfind("CreateObject(980, 1.0, 2.0, 3.0, 0.0, 0.0, 90.0); // ворота\r\n", 0) == 0 &&
            output.find("// not converted: 1 marker\r\n") != std::string::npos,
        "the converted object is in the output box, its UTF-8 id shown as such, and the marker "
        "left out named",
        Printable(output));
  Check(::SendMessageW(window.Control(ids::kBar1), PBM_GETPOS, 0, 0) == 100,
        "the progress bar at 100 after the run");
}

// A race map run shows its problems as an editor map run does: an element left out, named with
// its line, and a run that found nothing, which says what the text looks like in the window's
// words.
void CheckRaceProblems(Window& window) {
  struct RaceCase {
    const char* what;
    int button;
    std::string input;
    const char* box;
  };
  const RaceCase cases[] = {
      {"MTAtoSAMP of a race map with an object without its rotation", ids::kButton1,
       "<map mod=\"race\" version=\"1.0\">\r\n"
       "\t<object name=\"o1\"><position>1 2 3</position><model>5</model></object>\r\n"
       "</map>\r\n",
       "object \"o1\" (line 2): no rotation."},
      {"MTAtoSAMP of a script", ids::kButton1,
       "CreateObject(980, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0);\r\n",
       "Объекты карты race не найдены; похоже, это скрипт SAMP: нажмите SAMPtoMTA."},
      {"SAMPtoMTA of a map", ids::kButton2, zerft::race::RaceMap(""),
       "Объекты SAMP не найдены; похоже, это карта: нажмите MTAtoSAMP."},
  };
  window.SetChecked(ids::kRadioButton2, true);
  window.SetChecked(ids::kRadioButton4, true);
  for (const RaceCase& c : cases) {
    window.SetBoxText(ids::kMemo2, c.input);
    const auto boxes = Click(window, c.button);
    Check(boxes && boxes->size() == 1 && boxes->front().caption == kProgramTitle &&
              boxes->front().text == c.box,
          std::string(c.what) + ": one box with the program title that names the problem",
          boxes && !boxes->empty() ? boxes->front().text : "");
  }
}

// A UTF-8 editor map pasted into a box that showed code page 1251 converts as the map it is, and
// a race map pasted there goes back to its code page bytes: each script, saved, holds the names
// in the bytes of its map.
void CheckPastedText(Window& window, const std::string& scratch) {
  const std::string editorMap =
      "<map edf:definitions=\"editor_main\">\n"
      "    <object id=\"Рампа (1)\" model=\"1634\" posX=\"1\" posY=\"2\" posZ=\"3\"/>\n"
      "    <vehicle id=\"Машина\" model=\"411\" posX=\"4\" posY=\"5\" posZ=\"6\"/>\n"
      "</map>\n";
  const std::string editorScript =
      "CreateObject(1634, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0); // Рампа (1)\r\n"
      "\r\n"
      "// Vehicles\r\n"
      "CreateVehicle(411, 4.0, 5.0, 6.0, 0.0, -1, -1, -1); // Машина\r\n";
  const std::string rampCp1251 = "\xD0\xE0\xEC\xEF\xE0";  // "Рампа"
  const std::string raceMap =
      zerft::race::RaceMap(zerft::race::ObjectBlock(rampCp1251, "1 2 3", "0 0 0", "971"));
  const std::string raceScript =
      "CreateObject(971,1,2,3,0.000000,0.000000,0.000000);//" + rampCp1251 + "\r\n";
  window.SetChecked(ids::kRadioButton2, true);
  window.SetChecked(ids::kObj1, true);
  const std::string loaded = scratch + "\\pasted race.map";
  WriteFileBytes(loaded, raceMap);
  const auto load = Click(window, ids::kButton4, {ChooseFile(Wide(loaded))});
  Check(load && load->size() == 1 && window.BoxText(ids::kMemo2) == Shown(raceMap),
        "a code page 1251 race map loaded before the pastes");
  struct PasteCase {
    const char* what;
    std::string map, script;
    int formButton;
  };
  for (const PasteCase& c :
       {PasteCase{"a UTF-8 editor map", editorMap, editorScript, ids::kRadioButton5},
        PasteCase{"a code page 1251 race map", raceMap, raceScript, ids::kRadioButton4}}) {
    window.SetBoxText(ids::kMemo2, Shown(c.map));
    const auto run = Click(window, ids::kButton1);
    Check(run && run->empty(), std::string("MTAtoSAMP of ") + c.what + " pasted",
          run && !run->empty() ? run->front().text : "");
    Check(window.Checked(c.formButton), std::string("the map form of ") + c.what + " checked");
    const std::string saved = scratch + "\\pasted " + c.what + ".pwn";
    const auto save = Click(window, ids::kButton5, {ChooseFile(Wide(saved))});
    const std::string written = ReadFileBytes(saved);
    Check(save && save->size() == 1 && written == c.script,
          std::string("the script of ") + c.what + " pasted, saved in the bytes of its map",
          Difference(written, c.script));
  }
}

std::wstring AppData() {
  wchar_t path[MAX_PATH] = {};
  ::SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path);
  return path;
}

// Load and save in a folder with a Cyrillic name; a text in code page 1251 and one in UTF-8 are
// shown as what they are and saved back byte for byte; the dialogs start in the last folder.
void CheckFiles(Window& window, const std::string& scratch) {
  const std::string folder = scratch + "\\Карты Зерфт";
  ::CreateDirectoryW(Wide(folder).c_str(), nullptr);
  const std::string cp1251Map =
      "<map mod=\"race\" version=\"1.0\">\r\n"
      "  <object name=\"\xD2\xF0\xE0\xEC\xEF\xEB\xE8\xED \x98\">\r\n"  // "Трамплин" and 0x98
      "    <position>1 2 3</position>\r\n    <rotation>0 0 1.570796</rotation>\r\n"
      "    <model>980</model>\r\n  </object>\r\n</map>\r\n";
  const std::string utf8Map =
      "\xEF\xBB\xBF<map mod=\"race\" version=\"1.0\">\n"  // a byte order mark, LF line ends
      "  <object name=\"Трамплин\">\n"
      "    <position>1 2 3</position>\n    <rotation>0 0 0</rotation>\n"
      "    <model>980</model>\n  </object>\n</map>\n";
  const std::string cp1251Path = folder + "\\трамплин.map";
  const std::string utf8Path = folder + "\\трамплин utf8.map";
  WriteFileBytes(cp1251Path, cp1251Map);
  WriteFileBytes(utf8Path, utf8Map);

  for (const auto& [path, bytes, what] :
       {std::tuple{cp1251Path, cp1251Map, "code page 1251"},
        std::tuple{utf8Path, zerft::NormalizeLineBreaks(utf8Map), "UTF-8"}}) {
    const auto loaded = Click(window, ids::kButton4, {ChooseFile(Wide(path))});
    Check(loaded && loaded->size() == 1, std::string("Load: the ") + what + " map chosen");
    Check(window.BoxText(ids::kMemo2) == Shown(bytes),
          std::string("Load: the ") + what + " map shown as it is",
          Printable(window.BoxText(ids::kMemo2)));
    // The unedited input goes back out byte for byte, through SAMPtoMTA's source: MTAtoSAMP,
    // then Save of its output.
    window.SetChecked(ids::kRadioButton2, true);
    window.SetChecked(ids::kObj1, true);
    const auto run = Click(window, ids::kButton1);
    Check(run && run->empty(), std::string("MTAtoSAMP of the ") + what + " map");
    const std::string output = window.BoxText(ids::kMemo1);
    Check(output.find("Трамплин") != std::string::npos,
          std::string("the ") + what + " name shown in the output", Printable(output));
    // No extension: that of what the output holds, a script's ".txt", is added.
    const std::string saved = folder + "\\выход " + what;
    const auto save = Click(window, ids::kButton5, {ChooseFile(Wide(saved))});
    Check(save && save->size() == 1, "Save: the file chosen");
    const std::string written = ReadFileBytes(saved + ".txt");
    Check(!written.empty() && Shown(written) == output,
          std::string("Save: the ") + what + " output saved byte for byte as \"" + saved + ".txt\"",
          Difference(Shown(written), output));
  }
  const std::string kept = ReadFileBytes(Utf8(AppData()) + "\\zerft\\zerft.ini");
  Check(kept.find("load=" + folder + "\r\n") != std::string::npos &&
            kept.find("save=" + folder + "\r\n") != std::string::npos,
        "the folders kept in %APPDATA%\\zerft\\zerft.ini", Printable(kept));
}

// The window's own messages are Russian, under the program title, beside the core's own words of a
// map's elements: a character without a byte, a file that cannot be made, and the line of a
// problems box that counts the problems past the first 20.
void CheckRussianMessages(Window& window, const std::string& scratch) {
  std::string map = "<map edf:definitions=\"editor_main\">\r\n";
  map += "  <object id=\"a\" model=\"1\" posX=\"1\"/>\r\n";
  for (int i = 0; i < 20; ++i) map += "  <object model=\"1\"/>\r\n";
  map += "</map>\r\n";
  const std::string missingFolder = scratch + "\\нет папки\\выход.txt";
  struct MessageCase {
    const char* what;
    std::function<std::optional<std::vector<Box>>()> action;
    std::string first, last;  // the box's text begins with `first` and ends with `last`
  };
  const MessageCase cases[] = {
      {"a character without a byte",
       [&] {
         window.SetBoxText(ids::kMemo2, "CreateObject(1,2,3,4,5,6,7); // \xE2\x82\xB4\r\n");
         window.SetChecked(ids::kRadioButton2, true);
         window.SetChecked(ids::kRadioButton4, true);
         return Click(window, ids::kButton2);
       },
       "Поле ввода, строка 1: у символа U+20b4 \"\xE2\x82\xB4\" нет байта в кодовой странице 1251; "
       "конвертация не выполнена.",
       ""},
      {"a file that cannot be made",
       [&] {
         window.SetBoxText(ids::kMemo1, "CreateObject(1,2,3,4,5,6,7);\r\n");
         return Click(window, ids::kButton5, {ChooseFile(Wide(missingFolder))});
       },
       "Не удается создать файл " + missingFolder, ""},
      {"21 problems of an editor map",
       [&] {
         window.SetBoxText(ids::kMemo2, map);
         return Click(window, ids::kButton1);
       },
       "line 2: object \"a\": no posY.\n", "\nВсего проблем: 21, показаны первые 20."},
  };
  for (const MessageCase& c : cases) {
    const auto boxes = c.action();
    // A save shows its dialog first, then the error box.
    const Box* box = boxes && !boxes->empty() ? &boxes->back() : nullptr;
    const std::string text = box != nullptr ? box->text : "";
    Check(box != nullptr && box->caption == kProgramTitle &&
              text.compare(0, c.first.size(), c.first) == 0 && text.size() >= c.last.size() &&
              text.compare(text.size() - c.last.size(), c.last.size(), c.last) == 0,
          std::string(c.what) + ": the box says it in Russian, with the program title",
          Printable(text, 400));
  }
}

// The items of the file type list of the file dialog `dialog` (cmb1), in order.
std::vector<std::string> FileTypesOf(HWND dialog) {
  std::vector<std::string> types;
  const HWND list = ::GetDlgItem(dialog, 0x470);
  const auto count = static_cast<int>(::SendMessageW(list, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    const auto length = static_cast<std::size_t>(::SendMessageW(list, CB_GETLBTEXTLEN, i, 0));
    std::wstring item(length + 1, L'\0');
    ::SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
    item.resize(length);
    types.push_back(Utf8(item));
  }
  return types;
}

// The open and the save dialog offer the program's own filters in their own order and spelling,
// a Pawn script among them.
void CheckFilters(Window& window) {
  const struct {
    int button;
    const char* dialog;
    std::vector<std::string> types;
  } cases[] = {
      {ids::kButton4,
       "the open dialog",
       {"Карты MTA(*.map)", "Текстовый файл (*.txt)", "Скрипт Pawn (*.pwn)", "Все файлы (*.*)"}},
      {ids::kButton5,
       "the save dialog",
       {"Текстовый файл(*.txt)", "Карты MTA (*.map)", "Скрипт Pawn (*.pwn)", "Все файлы(*.*)"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> types;
    const auto boxes = Click(window, c.button, {[&types](HWND dialog) {
                               types = FileTypesOf(dialog);
                               Cancel(dialog);
                             }});
    std::string shown;
    for (const std::string& type : types) shown += (shown.empty() ? "" : ", ") + type;
    Check(boxes && boxes->size() == 1 && types == c.types,
          std::string(c.dialog) + " offers its filters in order", shown);
  }
}

// Presses Ctrl+F in box `id`: the window reads the key state of its own thread, which this one
// shares while it is attached to it.
void PressControlF(Window& window, int id) {
  const HWND box = window.Control(id);
  const DWORD thread = ::GetWindowThreadProcessId(box, nullptr);
  ::AttachThreadInput(::GetCurrentThreadId(), thread, TRUE);
  BYTE keys[256] = {};
  ::GetKeyboardState(keys);
  keys[VK_CONTROL] = 0x80;
  ::SetKeyboardState(keys);
  ::SendMessageW(box, WM_NULL, 0, 0);
  ::PostMessageW(box, WM_KEYDOWN, 'F', 1);
  WaitFor([&] { return window.FindOwnWindow(L"#32770") != nullptr; }, 10);
  keys[VK_CONTROL] = 0;
  ::SetKeyboardState(keys);
  ::AttachThreadInput(::GetCurrentThreadId(), thread, FALSE);
}

// A visible dialog or message box of the window other than `other`.
HWND OtherDialog(const Window& window, HWND other) {
  for (HWND dialog = ::FindWindowExW(nullptr, nullptr, L"#32770", nullptr); dialog != nullptr;
       dialog = ::FindWindowExW(nullptr, dialog, L"#32770", nullptr)) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(dialog, &process);
    if (process == window.ProcessId() && dialog != other && ::IsWindowVisible(dialog))
      return dialog;
  }
  return nullptr;
}

// Find over a text too big to wrap: the box is left unwrapped (a small text wraps); a search runs
// in steps, the window answering meanwhile, and selects the place found in any case, F3 seeks
// the same text again; a text that is nowhere gets a message box in Russian; Esc and an edit each
// stop a search under way.
void CheckFind(Window& window, const std::string& scratch) {
  window.SetBoxText(ids::kMemo2, "CreateObject(980, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0); // Стена\r\n");
  Check(::SendMessageW(window.Control(ids::kMemo2), SCI_GETWRAPMODE, 0, 0) == SC_WRAP_WORD,
        "a small text wraps");
  // Zeros everywhere, each of which begins the text sought, make a search slow enough to watch.
  const std::string line = "CreateObject(980, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0); // Стена у дороги\r\n";
  std::string text;
  text.reserve((40u << 20) + 256);
  while (text.size() < (40u << 20)) text += line;
  const std::string last = "CreateObject(971, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0); // Gate, ворота\r\n";
  const std::size_t gate = text.size() + last.find("0.0); // Gate");
  text += last;
  const std::string path = scratch + "\\find.pwn";
  WriteFileBytes(path, text);
  const auto loaded = Click(window, ids::kButton4, {ChooseFile(Wide(path))}, 120);
  Check(loaded && loaded->size() == 1, "Find: a text of 40 MB loaded");
  const HWND box = window.Control(ids::kMemo2);
  Check(::SendMessageW(box, SCI_GETWRAPMODE, 0, 0) == SC_WRAP_NONE,
        "a text too big to wrap is left unwrapped");
  text.clear();
  text.shrink_to_fit();

  // Latin texts in the system's find dialog: wine's keeps its text in the ANSI code page, which
  // has no Cyrillic outside a Russian locale (the app layer's tests fold Cyrillic).
  PressControlF(window, ids::kMemo2);
  const HWND find = window.FindOwnWindow(L"#32770");
  Check(find != nullptr, "Ctrl+F opens the find dialog");
  if (find == nullptr) return;
  const HWND findNext = ::GetDlgItem(find, IDOK);
  // Seeks `sought` from the dialog; the seconds until `ended`, how often the window answered
  // meanwhile, and how many of those answers came while the search still went on (a search that
  // held the window would answer only once it had ended). Told by order, not by time, so that a
  // busy machine or a fast one gives the same verdict.
  struct Sought {
    double seconds;
    int answers;
    int answersDuring;
  };
  const auto seek = [&](const std::wstring& sought, const std::function<bool()>& ended) {
    ::SendMessageW(::GetDlgItem(find, 0x480), WM_SETTEXT, 0,
                   reinterpret_cast<LPARAM>(sought.c_str()));
    ::SendMessageW(box, SCI_GOTOPOS, 0, 0);
    const auto start = Clock::now();
    ::PostMessageW(find, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(findNext));
    int answers = 0;
    int answersDuring = 0;
    while (!ended() && SecondsSince(start) < 60) {
      DWORD_PTR result = 0;
      if (::SendMessageTimeoutW(window.Form(), WM_NULL, 0, 0, SMTO_NORMAL, 250, &result) != 0) {
        ++answers;
        if (!ended()) ++answersDuring;
      }
      ::Sleep(20);
    }
    return Sought{SecondsSince(start), answers, answersDuring};
  };
  const auto selected = [&] {
    return ::SendMessageW(box, SCI_GETSELECTIONSTART, 0, 0) == static_cast<LRESULT>(gate) &&
           ::SendMessageW(box, SCI_GETSELECTIONEND, 0, 0) == static_cast<LRESULT>(gate + 13);
  };
  const auto [foundIn, answers, answersDuring] = seek(L"0.0); // gATE", selected);
  Check(selected(), "Find selects the place found, in any case");
  Check(answersDuring >= 1, "the window answers while Find searches",
        std::to_string(answers) + " answers in " + std::to_string(foundIn) + " s, " +
            std::to_string(answersDuring) + " of them before the place was found");
  std::printf("window_test: Find over 40 MB in %.2f s, the window answering %d times meanwhile\n",
              foundIn, answers);

  ::SendMessageW(box, SCI_GOTOPOS, 0, 0);
  ::PostMessageW(box, WM_KEYDOWN, VK_F3, 1);
  Check(WaitFor(selected, 60), "F3 seeks the same text again");

  HWND message = nullptr;
  const Sought nowhere =
      seek(L"0.0); // Barrier", [&] { return (message = OtherDialog(window, find)) != nullptr; });
  const std::string said = message != nullptr ? Utf8(TextOf(::GetDlgItem(message, 0xFFFF))) : "";
  Check(message != nullptr && Utf8(TextOf(message)) == kProgramTitle &&
            said == "Не удается найти \"0.0); // Barrier\"",
        "a text that is nowhere: a box says so in Russian, with the program title", said);
  if (message != nullptr) PressOk(message);
  WaitFor([&] { return OtherDialog(window, find) == nullptr; }, 10);

  // A stopped search says nothing, not even when a whole search would long have ended.
  const struct {
    const char* what;
    std::function<void()> stop;
  } stops[] = {
      {"Esc", [&] { ::PostMessageW(box, WM_KEYDOWN, VK_ESCAPE, 1); }},
      // Posted, so that it comes after the click that starts the search.
      {"an edit", [&] { ::PostMessageW(box, SCI_DELETERANGE, 0, 1); }},
  };
  for (const auto& c : stops) {
    seek(L"0.0); // Barrier", [] { return true; });
    c.stop();
    const bool said =
        WaitFor([&] { return OtherDialog(window, find) != nullptr; }, 2 * nowhere.seconds + 1);
    Check(!said, std::string(c.what) + " stops a search under way");
    if (const HWND other = OtherDialog(window, find)) PressOk(other);
  }
  ::PostMessageW(find, WM_COMMAND, IDCANCEL, 0);
  WaitFor([&] { return window.FindOwnWindow(L"#32770") == nullptr; }, 10);
}

// A new window's open dialog starts in the folder kept.
void CheckFolderKept(const std::wstring& exe, const std::string& folder) {
  Window window(exe);
  std::wstring shown;
  const auto boxes = Click(window, ids::kButton4, {NoteFolder(shown, Cancel)});
  Check(boxes && boxes->size() == 1 && Utf8(shown) == folder,
        "the open dialog of the next run starts in the folder of the last load", Utf8(shown));
}

// A file dropped on the window loads as Load loads it. The drop is the message that the system
// sends a window that takes files, with the files' block made in the window's process.
void CheckDrop(const std::wstring& exe, const std::string& folder) {
  const std::string path = folder + "\\трамплин utf8.map";
  Window window(exe);
  const std::wstring wide = Wide(path);
  std::vector<char> block(sizeof(DROPFILES) + (wide.size() + 2) * sizeof(wchar_t), '\0');
  auto* header = reinterpret_cast<DROPFILES*>(block.data());
  header->pFiles = sizeof(DROPFILES);
  header->fWide = TRUE;
  std::copy(wide.begin(), wide.end(), reinterpret_cast<wchar_t*>(block.data() + sizeof(DROPFILES)));
  const HANDLE process = ::OpenProcess(PROCESS_ALL_ACCESS, FALSE, window.ProcessId());
  void* remote =
      ::VirtualAllocEx(process, nullptr, block.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  ::WriteProcessMemory(process, remote, block.data(), block.size(), nullptr);
  ::PostMessageW(window.Form(), WM_DROPFILES, reinterpret_cast<WPARAM>(remote), 0);
  const std::string wanted = Shown(zerft::InputFile(path).Bytes());
  Check(WaitFor([&] { return window.BoxText(ids::kMemo2) == wanted; }, 20),
        "a file dropped on the window loads into the input box",
        Printable(window.BoxText(ids::kMemo2)));
  ::CloseHandle(process);
}

// `zerft.exe FILE` loads FILE; a file that cannot be read gives the error box, over the window.
void CheckCommandLine(const std::wstring& exe, const std::string& folder) {
  const std::string path = folder + "\\трамплин.map";
  {
    Window window(exe, Wide(path));
    Check(static_cast<bool>(window), "zerft.exe FILE: the window comes up");
    const std::string wanted = Shown(zerft::InputFile(path).Bytes());
    Check(WaitFor([&] { return window.BoxText(ids::kMemo2) == wanted; }, 20),
          "zerft.exe FILE loads FILE into the input box");
  }
  const std::string missing = folder + "\\нет такой.map";
  Window window(exe, Wide(missing));
  HWND box = nullptr;
  Check(WaitFor([&] { return (box = window.FindOwnWindow(L"#32770")) != nullptr; }, 20),
        "zerft.exe MISSING: an error box");
  if (box == nullptr) return;
  const std::string text = Utf8(TextOf(::GetDlgItem(box, 0xFFFF)));
  Check(Utf8(TextOf(box)) == kProgramTitle && text == "Не удается открыть файл " + missing + ".",
        "zerft.exe MISSING: the error box names the file, with the program title", text);
  Check(::IsWindowVisible(window.Form()) != 0, "the window stands under the error box");
  PressOk(box);
}

// ---- Figures ----

// Waits until the box `id` has painted what it was given.
void WaitUntilPainted(Window& window, int id) {
  const HWND box = window.Control(id);
  WaitFor([&] { return ::GetUpdateRect(box, nullptr, FALSE) == FALSE; }, 60);
}

// Loads `path` through the open dialog: the seconds from its OK to the text shown.
double TimedLoad(Window& window, const std::string& path) {
  Clock::time_point pressed;
  const Answer choose = ChooseFile(Wide(path));
  Click(window, ids::kButton4, {[&](HWND dialog) {
          pressed = Clock::now();
          choose(dialog);
        }},
        600);
  WaitUntilPainted(window, ids::kMemo2);
  return SecondsSince(pressed);
}

// Clicks `id`: the seconds from the click to the output shown.
double TimedRun(Window& window, int id) {
  const auto start = Clock::now();
  Click(window, id, {}, 600);
  WaitUntilPainted(window, ids::kMemo1);
  return SecondsSince(start);
}

}  // namespace

// Prints the window's times on generated race maps of each size: Load, MTAtoSAMP until its output
// is shown, Save of that script, its Load, and SAMPtoMTA until the map is shown.
int Bench(const std::wstring& exe, const std::string& folder, const std::vector<int>& sizes) {
  ::CreateDirectoryW(Wide(folder).c_str(), nullptr);
  Window window(exe);
  if (!window) return 1;
  std::printf("%8s %8s %12s %8s %8s %12s  (seconds; the runs' own \"N ms\" in brackets)\n", "MB",
              "load", "MTAtoSAMP", "save", "load", "SAMPtoMTA");
  for (const int megabytes : sizes) {
    const std::string map = folder + "\\bench " + std::to_string(megabytes) + " MB.map";
    const std::string script = folder + "\\bench " + std::to_string(megabytes) + " MB.pwn";
    WriteFileBytes(map, zerft::bench::MakeRaceMap(static_cast<std::size_t>(megabytes) << 20, 3));
    ::DeleteFileW(Wide(script).c_str());
    window.SetChecked(ids::kRadioButton2, true);
    window.SetChecked(ids::kRadioButton4, true);
    const double load = TimedLoad(window, map);
    const double toSamp = TimedRun(window, ids::kButton1);
    const std::string toSampCaption = Utf8(TextOf(window.Form()));
    const auto saveStart = Clock::now();
    Click(window, ids::kButton5, {ChooseFile(Wide(script))}, 600);
    const double save = SecondsSince(saveStart);
    const double loadScript = TimedLoad(window, script);
    const double toMap = TimedRun(window, ids::kButton2);
    const std::string toMapCaption = Utf8(TextOf(window.Form()));
    std::printf("%8d %8.2f %6.2f [%s] %8.2f %8.2f %6.2f [%s]\n", megabytes, load, toSamp,
                toSampCaption.c_str(), save, loadScript, toMap, toMapCaption.c_str());
    std::fflush(stdout);
    ::DeleteFileW(Wide(map).c_str());
    ::DeleteFileW(Wide(script).c_str());
  }
  return 0;
}

// Writes the generated inputs: race maps, scripts and editor maps as the benchmarks make them.
int Generate(const std::string& folder) {
  ::CreateDirectoryW(Wide(folder).c_str(), nullptr);
  WriteFileBytes(folder + "\\race.map", zerft::bench::MakeRaceMap(200 << 10, 7));
  WriteFileBytes(folder + "\\script.pwn", zerft::bench::MakeCreateObjectScript(100 << 10, 7));
  WriteFileBytes(
      folder + "\\editor.map",
      zerft::bench::MakeEditorMap(100 << 10, zerft::bench::EditorMapVariety::kAsSaved, 7));
  WriteFileBytes(
      folder + "\\every value.map",
      zerft::bench::MakeEditorMap(60 << 10, zerft::bench::EditorMapVariety::kEveryValue, 7));
  return 0;
}

int wmain(int argc, wchar_t** argv) {
  if (argc == 3 && std::wstring_view(argv[1]) == L"--generate") return Generate(Utf8(argv[2]));
  if (argc >= 4 && std::wstring_view(argv[1]) == L"--bench") {
    std::vector<int> sizes;
    for (int i = 4; i < argc; ++i) sizes.push_back(std::stoi(argv[i]));
    if (sizes.empty()) sizes = {10, 100};
    return Bench(argv[2], Utf8(argv[3]), sizes);
  }
  if (argc != 3) {
    std::fprintf(stderr,
                 "usage: zerft_window_test ZERFT_EXE DIR | --generate DIR | --bench ZERFT_EXE DIR "
                 "[MB...]\n");
    return 2;
  }
  const std::wstring exe = argv[1];
  const std::string folder = Utf8(argv[2]);
  const std::string scratch = folder + "\\scratch";
  ::CreateDirectoryW(Wide(scratch).c_str(), nullptr);
  // A run of its own: no folders kept from before.
  ::DeleteFileW((AppData() + L"\\zerft\\zerft.ini").c_str());
  const std::vector<Case> cases = ReadCases(folder);
  Check(cases.size() > 100, "cases.txt lists the conversions", std::to_string(cases.size()));
  {
    Window window(exe);
    Check(static_cast<bool>(window), "the window comes up");
    if (!window) {
      std::printf("%d passed, %d failed\n", passed, failed);
      return 1;
    }
    CheckForm(window);
    CheckAboutBox(window);
    CheckRefusal(window);
    CheckConversions(window, cases);
    CheckProblemsBox(window, scratch);
    CheckRaceProblems(window);
    CheckPastedText(window, scratch);
    CheckRussianMessages(window, scratch);
    CheckFilters(window);
    CheckFind(window, scratch);
    // The last loads and saves, in the folder that the next window's dialogs start in.
    CheckFiles(window, scratch);
  }
  CheckFolderKept(exe, scratch + "\\Карты Зерфт");
  CheckCommandLine(exe, scratch + "\\Карты Зерфт");
  CheckDrop(exe, scratch + "\\Карты Зерфт");
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
