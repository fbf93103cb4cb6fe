#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "import/kmz_archive.h"
#include "import/marker_source.h"
#include "import/xml_import_file.h"

// A Google Earth file (KML, or KMZ holding one) read for import. Its folders and placemarks
// form the tree; any other element is walked through, so that what it holds shows one level
// up. The text is read once, in place, as it streams by: only the tree is built, and the text
// is kept for the positions of the placemark chosen. The file is untrusted: its size, the amount
// of markup, the depth of nesting and the memory its tree takes are bounded, and a file beyond
// them fails to load.
class CKmlSource : public CMarkerSource {
 public:
  static constexpr std::size_t kMaxFileBytes = kMaxImportFileBytes;
  static constexpr std::size_t kMaxMarkup = kMaxImportMarkup;
  static constexpr std::size_t kMaxNameBytes = kMaxImportNameBytes;
  static constexpr const char* kUnknownName = kUnknownImportName;

  SLoadResult LoadFile(const std::string& path);
  // The bytes of a file, KML or KMZ; the path only names the file item.
  SLoadResult LoadBytes(std::span<const std::uint8_t> bytes, const std::string& path,
                        const SKmzLimits& limits = {});
  // The same, keeping the bytes of a KML file handed over instead of a copy.
  SLoadResult LoadBytes(FileBytes&& bytes, const std::string& path, const SKmzLimits& limits = {});

  const SImportItem& Tree() const override { return tree; }
  // The first of the polygon's outer ring, the line string and the point that gives markers,
  // else the points of a multi-geometry. A ring closed by repeating its first position gives
  // that position once.
  SPlacemarkMarkers MarkersOf(std::int32_t placemark) const override;
  std::int32_t PlacemarkCount() const { return static_cast<std::int32_t>(placemarks.size()); }

 private:
  // Where a placemark element lies in the text, from its '<' to after its end tag.
  struct SPlacemarkText {
    std::uint32_t begin;
    std::uint32_t end;
  };

  // Reads the kept text into the tree under the file item; on a failure only the file item
  // stays and the text goes.
  SLoadResult Read(const std::string& path, SLoadResult result);

  FileBytes text;
  std::vector<SPlacemarkText> placemarks;
  SImportItem tree;
};

// The Google Earth files: chosen in the folder remembered as "GoogleEarth", the dialog's place
// remembered as "GoogleEarthPosition".
const SImportFileKind& GoogleEarthFiles();
