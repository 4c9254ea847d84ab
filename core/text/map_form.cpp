#include "map_form.h"

#include <cstring>
#include <string>

#include "blanks.h"

namespace zerft {

namespace {

bool EndsName(char ch) { return IsWhiteSpace(ch) || ch == '>' || ch == '/'; }

// `text` has `word` at `at`, followed by a character that ends a name (or by the end).
bool NameAt(std::string_view text, std::size_t at, std::string_view word) {
  return text.compare(at, word.size(), word) == 0 &&
         (at + word.size() == text.size() || EndsName(text[at + word.size()]));
}

// Whether the tag whose name ends before `at` has a posX attribute; `at` moves past the tag.
bool TagHasPosX(std::string_view text, std::size_t& at) {
  while (at < text.size()) {
    const char ch = text[at];
    if (ch == '>') return false;
    if (ch == '"' || ch == '\'') {
      const std::size_t close = text.find(ch, at + 1);
      if (close == std::string_view::npos) break;
      at = close + 1;
    } else if (IsWhiteSpace(ch)) {
      ++at;
      if (text.compare(at, 4, "posX") == 0) {
        std::size_t after = at + 4;
        while (after < text.size() && IsWhiteSpace(text[after])) ++after;
        if (after < text.size() && text[after] == '=') return true;
      }
    } else {
      ++at;
    }
  }
  at = text.size();
  return false;
}

MapForm DetectBytes(std::string_view text) {
  bool editorTag = false;
  for (std::size_t at = 0; at < text.size();) {
    const void* found = std::memchr(text.data() + at, '<', text.size() - at);
    if (found == nullptr) break;
    at = static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) + 1;
    if (text.compare(at, 3, "!--") == 0) {
      const std::size_t end = text.find("-->", at + 3);
      if (end == std::string_view::npos) break;
      at = end + 3;
    } else if (text.compare(at, 8, "![CDATA[") == 0) {
      const std::size_t end = text.find("]]>", at + 8);
      if (end == std::string_view::npos) break;
      at = end + 3;
    } else if (NameAt(text, at, "position")) {
      return MapForm::kRace;
    } else if (!editorTag) {
      for (std::string_view name :
           {"object", "vehicle", "removeWorldObject", "pickup", "ped", "spawnpoint"}) {
        if (NameAt(text, at, name)) {
          at += name.size();
          editorTag = TagHasPosX(text, at);
          break;
        }
      }
    }
  }
  return editorTag ? MapForm::kEditor : MapForm::kRace;
}

// A "{" followed, past blanks, tabs and line breaks, by a digit or a sign: a row of numbers.
bool HasNumberRow(std::string_view text) {
  for (std::size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1)) {
    std::size_t next = at + 1;
    while (next < text.size() && IsWhiteSpace(text[next])) ++next;
    if (next < text.size() && ((text[next] >= '0' && text[next] <= '9') || text[next] == '-')) {
      return true;
    }
  }
  return false;
}

}  // namespace

TextKind TextKindOf(std::string_view text) {
  const auto contains = [&](std::string_view part) {
    return text.find(part) != std::string_view::npos;
  };
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return TextKind::kEmpty;
  if (DetectMapForm(text) == MapForm::kEditor) return TextKind::kEditorMap;
  if (contains("<map") || contains("<object")) return TextKind::kRaceMap;
  if (contains("CreateObject(")) return TextKind::kCreateObjectCalls;
  if (contains("new Objects[][object_info]") || HasNumberRow(text)) return TextKind::kXObjectsRows;
  for (std::string_view call :
       {"CreateDynamicObject(", "CreateDynamicObjectEx(", "CreateVehicle(", "AddStaticVehicle(",
        "AddStaticVehicleEx(", "RemoveBuildingForPlayer(", "CreatePickup(", "AddStaticPickup(",
        "CreateDynamicPickup(", "CreateActor(", "CreateDynamicActor(", "AddPlayerClass(",
        "AddPlayerClassEx("}) {
    if (contains(call)) return TextKind::kEditorScript;
  }
  return TextKind::kOther;
}

MapForm DetectMapForm(std::string_view text) {
  const auto byte = [&](std::size_t k) {
    return k < text.size() ? static_cast<unsigned char>(text[k]) : 0x100;
  };
  const bool littleEndian =
      (byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == '<' && byte(1) == 0);
  const bool bigEndian = (byte(0) == 0xFE && byte(1) == 0xFF) || (byte(0) == 0 && byte(1) == '<');
  if (!littleEndian && !bigEndian) return DetectBytes(text);
  // The characters below U+0080 are all the rule looks at; the others stand in as 0x80.
  std::string narrow;
  narrow.reserve(text.size() / 2);
  for (std::size_t k = 0; k + 1 < text.size(); k += 2) {
    const unsigned high = littleEndian ? byte(k + 1) : byte(k);
    const unsigned low = littleEndian ? byte(k) : byte(k + 1);
    narrow += high == 0 && low < 0x80 ? static_cast<char>(low) : '\x80';
  }
  return DetectBytes(narrow);
}

}  // namespace zerft
