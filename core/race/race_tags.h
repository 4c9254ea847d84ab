#pragma once
// An object element of a race map read by its tags: the reading of every element that does not
// stand in the layout that map writing gives (tab-indented, edited by hand, pasted from a forum).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zerft::race {

// What the tags of one "<object" element hold.
struct TaggedObject {
  std::string_view name;  // the name attribute's bytes, as written between its quotes
  std::array<std::string_view, 3> position;
  std::array<std::string_view, 3> rotation;
  std::string_view model;
};

// What a "<obj" turned out to be.
struct TagReading {
  enum class Kind {
    kNoElement,  // no "<object" with a blank and a name attribute: passed over
    kObject,     // an element with its three texts
    kLeftOut,    // an element that cannot make a row: `problem` says why
  };
  Kind kind = Kind::kNoElement;
  std::int64_t resume = 0;  // the position after the start tag, where the scan goes on
  TaggedObject object;      // kObject; the name also for kLeftOut
  std::string problem;      // kLeftOut: such as "no rotation"
};

// Splits `text` at runs of blanks, tabs, CR and LF: stores the first tokens in `tokens` and gives
// how many there are in all.
std::size_t SplitTokens(std::string_view text, std::array<std::string_view, 3>& tokens);

// Reads elements by their tags: "<object", a blank, tab or line break, attributes up to ">" (the
// name in double or single quotes), and the first "<position>", "<rotation>" and "<model>" child
// before the element's "</object>" or the next element's start, in any order and indentation.
// Each element is read from its own bytes alone, from its "<" to the "<" that ends it, so that
// reading every element of a text costs time in proportion to its length.
class TagReader {
 public:
  explicit TagReader(std::string_view text) : text_(text) {}

  // Reads what starts at the "<obj" at position p (1-based). ERangeError when the text ends
  // inside the start tag, or inside the element before its "</object>".
  TagReading Read(std::int64_t p) const;

 private:
  std::string_view text_;
};

}  // namespace zerft::race
