// Finding a text in a box in steps: from the cursor on, then from the start, each step a slice,
// a place found wherever it lies across the slices' borders.

#include "text_find.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace zerft::app {
namespace {

// A box's text and its matching: ASCII in any case, and "ß" (two bytes) for "ss", a place whose
// length differs from that of the text sought, as Scintilla's case folding allows.
class FakeBox : public BoxSearch {
 public:
  FakeBox(std::string text, std::string sought)
      : text_(std::move(text)), sought_(std::move(sought)) {}

  std::optional<TextRange> Search(std::int64_t start, std::int64_t end) override {
    stretches.emplace_back(start, end);
    for (std::int64_t at = start; at < end; ++at) {
      if (const std::optional<std::int64_t> matchEnd = MatchAt(at); matchEnd && *matchEnd <= end) {
        return TextRange{at, *matchEnd};
      }
    }
    return std::nullopt;
  }

  std::vector<std::pair<std::int64_t, std::int64_t>> stretches;

 private:
  std::optional<std::int64_t> MatchAt(std::int64_t at) const {
    auto i = static_cast<std::size_t>(at);
    for (std::size_t s = 0; s < sought_.size(); ++s) {
      if (sought_.compare(s, 2, "ss") == 0 && text_.compare(i, 2, "\xC3\x9F") == 0) {
        i += 2;
        ++s;
      } else if (i < text_.size() && std::tolower(static_cast<unsigned char>(text_[i])) ==
                                         std::tolower(static_cast<unsigned char>(sought_[s]))) {
        ++i;
      } else {
        return std::nullopt;
      }
    }
    return static_cast<std::int64_t>(i);
  }

