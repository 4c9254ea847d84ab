#include "lead_trim.h"

namespace zerft {

void LeadTrimmedAppend(std::string& text, std::string_view chars) {
  if (chars.empty()) return;
  if (!text.empty() && static_cast<unsigned char>(text.front()) > '0') {
    text.append(chars);
  } else {
    text.assign(LeadTrimmed(chars));
  }
}

}  // namespace zerft
