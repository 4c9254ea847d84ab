#pragma once
// Deterministic inputs for the benchmarks.

#include <cstddef>
#include <cstdint>
#include <string>

namespace zerft::bench {

// A race map of at least `bytes` bytes in the layout that map writing produces: the header, then
// object blocks with names, positions, rotations in radians and models, and "</map>".
std::string MakeRaceMap(std::size_t bytes, std::uint32_t seed = 1);

// CreateObject lines of at least `bytes` bytes, some with a name comment.
std::string MakeCreateObjectScript(std::size_t bytes, std::uint32_t seed = 1);

}  // namespace zerft::bench
