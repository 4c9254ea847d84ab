#pragma once
// The fixed texts of SAMP object script: the pieces around a row of either form, and the marker
// by which script reading finds a CreateObject call.

#include <cstdint>
#include <string_view>

namespace zerft::samp {

// A row of the CreateObject form: the call around the fields.
inline constexpr std::string_view kCallOpen = "CreateObject(";
inline constexpr std::string_view kCallClose = ");";
// The same row as the streamer's call, which takes the same first seven arguments.
inline constexpr std::string_view kDynamicCallOpen = "CreateDynamicObject(";

// A row of the xObjects form, and the lines that open and close the array of rows.
inline constexpr std::string_view kRowOpen = "  {";
inline constexpr std::string_view kRowClose = "},";
inline constexpr std::string_view kArrayOpen = "new Objects[][object_info] = {";
inline constexpr std::string_view kArrayClose = "};";

// Script reading takes the first four bytes of a call as its marker and looks for the "(" where
// it stands after the name, 12 bytes on, whatever the bytes between.
inline constexpr std::string_view kCallMarker = kCallOpen.substr(0, 4);
inline constexpr std::int64_t kCallParenOffset = kCallOpen.size() - 1;
inline constexpr char kCallParen = kCallOpen.back();
static_assert(kCallMarker == "Crea" && kCallParenOffset == 12);

}  // namespace zerft::samp
