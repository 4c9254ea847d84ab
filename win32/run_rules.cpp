#include "run_rules.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

#include "editor_map_to_samp.h"
#include "file_error.h"
#include "line_breaks.h"
#include "map_to_samp.h"
#include "output_file.h"
#include "samp_to_editor_map.h"
#include "samp_to_map.h"
#include "system_files.h"
#include "text_encoding.h"

namespace zerft::run_rules {

std::string ProgramTitle() { return "Зерфтор/Дезерфтор (Zerft convertor V1.0)"; }

std::string AboutCaption() { return "Zerft convertor V1.0"; }

std::string AboutText() {
  return "Программа для конвертирования карт из формат MTA для SAMP и обратно.\n"
         "Относительно медленно конвертирует из МТА потому-что код писал сам, а не юзал XML "
         "библиотеки...\n"
         "ну да ладно. Может еще будет одна версия...если багов будет много.Но мне и эта норм\n"
         "Автор: Vesk.";
}

// ---- The conversions ----

std::optional<ConversionReport> RunMapToSamp(ConversionHost& host, const InputText& input,
                                             const FormChoices& choices,
                                             const std::function<void(MapForm)>& showForm) {
  const MapForm form = DetectMapForm(input.Bytes());
  showForm(form);
  if (form == MapForm::kEditor) {
    // The world, the interior and the distances keep what the map gives.
    EditorToSampOptions options;
    options.format = EditorFormatOf(choices.format);
    options.comments = choices.commentNames;
    return EditorMapToSampConverter(options).Run(host, input);
  }
  MapToSampConverter(choices.format, choices.commentNames).Run(host, input);
  return std::nullopt;
}

void CheckSampToMap(const FormChoices& choices) {
  if (choices.mapForm == MapForm::kRace && choices.format == SampFormat::CreateDynamicObject) {
    throw WindowError(
        "A race 1.0 map is made of CreateObject or xObjects text, CreateDynamicObject calls "
        "become an MTA:SA map; nothing was converted");
  }
}

std::optional<ConversionReport> RunSampToMap(ConversionHost& host, const InputText& input,
                                             const FormChoices& choices) {
  if (choices.mapForm == MapForm::kEditor) return SampToEditorMapConverter().Run(host, input);
  SampToMapConverter(choices.format).Run(host, input);
  return std::nullopt;
}

void ThrowTextExceedsMemoCapacity() { throw WindowError(std::string(kTextExceedsMemoCapacity)); }

void CheckOutputRoom(std::size_t held, std::size_t adding, std::size_t capacity) {
  if (adding > capacity - std::min(capacity, held)) ThrowTextExceedsMemoCapacity();
}

// ---- The boxes' texts ----

namespace {

// A message of the core, in code page 1251 bytes, or of the window, in UTF-8, as UTF-8.
std::string AsUtf8(std::string_view text) {
  std::string utf8;
  AppendAsUtf8(utf8, text);
  return utf8;
}

std::string Listed(const ConversionReport& report, std::size_t count) {
  std::string lines;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) lines += '\n';
    lines += AsUtf8(ErrorBoxText(report.problems[i]));
  }
  if (const std::string more = report.MoreProblemsLine(count); !more.empty()) {
    lines += '\n';
    lines += AsUtf8(more);
  }
  return lines;
}

}  // namespace

ProblemsBoxContent ProblemsBoxContentOf(const ConversionReport& report) {
  const std::size_t kept = report.problems.size();
  const std::size_t inText = std::min(kept, kProblemsInBoxText);
  return {Listed(report, inText), inText < kept ? Listed(report, kept) : std::string()};
}

std::string ErrorBoxTextFor(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const ConversionError& e) {
    const bool utf8 = dynamic_cast<const WindowError*>(&e) || dynamic_cast<const FileError*>(&e);
    std::string text = ErrorBoxText(e.what());
    if (utf8) return text;
    std::string shown;
    for (const char c : text)
      AppendUtf8(shown, Windows1251ToUnicode(static_cast<unsigned char>(c)));
    return shown;
  } catch (const std::bad_alloc&) {
    return ErrorBoxText("Out of memory");
  } catch (...) {
    return {};
  }
}

// ---- Loading and saving ----