  std::string text_;
  std::string sought_;
};

struct FindCase {
  const char* name;
  std::string text;
  std::string sought;
  std::int64_t cursor;
  std::int64_t step;
  std::optional<TextRange> found;
};

class SteppedFindCases : public ::testing::TestWithParam<FindCase> {};

TEST_P(SteppedFindCases, FindsTheFirstPlaceAfterTheCursorElseBeforeIt) {
  const FindCase& c = GetParam();
  FakeBox box(c.text, c.sought);
  SteppedFind find(c.cursor, static_cast<std::int64_t>(c.text.size()),
                   static_cast<std::int64_t>(c.sought.size()), c.step);
  find.Finish(box);
  EXPECT_TRUE(find.Ended());
  EXPECT_EQ(find.Found(), c.found);
}

INSTANTIATE_TEST_SUITE_P(
    , SteppedFindCases,
    ::testing::Values(
        FindCase{"AfterTheCursor", "one Two three two", "two", 0, 1 << 20, TextRange{4, 7}},
        FindCase{"NextAfterTheOneSelected", "one Two three two", "two", 7, 1 << 20,
                 TextRange{14, 17}},
        FindCase{"WrapsToTheStart", "one Two three two", "TWO", 17, 1 << 20, TextRange{4, 7}},
        FindCase{"Nowhere", "one Two three two", "four", 5, 3, std::nullopt},
        FindCase{"EmptyText", "", "x", 0, 4, std::nullopt},
        FindCase{"AcrossASliceBorder", "aaaaaaaaaaneedle", "needle", 0, 4, TextRange{10, 16}},
        FindCase{"BeginningOnTheLastByteOfASlice", "abcXYZ", "xyz", 0, 4, TextRange{3, 6}},
        // Found before the cursor though it ends after it, as the whole text is searched.
        FindCase{"AcrossTheCursor", "needle and more", "needle", 3, 4, TextRange{0, 6}},
        FindCase{"LongerInTheTextThanSought",
                 "a stra\xC3\x9F"
                 "e",
                 "strasse", 0, 3, TextRange{2, 9}},
        FindCase{"CursorPastTheEnd", "abc", "a", 99, 1, TextRange{0, 1}},
        FindCase{"OnlyAtTheCursor", "xyzabc", "abc", 3, 2, TextRange{3, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each step searches one slice; the stretches together cover every place once in order, from
// the cursor to the end and from the start to the cursor.
TEST(SteppedFind, EachStepSearchesOneSliceFromTheCursorRoundToIt) {
  const std::string text(10, 'a');
  FakeBox box(text, "b");
  SteppedFind find(6, 10, 1, 3);
  int steps = 0;
  while (!find.Step(box)) ++steps;
  EXPECT_EQ(steps + 1, 4);
  EXPECT_EQ(box.stretches, (std::vector<std::pair<std::int64_t, std::int64_t>>{
                               {6, 10}, {9, 10}, {0, 7}, {3, 10}}));
  EXPECT_FALSE(find.Found());
  EXPECT_TRUE(find.Step(box));  // an ended search searches no more
  EXPECT_EQ(box.stretches.size(), 4u);
}

// A place that begins past its slice is left to the next slice, which may hold an earlier one.
TEST(SteppedFind, PlaceBeginningPastTheSliceIsTheNextSlices) {
  FakeBox box("abcdab", "ab");
  SteppedFind find(1, 6, 2, 2);
  EXPECT_FALSE(find.Step(box));  // places 1 and 2: "ab" at 4 lies in the reach, not the slice
  EXPECT_TRUE(find.Step(box));
  EXPECT_EQ(find.Found(), (TextRange{4, 6}));
}

// The boxes' own match: letters of ASCII, Latin-1 and Cyrillic in either case, every other
// character only itself.
TEST(FoldedSearch, MatchesLettersInEitherCase) {
  const struct {
    const char* text;
    const char* sought;
    bool found;
  } cases[] = {
      {"CreateObject", "createOBJECT", true},
      {"Рампа (1)", "РАМПА (1)", true},
      {"ёлка", "Ёлка", true},
      {"ЯЩИК", "ящик", true},
      {"Ґанок", "ґанок", true},        // U+0490 and U+0491
      {"\xD3\x81", "\xD3\x82", true},  // Ӂ and ӂ, a pair whose capital is odd
      {"\xD3\x80", "\xD3\x8F", true},  // Ӏ and ӏ
      {"Église", "église", true},
      {"ёлка", "елка", false},       // two letters, not two cases
      {"Straße", "STRASSE", false},  // a letter against two
      {"цена ₴", "ЦЕНА ₴", true},
      {"x\xFFy", "X\xFFY", true},  // a byte that is no UTF-8 matches itself
      {"x\xFEy", "x\xFFy", false},
      {"×", "÷", false},  // Latin-1's two signs have no case
  };
  for (const auto& c : cases) {
    const std::string_view text = c.text;
    FoldedSearch search(text, c.sought);
    const std::optional<TextRange> found = search.Search(0, static_cast<std::int64_t>(text.size()));
    EXPECT_EQ(found.has_value(), c.found) << c.text << " / " << c.sought;
  }
}

// A place lies in the stretch whole, begins at a character, and is as long as the text sought.
TEST(FoldedSearch, FindsTheFirstPlaceWhollyInTheStretch) {
  const std::string text = "стена, СТЕНА, Стена";
  FoldedSearch search(text, "стена");
  const auto size = static_cast<std::int64_t>(text.size());
  EXPECT_EQ(search.Search(0, size), (TextRange{0, 10}));
  EXPECT_EQ(search.Search(1, size), (TextRange{12, 22}));  // from inside the first letter
  EXPECT_EQ(search.Search(13, size), (TextRange{24, 34}));
  EXPECT_FALSE(search.Search(13, 33));
  EXPECT_FALSE(search.Search(25, size));
  EXPECT_FALSE(FoldedSearch(text, "").Search(0, size));
}

// The steps over a box's text with its own match, the way a window runs them.
TEST(SteppedFind, FindsWithTheFoldedMatchAcrossSlices) {
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "CreateObject(980,1,2,3,0,0,0);//объект\r\n";
  text += "CreateObject(980,1,2,3,0,0,0);//Стена\r\n";
  FoldedSearch search(text, "СТЕНА");
  SteppedFind find(100, static_cast<std::int64_t>(text.size()), 10, 4096);
  int steps = 1;
  while (!find.Step(search)) ++steps;
  EXPECT_GT(steps, 5);
  const auto at = static_cast<std::int64_t>(text.rfind("Стена"));
  EXPECT_EQ(find.Found(), (TextRange{at, at + 10}));
}

}  // namespace
}  // namespace zerft::app
