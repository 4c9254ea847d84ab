#pragma once
// How a fuzz target reports a broken check: the check and the input in hex, then an abort that
// libFuzzer records as a finding.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace zerft::fuzz {

[[noreturn]] inline void Fail(const std::string& what, std::string_view input) {
  std::fprintf(stderr, "FAILED: %s\ninput (%zu bytes):", what.c_str(), input.size());
  for (unsigned char ch : input) std::fprintf(stderr, " %02x", ch);
  std::fprintf(stderr, "\n");
  std::abort();
}

}  // namespace zerft::fuzz