std::vector<FileFilter> OpenFilters() {
  return {{"Карты MTA(*.map)", "*.map"},
          {"Текстовый файл (*.txt)", "*.txt"},
          {"Все файлы (*.*)", "*.*"}};
}

std::vector<FileFilter> SaveFilters() {
  return {{"Текстовый файл(*.txt)", "*.txt"},
          {"Карты MTA (*.map)", "*.map"},
          {"Все файлы(*.*)", "*.*"}};
}

std::string WithDefaultExtension(const std::string& path) {
  const std::size_t nameStart = path.find_last_of("\\/:");
  const std::string_view name =
      std::string_view(path).substr(nameStart == std::string::npos ? 0 : nameStart + 1);
  if (name.find('.') != std::string_view::npos ||
      system_files::StatusOf(path).kind != system_files::Kind::kMissing) {
    return path;
  }
  return path + "." + kSaveDefaultExtension;
}

std::unique_ptr<InputFile> ReadLoadedFile(const std::string& path, std::size_t capacity) {
  // Read, not mapped: a mapped file that another program cut short while it was copied into the
  // box would end the program and lose the user's text.
  return std::make_unique<InputFile>(path, capacity, InputAccess::kRead);
}

void SaveFile(const std::string& path, std::string_view bytes) { WriteWholeFile(path, bytes); }

// ---- A box's text ----

namespace {

bool IsAscii(std::string_view bytes) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  std::size_t i = 0;
  for (std::uint64_t word = 0; i + 8 <= bytes.size(); i += 8) {
    std::memcpy(&word, bytes.data() + i, 8);
    if ((word & kHighBits) != 0) return false;
  }
  for (; i < bytes.size(); ++i) {
    if (static_cast<unsigned char>(bytes[i]) >= 0x80) return false;
  }
  return true;
}

// The UTF-8 of each byte's code page 1251 character (at most three bytes), and the byte of each
// character of the Basic Multilingual Plane that has one, plus one (0 for none).
struct Cp1251Tables {
  std::array<std::array<char, 3>, 256> utf8{};
  std::array<unsigned char, 256> length{};
  std::array<std::uint16_t, 0x10000> bytePlusOne{};
  Cp1251Tables() {
    for (int b = 0; b < 256; ++b) {
      const char32_t ch = Windows1251ToUnicode(static_cast<unsigned char>(b));
      std::string seq;
      AppendUtf8(seq, ch);
      std::copy(seq.begin(), seq.end(), utf8[b].begin());
      length[b] = static_cast<unsigned char>(seq.size());
      bytePlusOne[ch] = static_cast<std::uint16_t>(b + 1);
    }
  }
};

const Cp1251Tables& Tables() {
  static const Cp1251Tables tables;
  return tables;
}

// The code point of the UTF-8 sequence at `at` and its length; U+FFFD and 1 for a byte that
// begins no valid sequence.
std::pair<char32_t, std::size_t> DecodeUtf8At(std::string_view utf8, std::size_t at) {
  constexpr std::pair<char32_t, std::size_t> kInvalid{0xFFFD, 1};
  const auto lead = static_cast<unsigned char>(utf8[at]);
  std::size_t length = 0;
  char32_t code = 0;
  if (lead < 0x80) return {lead, 1};
  if (lead >= 0xC2 && lead < 0xE0) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead < 0xF5) {
    length = 4;
    code = lead & 0x07;
  } else {
    return kInvalid;
  }
  if (utf8.size() - at < length) return kInvalid;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(utf8[at + i]);
    if ((next & 0xC0) != 0x80) return kInvalid;
    code = code << 6 | (next & 0x3F);
  }
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) {
    return kInvalid;
  }
  return {code, length};
}

// The code page 1251 bytes of a UTF-8 text, or the first character without a byte and where it
// is. The box's own line and paragraph separators (U+2028, U+2029) become CR LF.
struct Encoded {
  std::string bytes;
  std::optional<std::pair<std::size_t, char32_t>> unmapped;
};

