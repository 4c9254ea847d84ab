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
  EXPECT_EQ(
      DescriptionsOf(FileDialog::kOpen),
      (std::vector<std::string>{"Карты MTA(*.map)", "Текстовый файл (*.txt)", "Все файлы (*.*)"}));
  EXPECT_EQ(
      DescriptionsOf(FileDialog::kSave),
      (std::vector<std::string>{"Текстовый файл(*.txt)", "Карты MTA (*.map)", "Все файлы(*.*)"}));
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

TEST(FileFilters, SavedResultOfEitherDirectionDefaultsToMap) {
  EXPECT_EQ(DefaultExtension(Direction::kMapToSamp), "map");
  EXPECT_EQ(DefaultExtension(Direction::kSampToMap), "map");
}

}  // namespace
}  // namespace zerft::app
