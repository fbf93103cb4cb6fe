#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "import/import_tree.h"

class CMarker;

// The outcome of reading an import file. The user sees one fixed message for any failure; the
// reason is for tests and for whoever looks into a file that will not load.
struct SLoadResult {
  bool ok = false;
  std::string error;
};

// The positions of one placemark, in file order.
struct SPlacemarkMarkers {
  std::vector<std::unique_ptr<CMarker>> markers;
  // The markers the file gives no altitude, by index; their altitude is 0 until the import
  // gives them the altitude of the hole's reference.
  std::vector<std::size_t> withoutAltitude;
};

// A file read for import: its tree of folders and placemarks, and the positions of each
// placemark.
class CMarkerSource {
 public:
  virtual ~CMarkerSource() = default;

  // The file item at the top, with the folders and placemarks below it sorted by name; groups
  // the reader makes itself may keep an order of their own.
  virtual const SImportItem& Tree() const = 0;
  // New markers at the placemark's positions, in file order; none when it has no usable
  // positions.
  virtual SPlacemarkMarkers MarkersOf(std::int32_t placemark) const = 0;
};

// How one kind of import file is chosen and read, and what the dialog remembers for it.
struct SImportFileKind {
  // The dialog's caption.
  const char* caption;
  // Under "Paths": the folder of the last file chosen.
  const char* folderValue;
  const char* defaultExtension;
  const char* initialFileName;
  const char* filter;
  // Under "General": where the dialog was.
  const char* placementValue;
  const char* loadFailure;
  // Reads the file at the path. The source always comes back, holding what could be read (at
  // least the file item) when the result is a failure.
  std::unique_ptr<CMarkerSource> (*load)(const std::string& path, SLoadResult& result);
};