Encoded EncodeCp1251(std::string_view utf8) {
  const Cp1251Tables& tables = Tables();
  Encoded result;
  result.bytes.resize(utf8.size());
  char* out = result.bytes.data();
  std::size_t n = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const char c = utf8[i];
    if (static_cast<unsigned char>(c) < 0x80) {
      out[n++] = c;
      ++i;
      continue;
    }
    const auto [code, length] = DecodeUtf8At(utf8, i);
    const std::uint16_t plusOne = code < 0x10000 ? tables.bytePlusOne[code] : 0;
    if (plusOne != 0) {
      out[n++] = static_cast<char>(plusOne - 1);
    } else if (code == 0x2029 || code == 0x2028) {
      out[n++] = '\r';
      out[n++] = '\n';
    } else {
      result.bytes.resize(n);
      result.unmapped = std::pair{i, code};
      return result;
    }
    i += length;
  }
  result.bytes.resize(n);
  return result;
}

// The bytes of the box, with CR LF line breaks once edited, or its first character without a
// byte.
Encoded EncodedBox(std::string_view utf8, BoxEncoding encoding, bool edited) {
  Encoded encoded;
  if (encoding == BoxEncoding::kUtf8) {
    encoded.bytes = std::string(utf8);
  } else {
    encoded = EncodeCp1251(utf8);
  }
  if (!encoded.unmapped && edited && !HasOnlyCrLfBreaks(encoded.bytes)) {
    encoded.bytes = NormalizeLineBreaks(encoded.bytes);
  }
  return encoded;
}

// The 1-based line of the byte at `index`, as the box counts lines: CR LF, a lone CR and a lone
// LF each end one.
std::size_t LineOf(std::string_view text, std::size_t index) {
  std::size_t line = 1;
  for (std::size_t i = 0; i < index; ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
      ++line;
    }
  }
  return line;
}

}  // namespace

BoxEncoding ShownEncodingOf(std::string_view bytes) {
  return !IsAscii(bytes) && IsUtf8(bytes) ? BoxEncoding::kUtf8 : BoxEncoding::kCp1251;
}

std::size_t ShownLength(std::string_view bytes, BoxEncoding encoding) {
  if (encoding == BoxEncoding::kUtf8) return bytes.size();
  const auto& length = Tables().length;
  constexpr std::size_t kWord = 8;
  std::size_t total = 0;
  for (std::size_t i = 0; i < bytes.size(); i += kWord) {
    const std::string_view word = bytes.substr(i, kWord);
    if (IsAscii(word)) {
      total += word.size();
    } else {
      for (const char c : word) total += length[static_cast<unsigned char>(c)];
    }
  }
  return total;
}

void AppendShown(std::string_view bytes, BoxEncoding encoding, std::string& utf8) {
  if (encoding == BoxEncoding::kUtf8 || IsAscii(bytes)) {
    utf8.append(bytes);
    return;
  }
  const Cp1251Tables& tables = Tables();
  std::size_t n = utf8.size();
  utf8.resize(n + ShownLength(bytes, encoding));
  char* out = utf8.data();
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    for (unsigned char i = 0; i < tables.length[b]; ++i) out[n++] = tables.utf8[b][i];
  }
}

BoxBytes BytesOfBox(std::string_view utf8, BoxEncoding encoding, bool edited, std::string_view what,
                    const char* refusal) {
  BoxBytes bytes;
  if ((encoding == BoxEncoding::kUtf8 || IsAscii(utf8)) && (!edited || HasOnlyCrLfBreaks(utf8))) {
    bytes.borrowed_ = utf8;
    return bytes;
  }
  Encoded encoded = EncodedBox(utf8, encoding, edited);
  if (encoded.unmapped) {
    const auto [index, code] = *encoded.unmapped;
    char hex[16];
    std::snprintf(hex, sizeof hex, "%04x", static_cast<unsigned>(code));
    std::string character;
    AppendUtf8(character, code);
    throw WindowError("The character U+" + std::string(hex) + " \"" + character + "\" in line " +
                      std::to_string(LineOf(utf8, index)) + " of the " + std::string(what) +
                      " has no byte in code page 1251; " + refusal);
  }
  bytes.owned_ = std::move(encoded.bytes);
  return bytes;
}

bool BoxHolds(std::string_view utf8, BoxEncoding encoding, bool edited, std::string_view bytes) {
  if (encoding != ShownEncodingOf(bytes)) return false;
  // Each byte takes at least one byte of UTF-8, and an edit's line breaks only grow.
  if (!edited && utf8.size() < bytes.size()) return false;
  const Encoded encoded = EncodedBox(utf8, encoding, edited);
  return !encoded.unmapped && encoded.bytes == bytes;
}

}  // namespace zerft::run_rules
