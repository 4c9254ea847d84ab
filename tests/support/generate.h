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

// The race map of MakeRaceMap indented as a hand-edited one: tabs and LF line ends, which the
// reader reads by the elements' tags.
std::string MakeTabIndentedRaceMap(std::size_t bytes, std::uint32_t seed = 1);

// Race maps that make a naive reader rescan the rest of the text at every "<obj": markers whose
// name, rotation tag or model tag lies far behind them, one far target shared by all; starts of
// elements whose one "</object>" comes at the end, and names whose one closing quote does.
enum class HostileMap { FarQuote, FarRotationTag, FarModelTag, FarObjectEnd, FarNameQuote };
std::string MakeHostileMap(HostileMap kind, std::size_t bytes);

// Scripts with long stretches for the field reader: one CreateObject call whose rotation runs
// over the whole text, and xObjects text with a "{" and blanks before every row.
enum class HostileScript { LongRotation, BracesAndBlanks };
std::string MakeHostileScript(HostileScript kind, std::size_t bytes);

}  // namespace zerft::bench
