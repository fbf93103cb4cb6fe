#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "import/kmz_archive.h"
#include "import/marker_source.h"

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
  static constexpr std::size_t kMaxFileBytes = std::size_t{512} << 20;
  // Each element costs the XML reader a few hundred bytes; this bounds that memory.
  static constexpr std::size_t kMaxMarkup = 2'000'000;
  // Longer names are cut for the tree.
  static constexpr std::size_t kMaxNameBytes = 1024;
  static constexpr const char* kUnknownName = "Unknown";

  CKmlSource();
  ~CKmlSource() override;

  SLoadResult LoadFile(const std::string& path);
  // The bytes of a file, KML or KMZ; the path only names the file item.
  SLoadResult LoadBytes(std::span<const std::uint8_t> bytes, const std::string& path,
                        const SKmzLimits& limits = {});

  const SImportItem& Tree() const override { return tree; }
  // The first of the polygon's outer ring, the line string and the point that gives markers.
  // A ring closed by repeating its first position gives that position once.
  std::vector<std::unique_ptr<CMarker>> MarkersOf(std::int32_t placemark) const override;
  std::int32_t PlacemarkCount() const { return static_cast<std::int32_t>(placemarks.size()); }

 private:
  SLoadResult LoadText(const char* text, std::size_t size);
  void BuildTree(const std::string& path);
  void Walk(const tinyxml2::XMLElement* first, SImportItem& parent);

  std::unique_ptr<tinyxml2::XMLDocument> document;
  std::vector<const tinyxml2::XMLElement*> placemarks;
  SImportItem tree;
};

// The text an element path leads to: from the element, step to the first child element of each
// name of the "|"-separated path; the value of the last one's first child when that is text.
// Nothing when a step finds no element or the last one does not start with text.
const char* LookUpText(const tinyxml2::XMLElement& element, std::string_view path);

// The Google Earth files: chosen in the folder remembered as "GoogleEarth", the dialog's place
// remembered as "GoogleEarthPosition".
const SImportFileKind& GoogleEarthFiles();
