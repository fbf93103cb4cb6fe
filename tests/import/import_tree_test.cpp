/*
 * Checks the name order used for import trees and the sort built on it. NaturalCompare is tested
 * first, on names whose order is written out, because the size tests below use it to judge what
 * SortImportTree returns. Each placemark number in those tests is the item's place in the file, so
 * after sorting it shows whether equal names kept their order and whether an item was lost or
 * doubled.
 */
#include "import/import_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "import_fixtures.h"

namespace {

TEST(NaturalCompare, ReadsDigitRunsAsNumbersAndIgnoresCase) {
  // Each name must come before all that follow it, in both directions of the comparison, not just
  // before its neighbour. "01" and "1" have the same value but still differ, the one with the
  // leading zero first.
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
  // Swapping the arguments must flip the sign exactly, or a sort could not rely on the order.
  EXPECT_EQ(NaturalCompare("Green", "green"), -NaturalCompare("green", "Green"));
  // These numbers do not fit in 64 bits and differ in the last digit only, so converting the runs
  // to an integer or a double would not tell them apart.
  EXPECT_GT(NaturalCompare("99999999999999999999999", "99999999999999999999998"), 0);
}

TEST(SortImportTree, SortsEveryLevelAndKeepsTheOrderOfEqualNames) {
  SImportItem root{"file", ImportItemKind::File, -1, {}};
  for (const char* name : {"Hole 10", "Hole 2", "Hole 1"}) {
    root.children.push_back({name, ImportItemKind::Folder, -1, {}});
  }
  // The children go to "Hole 10", first before the sort and last after it, which is why the checks
  // below look at children[2]. Its two Greens, 1 and 2, must stay in that order ahead of Tee.
  root.children[0].children = {{"Tee", ImportItemKind::Placemark, 0, {}},
                               {"Green", ImportItemKind::Placemark, 1, {}},
                               {"Green", ImportItemKind::Placemark, 2, {}}};
  SortImportTree(root);
  EXPECT_EQ(Outline(root),
            "file\n  F Hole 1\n  F Hole 2\n  F Hole 10\n    P Green\n"
            "    P Green\n    P Tee\n");
  EXPECT_EQ(root.children[2].children[0].placemark, 1);
  EXPECT_EQ(root.children[2].children[1].placemark, 2);
}

// The order a folder's items come in.
enum class FileOrder : std::uint8_t {
  Mixed,          // "Green 0", "Tee 1", "Green 1", "Fairway 3", ...
  Reversed,       // the same from the end
  AlreadySorted,  // "Hole 0", "Hole 1", "Hole 1", "Hole 3", ...
};

// A folder of some size in some order, every third name a repeat of an earlier one, so that
// equal names must keep their file order.
struct SFolderShape {
  const char* name;
  int items;
  FileOrder order;
};

class SortImportTreeSizeTest : public ::testing::TestWithParam<SFolderShape> {};

TEST_P(SortImportTreeSizeTest, OrdersByNameAndKeepsEqualNamesInFileOrder) {
  const char* kinds[] = {"Green", "Tee", "Bunker", "Fairway"};
  SImportItem folder{"f", ImportItemKind::Folder, -1, {}};
  const FileOrder order = GetParam().order;
  for (int i = 0; i < GetParam().items; ++i) {
    // Reversed counts k down from the item count to 1, while i still counts up.
    const int k = order == FileOrder::Reversed ? GetParam().items - i : i;
    // Every third k takes another number: in the mixed order k = 2 gives 1 and k = 8 gives 4, the
    // same names as k = 1 and k = 4. In the sorted order k = 2 gives 1 and k = 5 gives 4, each
    // repeating the item just before it.
    const int number = k % 3 == 2 ? (order == FileOrder::AlreadySorted ? k - 1 : k / 2) : k;
    // The kind follows from number, not from k, so that equal numbers give wholly equal names: 1
    // is "Tee 1" both times.
    const std::string kind = order == FileOrder::AlreadySorted ? "Hole" : kinds[number % 4];
    // The placemark is i even in reversed order. With 7 items "Tee 1" comes from k = 2 and k = 1,
    // as placemarks 5 and 6, and must come out in that order.
    folder.children.push_back(
        {kind + " " + std::to_string(number), ImportItemKind::Placemark, i, {}});
  }
  SImportItem sorted = folder;
  SortImportTree(sorted);
  ASSERT_EQ(sorted.children.size(), folder.children.size());
  for (std::size_t i = 1; i < sorted.children.size(); ++i) {
    const SImportItem& a = sorted.children[i - 1];
    const SImportItem& b = sorted.children[i];
    const int order = NaturalCompare(a.text, b.text);
    EXPECT_LE(order, 0) << a.text << " before " << b.text;
    // Equal names end up next to each other, so rising placemarks between neighbours prove that
    // the whole run kept its file order.
    if (order == 0) EXPECT_LT(a.placemark, b.placemark) << a.text;
  }
  // Sorted by number, the placemarks must read 0, 1, 2 and so on; a lost item replaced by a copy
  // of another would pass the size check but fail here.
  std::vector<std::int32_t> placemarks;
  for (const SImportItem& item : sorted.children) placemarks.push_back(item.placemark);
  std::sort(placemarks.begin(), placemarks.end());
  for (std::size_t i = 0; i < placemarks.size(); ++i) EXPECT_EQ(placemarks[i], std::int32_t(i));
}

// With one item the loop over neighbours has nothing to compare, so only the size and placemark
// checks apply.
INSTANTIATE_TEST_SUITE_P(Cases, SortImportTreeSizeTest,
                         ::testing::Values(SFolderShape{"One", 1, FileOrder::Mixed},
                                           SFolderShape{"Few", 7, FileOrder::Mixed},
                                           SFolderShape{"FewReversed", 7, FileOrder::Reversed},
                                           SFolderShape{"Sixteen", 16, FileOrder::Reversed},
                                           SFolderShape{"Seventeen", 17, FileOrder::Reversed},
                                           SFolderShape{"Many", 300, FileOrder::Mixed},
                                           SFolderShape{"ManyReversed", 300, FileOrder::Reversed},
                                           SFolderShape{"ManySorted", 300,
                                                        FileOrder::AlreadySorted}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
