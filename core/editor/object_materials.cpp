#include "object_materials.h"

#include <array>

#include "blanks.h"
#include "pawn_reader.h"

namespace zerft {

namespace {

constexpr std::array<std::string_view, 4> kMaterialNames = {
    "SetObjectMaterial",
    "SetObjectMaterialText",
    "SetDynamicObjectMaterial",
    "SetDynamicObjectMaterialText",
};

bool IsDynamic(MaterialFunction function) {
  return function == MaterialFunction::kSetDynamicObjectMaterial ||
         function == MaterialFunction::kSetDynamicObjectMaterialText;
}

bool IsNameByte(char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
         ch == '_' || ch == '@';
}

// The position after the string or character literal that opens at `at` with `quote` (escapes
// with "\" unless `raw`, a "\" at the line end going on to the next line); one left open ends
// at its line end, and sets `open`.
std::size_t SkipQuoted(std::string_view text, std::size_t at, char quote, bool raw, bool& open) {
  for (std::size_t k = at + 1; k < text.size(); ++k) {
    const char ch = text[k];
    if (ch == quote) return k + 1;
    if (ch == '\n') {
      open = true;
      return k;
    }
    if (ch == '\\' && !raw) {
      if (k + 2 < text.size() && text[k + 1] == '\r' && text[k + 2] == '\n') ++k;
      ++k;
    }
  }
  open = true;
  return text.size();
}

// Whether `name` is that of a call which the script's reader hands on by itself.
bool IsReadCall(std::string_view name) {
  for (std::size_t k = 0; k <= static_cast<std::size_t>(PawnFunction::kAddStaticVehicleEx); ++k) {
    if (name == PawnFunctionName(static_cast<PawnFunction>(k))) return true;
  }
  return MaterialFunctionOf(name).has_value();
}

// `argument` without its "//" comments (outside strings and character literals) and without the
// white space around it.
std::string Cleaned(std::string_view argument) {
  if (argument.find("//") == std::string_view::npos) return std::string(TrimWhiteSpace(argument));
  std::string cleaned;
  bool open = false;
  for (std::size_t at = 0; at < argument.size();) {
    const char ch = argument[at];
    if (ch == '"' || ch == '\'') {
      const std::size_t end = SkipQuoted(argument, at, ch, false, open);
      cleaned.append(argument, at, end - at);
      at = end;
    } else if (ch == '/' && at + 1 < argument.size() && argument[at + 1] == '/') {
      at = std::min(argument.find('\n', at), argument.size());
    } else {
      cleaned += ch;
      ++at;
    }
  }
  return std::string(TrimWhiteSpace(cleaned));
}

}  // namespace

std::optional<MaterialFunction> MaterialFunctionOf(std::string_view name) {
  // The shortest name is the start of the others: a quick refusal of most calls.
  if (name.size() < kMaterialNames[0].size() || name.substr(0, 3) != "Set") return std::nullopt;
  for (std::size_t k = 0; k < kMaterialNames.size(); ++k) {
    if (name == kMaterialNames[k]) return static_cast<MaterialFunction>(k);
  }
  return std::nullopt;
}

std::string_view MaterialFunctionName(MaterialFunction function) {
  return kMaterialNames[static_cast<std::size_t>(function)];
}

bool IsTextMaterial(MaterialFunction function) {
  return function == MaterialFunction::kSetObjectMaterialText ||
         function == MaterialFunction::kSetDynamicObjectMaterialText;
}

MaterialCall ReadMaterialCall(MaterialFunction function, std::string_view text,
                              std::string_view firstArgument) {
  MaterialCall call;
  call.function = function;
  call.arguments.push_back(Cleaned(firstArgument));
  std::size_t at =
      static_cast<std::size_t>(firstArgument.data() - text.data()) + firstArgument.size();
  if (at >= text.size() || text[at] == ']' || text[at] == '}') {
    call.closed = false;
    call.end = at;
    return call;
  }
  if (text[at] == ')') {
    call.end = at + 1;
    return call;
  }
  // At the "," after the first argument.
  std::size_t start = ++at;
  int depth = 0;
  bool open = false;
  std::size_t nameStart = at;  // of the identifier that ends where a "(" may follow
  while (at < text.size()) {
    const char ch = text[at];
    if (ch == '"' || ch == '\'') {
      at = SkipQuoted(text, at, ch, false, open);
      continue;
    }
    if (ch == '\\' && at + 1 < text.size() && text[at + 1] == '"') {
      at = SkipQuoted(text, at + 1, '"', true, open);
      continue;
    }
    if (IsNameByte(ch)) {
      if (at == 0 || !IsNameByte(text[at - 1])) nameStart = at;
      ++at;
      continue;
    }
    if (ch == '(') {
      std::size_t end = at;
      while (end > nameStart && IsWhiteSpace(text[end - 1])) --end;
      if (end > nameStart && IsReadCall(text.substr(nameStart, end - nameStart))) {
        call.fault = "holds a call that is read on its own";
      }
    }
    if (ch == '/' && at + 1 < text.size() && text[at + 1] == '/') {
      const std::size_t lineEnd = text.find('\n', at);
      at = lineEnd == std::string_view::npos ? text.size() : lineEnd;
      continue;
    }
    if (ch == '/' && at + 1 < text.size() && text[at + 1] == '*') {
      const std::size_t close = text.find("*/", at + 2);
      at = close == std::string_view::npos ? text.size() : close + 2;
      continue;
    }
    if (ch == '(' || ch == '[' || ch == '{') {
      ++depth;
    } else if (ch == ')' || ch == ']' || ch == '}') {
      if (depth == 0) {
        call.arguments.push_back(Cleaned(text.substr(start, at - start)));
        call.closed = ch == ')';
        call.end = call.closed ? at + 1 : at;
        if (open) call.fault = "a string is left open at its line end";
        return call;
      }
      --depth;
    } else if (ch == ',' && depth == 0) {
      call.arguments.push_back(Cleaned(text.substr(start, at - start)));
      start = at + 1;
    }
    ++at;
  }
  call.arguments.push_back(Cleaned(text.substr(start)));
  call.closed = false;
  call.end = text.size();
  return call;
}

std::string ObjectVariableKey(std::string_view text) {
  constexpr std::size_t kMaxLength = 256;
  std::string key;
  for (const char ch : text) {
    if (IsWhiteSpace(ch)) continue;
    if (!IsNameByte(ch) && ch != '[' && ch != ']') return {};
    key += ch;
    if (key.size() > kMaxLength) return {};
  }
  // A name first: "[3]" or "3" addresses nothing by a variable.
  if (key.empty() || !IsNameByte(key[0]) || (key[0] >= '0' && key[0] <= '9')) return {};
  return key;
}

namespace {

bool HasNamedArgument(const MaterialCall& call) {
  for (std::size_t k = 1; k < call.arguments.size(); ++k) {
    if (!call.arguments[k].empty() && call.arguments[k][0] == '.') return true;
  }
  return false;
}

// The index of a text call where its twin needs one: 0 for one left out or "_".
std::string_view GivenIndex(std::string_view index) {
  return index.empty() || index == "_" ? std::string_view("0") : index;
}

// The arguments after the object's in the order of the call of `dynamic`'s family.
std::vector<std::string_view> ArgumentsFor(const MaterialCall& call, bool dynamic) {
  std::vector<std::string_view> rest(call.arguments.begin() + 1, call.arguments.end());
  if (!IsTextMaterial(call.function) || IsDynamic(call.function) == dynamic ||
      HasNamedArgument(call)) {
    return rest;
  }
  if (dynamic) {
    // SetObjectMaterialText(objectid, text, [materialindex, ...]).
    if (rest.empty()) return rest;
    if (rest.size() == 1) return {std::string_view("0"), rest[0]};
    rest[1] = GivenIndex(rest[1]);
    std::swap(rest[0], rest[1]);
    return rest;
  }
  // SetDynamicObjectMaterialText(objectid, materialindex, text, ...).
  if (rest.size() >= 2) std::swap(rest[0], rest[1]);
  return rest;
}

}  // namespace

void AppendMaterialLine(std::string& out, const MaterialCall& call, bool dynamic,
                        std::string_view object) {
  const bool text = IsTextMaterial(call.function);
  out += MaterialFunctionName(dynamic ? (text ? MaterialFunction::kSetDynamicObjectMaterialText
                                              : MaterialFunction::kSetDynamicObjectMaterial)
                                      : (text ? MaterialFunction::kSetObjectMaterialText
                                              : MaterialFunction::kSetObjectMaterial));
  out += '(';
  out += object;
  for (const std::string_view argument : ArgumentsFor(call, dynamic)) {
    out += ", ";
    out += argument;
  }
  out += ");";
}

std::vector<std::string> MaterialArguments(const MaterialCall& call) {
  std::vector<std::string> arguments;
  for (const std::string_view argument : ArgumentsFor(call, true)) arguments.emplace_back(argument);
  if (IsTextMaterial(call.function) && !arguments.empty() && !HasNamedArgument(call)) {
    arguments[0] = std::string(GivenIndex(arguments[0]));
  }
  return arguments;
}

}  // namespace zerft
