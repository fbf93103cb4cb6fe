#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What a tree item of an import file stands for.
enum class ImportItemKind { File, Folder, Placemark };

// One item of the tree an import file shows: the file at the top, its folders and placemarks
// below. The tree does not depend on the kind of file it came from.
struct SImportItem {
  std::string text;
  ImportItemKind kind = ImportItemKind::Folder;
  // For a placemark: its number in the file it came from.
  std::int32_t placemark = -1;
  std::vector<SImportItem> children;
};

// Orders the children of every item by NaturalCompare; equal names keep their file order.
void SortImportTree(SImportItem& item);

// Compares names as people read them: letters without regard to case, and runs of digits by
// their value, so that "Hole 2" comes before "Hole 10". Names that differ only in case or in
// leading zeros are ordered by their bytes. Negative, zero or positive.
int NaturalCompare(std::string_view a, std::string_view b);
