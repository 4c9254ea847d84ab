#include "generate.h"

#include <random>

#include "race_layout.h"

namespace zerft::bench {

namespace {

// A number such as -1469.5858: an integer part and up to `decimals` decimals.
std::string Number(std::mt19937& random, int range, int decimals) {
  std::string text = std::to_string(static_cast<int>(random() % (2 * range + 1)) - range);
  const int count = static_cast<int>(random() % (decimals + 1));
  if (count > 0) {
    text += '.';
    for (int i = 0; i < count; ++i) text += static_cast<char>('0' + random() % 10);
  }
  return text;
}

}  // namespace

std::string MakeRaceMap(std::size_t bytes, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::string blocks;
  blocks.reserve(bytes + 256);
  for (int object = 1; blocks.size() < bytes; ++object) {
    // Drawn in the order in which the fields stand in the block.
    const std::string name = random() % 4 ? "object(" + std::to_string(object) + ")"
                                          : "\xD2\xF0\xE0\xF1\xF1\xE0 " + std::to_string(object);
    const std::string position =
        Number(random, 3000, 4) + " " + Number(random, 3000, 4) + " " + Number(random, 3000, 4);
    const std::string rotation =
        Number(random, 6, 6) + " " + Number(random, 6, 6) + " " + Number(random, 6, 6);
    const std::string model = std::to_string(300 + random() % 19700);
    blocks += race::ObjectBlock(name, position, rotation, model);
  }
  return race::RaceMap(blocks);
}

std::string MakeTabIndentedRaceMap(std::size_t bytes, std::uint32_t seed) {
  const std::string map = MakeRaceMap(bytes, seed);
  std::string indented;
  indented.reserve(map.size());
  for (std::size_t k = 0; k < map.size();) {
    if (map.compare(k, 2, "\r\n") == 0) {
      indented += '\n';
      k += 2;
      // The blanks that open the line become a tab for each two.
      for (; map.compare(k, 2, "  ") == 0; k += 2) indented += '\t';
    } else {
      indented += map[k++];
    }
  }
  return indented;
}

std::string MakeCreateObjectScript(std::size_t bytes, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::string script;
  script.reserve(bytes + 256);
  for (int object = 1; script.size() < bytes; ++object) {
    script += "CreateObject(" + std::to_string(300 + random() % 19700);
    for (int i = 0; i < 3; ++i) script += ",", script += Number(random, 3000, 4);
    for (int i = 0; i < 3; ++i) script += ",", script += Number(random, 360, 6);
    script += ");";
    if (random() % 3 == 0) script += "//object(" + std::to_string(object) + ")";
    script += "\r\n";
  }
  return script;
}

std::string MakeHostileMap(HostileMap kind, std::size_t bytes) {
  // Every marker's name ends at the quote that closes its block (or at the one far quote), its
  // position line is not where the reader looks, and the tags it searches for come only at the
  // end, in one well-formed element.
  const std::string block = kind == HostileMap::FarQuote         ? "<obj           "
                            : kind == HostileMap::FarRotationTag ? "<objxxxxxxxxxx\""
                            : kind == HostileMap::FarModelTag    ? "<objnnnnnnnnnn\""
                            : kind == HostileMap::FarObjectEnd   ? "<object name=\"x\">"
                                                                 : "<object name=\"x";
  std::string map;
  map.reserve(bytes + 256);
  while (map.size() < bytes) map += block;
  map +=
      "\"\r\n    <position>1 2 3</position>\r\n    <rotation>0.5 0 1.5</rotation>\r\n"
      "    <model>971</model>\r\n  </object>\r\n";
  return map;
}

std::string MakeHostileScript(HostileScript kind, std::size_t bytes) {
  std::string script;
  script.reserve(bytes + 64);
  if (kind == HostileScript::LongRotation) {
    script = "CreateObject(1337,1,2,3,";
    while (script.size() < bytes) script += "1234567890";
    script += ",0,0);\r\n";
  } else {
    script = "new Objects[][object_info] = {\r\n";
    while (script.size() < bytes) script += "{  \t\r\n  {1,2,3,4,5,6,7},\r\n";
    script += "};\r\n";
  }
  return script;
}

}  // namespace zerft::bench
