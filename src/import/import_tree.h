#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What a tree item of an import file stands for.
enum class ImportItemKind { File, Folder, Placemark };

// The shape a placemark's positions make, as its file names it.
enum class ImportGeometry {
  None,   // a file, a folder, or a placemark of no shape the import reads
  Point,  // one position: a KML point, a GPX waypoint
  Line,   // positions in a row: a KML line string, a GPX track segment or route
  Area,   // a ring around an area: a KML polygon
};

// One item of the tree an import file shows: the file at the top, its folders and placemarks
// below. The tree does not depend on the kind of file it came from.
struct SImportItem {
  std::string text;
  ImportItemKind kind = ImportItemKind::Folder;
  // For a placemark: its number in the file it came from.
  std::int32_t placemark = -1;
  std::vector<SImportItem> children;
  ImportGeometry geometry = ImportGeometry::None;
};

// Orders the children of every item by NaturalCompare; equal names keep their file order.
void SortImportTree(SImportItem& item);

// Compares names as people read them: letters without regard to case, and runs of digits by
// their value, so that "Hole 2" comes before "Hole 10". Names that differ only in case or in
// leading zeros are ordered by their bytes. Negative, zero or positive.
int NaturalCompare(std::string_view a, std::string_view b);
