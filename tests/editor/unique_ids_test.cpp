#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "editor_map.h"
#include "unique_ids.h"

namespace zerft {
namespace {

TEST(UniqueIds, ManyAlike) {
  UniqueIds ids;
  EXPECT_EQ(ids.Take("x", ElementKind::kObject), "x");
  for (int k = 2; k < 20000; ++k) {
    ASSERT_EQ(ids.Take("x", ElementKind::kObject), "x (" + std::to_string(k) + ")");
  }
  EXPECT_EQ(ids.Take("", ElementKind::kVehicle), "vehicle (1)");
  EXPECT_EQ(ids.Take("vehicle (2)", ElementKind::kObject), "vehicle (2)");
  EXPECT_EQ(ids.Take("", ElementKind::kVehicle), "vehicle (3)");
  const std::string huge(3 << 20, 'h');
  EXPECT_EQ(ids.Take(huge, ElementKind::kObject), huge);
  EXPECT_EQ(ids.Take(huge, ElementKind::kObject), huge + " (2)");
  EXPECT_EQ(ids.Take("x (19999)", ElementKind::kObject), "x (19999) (2)");
}

TEST(UniqueIds, NumberedIds) {
  UniqueIds ids;
  EXPECT_EQ(ids.Take("object (2)", ElementKind::kVehicle), "object (2)");
  EXPECT_EQ(ids.Take("object (3)", ElementKind::kObject), "object (3)");
  EXPECT_EQ(ids.Take("", ElementKind::kObject), "object (1)");
  // 2 and 3 are given: the next number is 4.
  EXPECT_EQ(ids.Take("", ElementKind::kObject), "object (4)");
  EXPECT_EQ(ids.Take("object (4)", ElementKind::kObject), "object (4) (2)");
  EXPECT_EQ(ids.Take("object (1)", ElementKind::kObject), "object (1) (2)");
  EXPECT_EQ(ids.Take("object (1)", ElementKind::kObject), "object (1) (3)");
  EXPECT_EQ(ids.Take("object (10)", ElementKind::kObject), "object (10)");
  EXPECT_EQ(ids.Take("object (07)", ElementKind::kObject), "object (07)");
  EXPECT_EQ(ids.Take("object (5) ", ElementKind::kObject), "object (5) ");
  for (int k = 5; k < 10; ++k) {
    EXPECT_EQ(ids.Take("", ElementKind::kObject), "object (" + std::to_string(k) + ")");
  }
  EXPECT_EQ(ids.Take("", ElementKind::kObject), "object (11)");
  EXPECT_EQ(ids.Take("object (10)", ElementKind::kObject), "object (10) (2)");
  // A wanted id whose suffixed forms are numbered ids meets the numbers given.
  EXPECT_EQ(ids.Take("vehicle", ElementKind::kVehicle), "vehicle");
  EXPECT_EQ(ids.Take("", ElementKind::kVehicle), "vehicle (1)");
  EXPECT_EQ(ids.Take("", ElementKind::kVehicle), "vehicle (2)");
  EXPECT_EQ(ids.Take("vehicle", ElementKind::kVehicle), "vehicle (3)");
  EXPECT_EQ(ids.Take("", ElementKind::kVehicle), "vehicle (4)");
  EXPECT_EQ(ids.Take("removeWorldObject (1)", ElementKind::kObject), "removeWorldObject (1)");
  EXPECT_EQ(ids.Take("", ElementKind::kRemoveWorldObject), "removeWorldObject (2)");
}

// Made ids count up across the places where a number gains a digit, and past numbers given.
TEST(UniqueIds, MadeIdsCountUp) {
  UniqueIds ids;
  EXPECT_EQ(ids.Take("vehicle (1003)", ElementKind::kVehicle), "vehicle (1003)");
  EXPECT_EQ(ids.Take("object (2)", ElementKind::kObject), "object (2)");
  for (int k = 1; k <= 1005; ++k) {
    if (k == 1003) continue;
    ASSERT_EQ(ids.Take("", ElementKind::kVehicle), "vehicle (" + std::to_string(k) + ")");
  }
  EXPECT_EQ(ids.Take("", ElementKind::kObject), "object (1)");
  EXPECT_EQ(ids.Take("", ElementKind::kObject), "object (3)");
  EXPECT_EQ(ids.Take("", ElementKind::kRemoveWorldObject), "removeWorldObject (1)");
  EXPECT_EQ(ids.Take("", ElementKind::kObject), "object (4)");
}

// Numbered ids of many prefixes, and numbers far beyond those given, are kept like any other.
TEST(UniqueIds, NumbersFarApartAndManyPrefixes) {
  UniqueIds ids;
  // Takes "<prefix> (1)" to "<prefix> (last)", each free.
  auto takeAll = [&](const std::string& prefix, int last) {
    for (int k = 1; k <= last; ++k) {
      const std::string id = prefix + " (" + std::to_string(k) + ")";
      ASSERT_EQ(ids.Take(id, ElementKind::kObject), id);
    }
  };
  // A number beyond what the bits may take at first, then numbers that let them reach it.
  EXPECT_EQ(ids.Take("z (16990000)", ElementKind::kObject), "z (16990000)");
  takeAll("w", 5000);
  EXPECT_EQ(ids.Take("z (17000000)", ElementKind::kObject), "z (17000000)");
  EXPECT_EQ(ids.Take("z (16990000)", ElementKind::kObject), "z (16990000) (2)");
  EXPECT_EQ(ids.Take("y (100000)", ElementKind::kObject), "y (100000)");
  EXPECT_EQ(ids.Take("y (999999999999999999)", ElementKind::kObject), "y (999999999999999999)");
  takeAll("y", 20000);
  const std::pair<std::string, std::string> taken[] = {
      {"y (100000)", "y (100000) (2)"},
      {"y (999999999999999999)", "y (999999999999999999) (2)"},
      {"y (1000000000000000000)", "y (1000000000000000000)"},
      {"y (1000000000000000000)", "y (1000000000000000000) (2)"},
      {"y (0)", "y (0)"},
      {"y (0)", "y (0) (2)"},
      {"y", "y"},
      {"y", "y (20001)"},
      {"y(5)", "y(5)"},
      {"y(5)", "y(5) (2)"},
  };
  for (const auto& [wanted, id] : taken) EXPECT_EQ(ids.Take(wanted, ElementKind::kObject), id);
  for (int round = 0; round < 2; ++round) {
    for (int k = 0; k < 3000; ++k) {
      const std::string id = "object (m" + std::to_string(k) + ") (7)";
      ASSERT_EQ(ids.Take(id, ElementKind::kObject), round == 0 ? id : id + " (2)");
    }
  }
  EXPECT_EQ(ids.Take("", ElementKind::kObject), "object (1)");
}

// Ids of every shape the kept forms tell apart, in an order that crosses between them: each id
// is the one a plain set of the ids given would give. Editor maps number all their elements in
// one row, so that each name's numbers lie far apart and meet those of other names.
TEST(UniqueIds, AgreeWithASetOfTheIdsGiven) {
  UniqueIds ids;
  std::unordered_set<std::string> given;
  std::unordered_map<std::string, int> nextSuffix;  // the first suffix that may be free
  int nextMade[3] = {1, 1, 1};
  auto expected = [&](const std::string& wanted, ElementKind kind) {
    std::string id;
    if (wanted.empty()) {
      const std::string name(ElementName(kind));
      int& number = nextMade[static_cast<int>(kind)];
      while (given.contains(id = name + " (" + std::to_string(number) + ")")) ++number;
    } else if (!given.contains(wanted)) {
      id = wanted;
    } else {
      int& suffix = nextSuffix.try_emplace(wanted, 2).first->second;
      while (given.contains(id = wanted + " (" + std::to_string(suffix) + ")")) ++suffix;
    }
    given.insert(id);
    return id;
  };
  const std::string prefixes[] = {"object (",
                                  "vehicle (",
                                  "removeWorldObject (",
                                  "object (wall) (",
                                  "object (a) (",
                                  "vehicle (NRG-500) (",
                                  "x(",
                                  "object (m) (7) ("};
  // Two names that share numbers far out, each given twice.
  for (int round = 0; round < 2; ++round) {
    for (const char* wanted : {"object (a) (5000)", "object (wall) (5000)", "x(90000)"}) {
      ASSERT_EQ(ids.Take(wanted, ElementKind::kObject), expected(wanted, ElementKind::kObject));
    }
  }
  std::mt19937 random(7);
  int row = 0;  // the editor's one row of numbers
  for (int k = 0; k < 300000; ++k) {
    const auto kind = static_cast<ElementKind>(random() % 3);
    const std::string& prefix = prefixes[random() % std::size(prefixes)];
    std::string wanted;
    switch (random() % 8) {
      case 0:  // made
        break;
      case 1:  // near the start, often given already
        wanted = prefix + std::to_string(1 + random() % 50) + ")";
        break;
      case 2:  // far away, some beyond what the tables take at first
        wanted = prefix + std::to_string(random() % 40000000) + ")";
        break;
      case 3:  // an id given before, or one of its suffixed forms
        wanted = prefix + std::to_string(1 + random() % std::max(row, 1)) + ")";
        if (random() % 2 == 0) wanted += " (2)";
        break;
      case 4:  // not numbered
        wanted = prefix + std::to_string(random() % 30) + (random() % 2 == 0 ? "" : ") ");
        break;
      default:  // the editor's row
        wanted = prefix + std::to_string(++row) + ")";
        break;
    }
    const std::string id = expected(wanted, kind);
    ASSERT_EQ(ids.Take(wanted, kind), id) << k;
  }
}

}  // namespace
}  // namespace zerft
