// The filters of the file dialogs and the default extension of a saved result.

#include "file_filters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zerft::app {
namespace {

std::vector<std::string> DescriptionsOf(FileDialog dialog) {
  std::vector<std::string> descriptions;
  for (const FileFilter& filter : FileFiltersOf(dialog)) {
    descriptions.emplace_back(filter.Description(dialog));
  }
  return descriptions;
}

TEST(FileFilters, EachDialogOffersItsPairsInTheirOrder) {
  EXPECT_EQ(DescriptionsOf(FileDialog::kOpen),
            (std::vector<std::string>{"Карты MTA(*.map)", "Текстовый файл (*.txt)",
                                      "Скрипт Pawn (*.pwn)", "Все файлы (*.*)"}));
  EXPECT_EQ(DescriptionsOf(FileDialog::kSave),
            (std::vector<std::string>{"Текстовый файл(*.txt)", "Карты MTA (*.map)",
                                      "Скрипт Pawn (*.pwn)", "Все файлы(*.*)"}));
}

// A toolkit that reads the pattern from the description (Qt does) finds the filter's own.
TEST(FileFilters, DescriptionHoldsItsPatternInParentheses) {
  for (const FileDialog dialog : {FileDialog::kOpen, FileDialog::kSave}) {
    for (const FileFilter& filter : FileFiltersOf(dialog)) {
      const std::string_view description = filter.Description(dialog);
      const std::size_t open = description.rfind('(');
      ASSERT_NE(open, std::string_view::npos) << description;
      std::string parenthesized = "(";
      parenthesized.append(filter.pattern).append(")");
      EXPECT_EQ(description.substr(open), parenthesized);
    }
  }
}

// A map is saved as .map, a script, or anything else, as .txt, by what the output box holds.
TEST(FileFilters, DefaultExtensionFollowsWhatTheOutputHolds) {
  const struct {
    std::string_view text;
    std::string_view extension;
  } cases[] = {
      {"<map>\r\n  <object name=\"a\">", "map"},
      {"\xEF\xBB\xBF<map edf:definitions=\"editor_main\">\n", "map"},
      {"\r\n \t<map>", "map"},
      {"CreateObject(980,1,2,3,0.000000,0.000000,0.000000);//object(1)\r\n", "txt"},
      {"new Objects[][object_info] = {\r\n  {980,1,2,3,0,0,0}\r\n};\r\n", "txt"},
      {"// <map> in a comment\r\n", "txt"},
      {"", "txt"},
      {" \r\n", "txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(DefaultExtension(c.text), c.extension) << c.text;
}

}  // namespace
}  // namespace zerft::app
