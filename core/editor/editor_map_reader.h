#pragma once
// Reading an editor map as XML, element by element, without holding it.

#include <cstdint>
#include <string_view>

#include "errors.h"
#include "input_text.h"

namespace zerft {

// A map that is not well-formed XML. The message names the parser's line and its message, such
// as "line 12: not well-formed (invalid token)".
class XmlError : public ConversionError {
 public:
  using ConversionError::ConversionError;
};

// What the reader hands on.
class EditorMapHandler {
 public:
  virtual ~EditorMapHandler() = default;
  // A child of the root element: its name, its attributes as name and value pairs ending in a
  // null name, all UTF-8, and the line of its start tag (from 1).
  virtual void OnElement(std::string_view name, const char* const* attributes,
                         std::int64_t line) = 0;
  // The root element, before its children, as OnElement hands them: its name and its attributes.
  virtual void OnRoot(std::string_view /*name*/, const char* const* /*attributes*/) {}
  // The first `consumed` bytes of the input have been read.
  virtual void OnProgress(std::int64_t consumed) = 0;
};

// Reads `input` as an XML document: UTF-8, or UTF-16 when a byte order mark or the declaration
// says so, or any encoding the declaration names that the parser knows (ISO-8859-1, US-ASCII) or
// that is code page 1251 ("windows-1251", "cp1251"). Namespaces are not processed, so the
// undeclared "edf:" prefix is an ordinary part of a name. Hands each child of the root element
// to `handler` as its start tag is read, in chunks of the input, and throws XmlError when the
// text is not well-formed; the elements before the fault have been handed on by then.
void ReadEditorMap(const InputText& input, EditorMapHandler& handler);

}  // namespace zerft
