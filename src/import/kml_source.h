#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "import/kmz_archive.h"
#include "import/marker_source.h"
#include "import/xml_import_file.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

// A Google Earth file (KML, or KMZ holding one) read for import. Its folders and placemarks
// form the tree; any other element is walked through, so that what it holds shows one level
// up. The file is untrusted: its size, the amount of markup and the depth of nesting are
// bounded, and a file beyond them fails to load.
class CKmlSource : public CMarkerSource {
 public:
  static constexpr std::size_t kMaxFileBytes = kMaxImportFileBytes;
  static constexpr std::size_t kMaxMarkup = kMaxImportMarkup;
  static constexpr std::size_t kMaxNameBytes = kMaxImportNameBytes;
  static constexpr const char* kUnknownName = kUnknownImportName;

  CKmlSource();
  ~CKmlSource() override;

  SLoadResult LoadFile(const std::string& path);
  // The bytes of a file, KML or KMZ; the path only names the file item.
  SLoadResult LoadBytes(std::span<const std::uint8_t> bytes, const std::string& path,
                        const SKmzLimits& limits = {});

  const SImportItem& Tree() const override { return tree; }
  // The first of the polygon's outer ring, the line string and the point that gives markers,
  // else the points of a multi-geometry. A ring closed by repeating its first position gives
  // that position once.
  SPlacemarkMarkers MarkersOf(std::int32_t placemark) const override;
  std::int32_t PlacemarkCount() const { return static_cast<std::int32_t>(placemarks.size()); }

 private:
  SLoadResult LoadText(const char* text, std::size_t size);
  void BuildTree(const std::string& path);
  void Walk(const tinyxml2::XMLElement* first, SImportItem& parent);

  std::unique_ptr<tinyxml2::XMLDocument> document;
  std::vector<const tinyxml2::XMLElement*> placemarks;
  SImportItem tree;
};

// The Google Earth files: chosen in the folder remembered as "GoogleEarth", the dialog's place
// remembered as "GoogleEarthPosition".
const SImportFileKind& GoogleEarthFiles();
