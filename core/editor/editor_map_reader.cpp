#include "editor_map_reader.h"

#include <expat.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "text_encoding.h"

namespace zerft {

namespace {

// Large enough that the parser's work per call dwarfs the call, small enough for a fine progress.
constexpr std::int64_t kChunkBytes = 1 << 20;

struct ParserFree {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

struct ReadState {
  XML_Parser parser = nullptr;
  EditorMapHandler* handler = nullptr;
  int depth = 0;
  // An exception from the handler, held while the parser (C code) unwinds.
  std::exception_ptr failure;
};

void XMLCALL StartElement(void* data, const XML_Char* name, const XML_Char** attributes) {
  auto& state = *static_cast<ReadState*>(data);
  if (++state.depth > 2 || state.failure) return;
  try {
    if (state.depth == 1) {
      state.handler->OnRoot(name, attributes);
    } else {
      state.handler->OnElement(name, attributes,
                               static_cast<std::int64_t>(XML_GetCurrentLineNumber(state.parser)));
    }
  } catch (...) {
    state.failure = std::current_exception();
    XML_StopParser(state.parser, XML_FALSE);
  }
}

void XMLCALL EndElement(void* data, const XML_Char*) { --static_cast<ReadState*>(data)->depth; }

int XMLCALL UnknownEncoding(void*, const XML_Char* name, XML_Encoding* info) {
  if (!IsWindows1251Name(name)) return XML_STATUS_ERROR;
  for (int byte = 0; byte < 256; ++byte) {
    info->map[byte] = static_cast<int>(Windows1251ToUnicode(static_cast<unsigned char>(byte)));
  }
  info->data = nullptr;
  info->convert = nullptr;
  info->release = nullptr;
  return XML_STATUS_OK;
}

}  // namespace

void ReadEditorMap(const InputText& input, EditorMapHandler& handler) {
  const std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreate(nullptr));
  if (!parser) throw std::bad_alloc();
  ReadState state;
  state.parser = parser.get();
  state.handler = &handler;
  XML_SetUserData(parser.get(), &state);
  XML_SetElementHandler(parser.get(), StartElement, EndElement);
  XML_SetUnknownEncodingHandler(parser.get(), UnknownEncoding, nullptr);

  const std::string_view bytes = input.Bytes();
  const auto length = static_cast<std::int64_t>(bytes.size());
  std::int64_t done = 0;
  do {
    const std::int64_t size = std::min(kChunkBytes, length - done);
    const bool last = done + size == length;
    const XML_Status status = XML_Parse(parser.get(), bytes.data() + done, static_cast<int>(size),
                                        last ? XML_TRUE : XML_FALSE);
    if (state.failure) std::rethrow_exception(state.failure);
    if (status != XML_STATUS_OK) {
      throw XmlError("line " + std::to_string(XML_GetCurrentLineNumber(parser.get())) + ": " +
                     XML_ErrorString(XML_GetErrorCode(parser.get())));
    }
    done += size;
    handler.OnProgress(done);
  } while (done < length);
}

}  // namespace zerft
