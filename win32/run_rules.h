#pragma once
// What the Windows window does apart from drawing: which converter a button runs with which
// options, the texts of its refusals and boxes, the rules of loading and saving, and how a box
// shows bytes as text and reads them back. Each rule is the Qt window's (window/form1.cpp and its
// helpers), kept here in thin functions of plain types so that the window's code holds none.
// Every text is UTF-8.

#include <array>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion.h"
#include "conversion_report.h"
#include "errors.h"
#include "input_file.h"
#include "input_text.h"
#include "map_form.h"

namespace zerft {

// An error of the window itself (a character without a byte, a text too big for a box): its
// message is UTF-8, like the file layer's FileError, where the core's are code page 1251 bytes.
class WindowError : public ConversionError {
 public:
  using ConversionError::ConversionError;
};

namespace run_rules {

// The most bytes that a run's output or a loaded file may put into a box.
inline constexpr std::size_t kMemoCapacity = std::size_t{1} << 30;
// The most bytes that a box's document holds: it counts its text in int positions.
inline constexpr std::size_t kMostDocumentBytes = 0x7FFFFFFF;
// The most bytes of a text that a box holds with styles, which its highlighting needs.
inline constexpr std::size_t kMostStyledBytes = std::size_t{2} << 20;
// The most problems that the problems box's text lists.
inline constexpr std::size_t kProblemsInBoxText = 20;

// What the refusals of a box's text say does not happen.
inline constexpr char kNothingConverted[] = "nothing was converted";
inline constexpr char kNothingSaved[] = "nothing was saved";

// "Зерфтор/Дезерфтор (Zerft convertor V1.0)": the caption of the window and of every error box.
std::string ProgramTitle();
// The about box's caption and text.
std::string AboutCaption();
std::string AboutText();

// The options that the form's controls choose.
struct FormChoices {
  SampFormat format = SampFormat::CreateObject;
  bool commentNames = true;
  MapForm mapForm = MapForm::kRace;  // SAMPtoMTA's map form
};

// MTAtoSAMP: finds the map form of `input`, hands it to `showForm` (which checks its radio
// button), and converts the input as that form; an editor map gives its report.
std::optional<ConversionReport> RunMapToSamp(ConversionHost& host, const InputText& input,
                                             const FormChoices& choices,
                                             const std::function<void(MapForm)>& showForm);

// SAMPtoMTA's refusal of choices that contradict each other, thrown as WindowError before
// anything runs: a race 1.0 map with CreateDynamicObject.
void CheckSampToMap(const FormChoices& choices);
// SAMPtoMTA: writes the map form chosen; an editor map gives its report.
std::optional<ConversionReport> RunSampToMap(ConversionHost& host, const InputText& input,
                                             const FormChoices& choices);

// Throws "Text exceeds memo capacity" when `adding` more bytes (a line and its CR LF) would take
// a box holding `held` bytes past `capacity`.
void CheckOutputRoom(std::size_t held, std::size_t adding, std::size_t capacity);
[[noreturn]] void ThrowTextExceedsMemoCapacity();

// The problems box: the first kProblemsInBoxText problems, one a line, and how many there were;
// `details` lists every problem kept when the text does not, else is empty. Each with the
// period rule, read as UTF-8 when it is (an editor map's ids), else as code page 1251.
struct ProblemsBoxContent {
  std::string text;
  std::string details;
};
ProblemsBoxContent ProblemsBoxContentOf(const ConversionReport& report);

// The error box's text for an error: its message with the period rule, the window's and the file
// layer's read as UTF-8, the core's as code page 1251; empty for an error without a message.
std::string ErrorBoxTextFor(const std::exception_ptr& error);

// The controls that a run locks, in the order it locks them.
enum class Control {
  RadioButton1,
  RadioButton2,
  Button1,
  Button2,
  Button3,
  Button4,
  Button5,
  RadioButton3,
  RadioButton4,
  RadioButton5,
};
inline constexpr std::array<Control, 10> kLockedDuringRun = {
    Control::RadioButton1, Control::RadioButton2, Control::Button1, Control::Button2,
    Control::Button3,      Control::Button4,      Control::Button5, Control::RadioButton3,
    Control::RadioButton4, Control::RadioButton5};

// ---- Loading and saving ----

// A file type of a dialog: its description and its pattern.
struct FileFilter {
  std::string description;
  std::string pattern;
};
std::vector<FileFilter> OpenFilters();
std::vector<FileFilter> SaveFilters();
// The save dialog's default extension, without its dot.
inline constexpr char kSaveDefaultExtension[] = "map";

// `path` with the default extension when its file name has no "." and no file of that name is
// there.
std::string WithDefaultExtension(const std::string& path);

// The file at `path` as Load reads it: read (not mapped), CR LF line breaks, at most `capacity`
// bytes. Throws FileError.
std::unique_ptr<InputFile> ReadLoadedFile(const std::string& path, std::size_t capacity);
// Makes `bytes` the whole file at `path`, replacing it only once complete. Throws FileError.
void SaveFile(const std::string& path, std::string_view bytes);

// ---- A box's text ----

// How a box shows its bytes: each byte as its code page 1251 character, or, for a text that is
// well-formed UTF-8 with a character of more than one byte (a byte order mark among them), as
// that UTF-8.
enum class BoxEncoding { kCp1251, kUtf8 };
BoxEncoding ShownEncodingOf(std::string_view bytes);

// The length of the UTF-8 that shows `bytes`, and appending it to `utf8`. A text may be shown in
// pieces cut anywhere.
std::size_t ShownLength(std::string_view bytes, BoxEncoding encoding);
void AppendShown(std::string_view bytes, BoxEncoding encoding, std::string& utf8);

// The bytes of a box, exactly as a conversion or a save takes them: `utf8` is what the box
// shows, in `encoding`; `edited` tells whether the user changed it since it was set, after which
// its line breaks are read as CR LF. Borrowed from `utf8` where they are its very bytes.
class BoxBytes {
 public:
  std::string_view View() const { return borrowed_ ? *borrowed_ : std::string_view(owned_); }

 private:
  friend BoxBytes BytesOfBox(std::string_view, BoxEncoding, bool, std::string_view, const char*);
  std::string owned_;
  std::optional<std::string_view> borrowed_;
};
// A character with no byte in the code page raises WindowError naming it and its line; `what`
// names the box ("input box"), `refusal` says what does not happen.
BoxBytes BytesOfBox(std::string_view utf8, BoxEncoding encoding, bool edited, std::string_view what,
                    const char* refusal);

// Whether a box showing `utf8` in `encoding` holds `bytes` byte for byte, as they would be shown.
bool BoxHolds(std::string_view utf8, BoxEncoding encoding, bool edited, std::string_view bytes);

}  // namespace run_rules
}  // namespace zerft
