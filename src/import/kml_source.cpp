#include "import/kml_source.h"

#include <tinyxml2.h>

#include <cstring>

#include "app/settings_catalogue.h"
#include "import/coordinate_parser.h"
#include "import/marker_import.h"
#include "import/xml_import_file.h"
#include "model/marker.h"

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;
using tinyxml2::XMLNode;

namespace {

constexpr const char* kPolygonPath = "Polygon|outerBoundaryIs|LinearRing|coordinates";
constexpr const char* kLinePath = "LineString|coordinates";
constexpr const char* kPointPath = "Point|coordinates";

// A name for the tree: "Unknown" when missing or empty, cut when long.
std::string ItemName(const XMLElement& element) {
  return ImportItemName(LookUpText(element, "name"));
}

// The points of the placemark's multi-geometry, in order: separate markers exported as one
// placemark (the editor's own export writes them so, as map tools do).
std::vector<std::unique_ptr<CMarker>> MultiGeometryPoints(const XMLElement& placemark) {
  std::vector<std::unique_ptr<CMarker>> markers;
  const XMLElement* group = placemark.FirstChildElement("MultiGeometry");
  for (const XMLElement* point = group ? group->FirstChildElement("Point") : nullptr; point;
       point = point->NextSiblingElement("Point")) {
    const char* text = LookUpText(*point, "coordinates");
    for (auto& marker : ParseCoordinates(text ? text : "").markers) {
      markers.push_back(std::move(marker));
    }
  }
  return markers;
}

}  // namespace

CKmlSource::CKmlSource() = default;
CKmlSource::~CKmlSource() = default;

SLoadResult CKmlSource::LoadFile(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  SLoadResult result = ReadBoundedFile(path, kMaxFileBytes, bytes);
  if (result.ok) return LoadBytes(bytes, path);
  document.reset();
  BuildTree(path);
  return result;
}

SLoadResult CKmlSource::LoadBytes(std::span<const std::uint8_t> bytes, const std::string& path,
                                  const SKmzLimits& limits) {
  document.reset();
  SLoadResult result;
  if (LooksLikeZip(bytes)) {
    std::string text;
    result = ReadFirstKmlEntry(bytes, text, limits);
    if (result.ok) result = LoadText(text.data(), text.size());
  } else if (bytes.size() > kMaxFileBytes) {
    result = {false, "the document is larger than " + std::to_string(kMaxFileBytes) + " bytes"};
  } else {
    result = LoadText(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  BuildTree(path);
  return result;
}

SLoadResult CKmlSource::LoadText(const char* text, std::size_t size) {
  return ParseImportXml(text, size, document);
}

void CKmlSource::BuildTree(const std::string& path) {
  placemarks.clear();
  tree = SImportItem{path, ImportItemKind::File, -1, {}};
  if (document) Walk(document->FirstChildElement(), tree);
  SortImportTree(tree);
}

void CKmlSource::Walk(const XMLElement* first, SImportItem& parent) {
  // The reader refuses documents nested deeper than a hundred elements, so this recursion is
  // bounded.
  for (const XMLElement* element = first; element; element = element->NextSiblingElement()) {
    const char* name = element->Value();
    if (std::strcmp(name, "Folder") == 0) {
      parent.children.push_back({ItemName(*element), ImportItemKind::Folder, -1, {}});
      Walk(element->FirstChildElement(), parent.children.back());
    } else if (std::strcmp(name, "Placemark") == 0) {
      parent.children.push_back(
          {ItemName(*element), ImportItemKind::Placemark, PlacemarkCount(), {}});
      placemarks.push_back(element);
    } else {
      Walk(element->FirstChildElement(), parent);
    }
  }
}

SPlacemarkMarkers CKmlSource::MarkersOf(std::int32_t placemark) const {
  if (placemark < 0 || placemark >= PlacemarkCount()) return {};
  const XMLElement& element = *placemarks[static_cast<std::size_t>(placemark)];
  for (const char* path : {kPolygonPath, kLinePath, kPointPath}) {
    const char* text = LookUpText(element, path);
    SCoordinateList list = ParseCoordinates(text ? text : "");
    auto& markers = list.markers;
    if (path == kPolygonPath && markers.size() >= 2 &&
        SamePosition(*markers.front(), *markers.back())) {
      markers.pop_back();
    }
    if (!markers.empty()) return {std::move(markers), {}};
  }
  return {MultiGeometryPoints(element), {}};
}

namespace {

std::unique_ptr<CMarkerSource> LoadGoogleEarthFile(const std::string& path, SLoadResult& result) {
  auto source = std::make_unique<CKmlSource>();
  result = source->LoadFile(path);
  return source;
}

}  // namespace

const SImportFileKind& GoogleEarthFiles() {
  static const SImportFileKind kind{
      "Google Earth import",
      settings::kGoogleEarth,
      "kml",
      "*.kml",
      "Google Earth files (*.kml *.kmz)|*.kml;*.kmz|All Files (*.*)|*.*||",
      settings::kGoogleEarthPosition,
      "Failed to load the Google Earth file",
      &LoadGoogleEarthFile,
  };
  return kind;
}
