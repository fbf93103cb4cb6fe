/*
 * Tests the order in which items are shown: first the comparison of two names, then the sorting of
 * a whole tree. The outline shows the order, and the placemark indexes tell apart items with equal
 * text.
 */
#include "import/import_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "import_fixtures.h"

namespace {

// The list is strictly ascending, and its 18 names give 153 pairs, each compared both ways. "01"
// precedes "1" although both read as the number 1, and the blank in "hole 10b" sorts before the
// digit in "Hole10a".
TEST(NaturalCompare, ReadsDigitRunsAsNumbersAndIgnoresCase) {
  const std::vector<std::string> ordered = {
      "",        "01",       "1",       "2",         "9",         "10",
      "11",      "18",       "100",     "Fairway 1", "fairway 2", "Fairway 10",
      "Green 1", "green 1a", "Hole 9b", "Hole 10",   "hole 10b",  "Hole10a"};
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    EXPECT_EQ(NaturalCompare(ordered[i], ordered[i]), 0) << ordered[i];
    for (std::size_t j = i + 1; j < ordered.size(); ++j) {
      EXPECT_LT(NaturalCompare(ordered[i], ordered[j]), 0) << ordered[i] << " / " << ordered[j];
      EXPECT_GT(NaturalCompare(ordered[j], ordered[i]), 0) << ordered[j] << " / " << ordered[i];
    }
  }
}

TEST(NaturalCompare, NamesDifferingInCaseOnlyStillHaveAnOrder) {
  EXPECT_NE(NaturalCompare("Green", "green"), 0);
  EXPECT_EQ(NaturalCompare("Green", "green"), -NaturalCompare("green", "Green"));
  // Too long for a 64-bit integer, so the digit runs must be compared without converting them.
  EXPECT_GT(NaturalCompare("99999999999999999999999", "99999999999999999999998"), 0);
}

TEST(SortImportTree, SortsEveryLevelAndKeepsTheOrderOfEqualNames) {
  SImportItem root{"file", ImportItemKind::File, -1, {}};
  for (const char* name : {"Hole 10", "Hole 2", "Hole 1"}) {
    root.children.push_back({name, ImportItemKind::Folder, -1, {}});
  }
  root.children[0].children = {{"Tee", ImportItemKind::Placemark, 0, {}},
                               {"Green", ImportItemKind::Placemark, 1, {}},
                               {"Green", ImportItemKind::Placemark, 2, {}}};
  SortImportTree(root);
  EXPECT_EQ(Outline(root),
            "file\n  F Hole 1\n  F Hole 2\n  F Hole 10\n    P Green\n"
            "    P Green\n    P Tee\n");
  // Hole 10 moved from first to last and took its children along; its two Greens keep their order,
  // 1 before 2.
  EXPECT_EQ(root.children[2].children[0].placemark, 1);
  EXPECT_EQ(root.children[2].children[1].placemark, 2);
}

}  // namespace
