#include "import/kml_source.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "app/settings_catalogue.h"
#include "import/coordinate_parser.h"
#include "model/marker.h"

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;
using tinyxml2::XMLNode;

namespace {

constexpr const char* kPolygonPath = "Polygon|outerBoundaryIs|LinearRing|coordinates";
constexpr const char* kLinePath = "LineString|coordinates";
constexpr const char* kPointPath = "Point|coordinates";

// Reads the whole file in one go; a file larger than the limit is refused unread.
SLoadResult ReadBounded(const std::string& path, std::size_t limit,
                        std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {false, "cannot open " + path};
  const std::streamoff size = in.tellg();
  if (size < 0) return {false, "cannot tell the size of " + path};
  if (static_cast<std::uint64_t>(size) > limit) {
    return {false, "the file is larger than " + std::to_string(limit) + " bytes"};
  }
  bytes.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), size);
  if (in.gcount() != size) {
    bytes.clear();
    return {false, "cannot read " + path};
  }
  return {true, {}};
}

// A name for the tree: "Unknown" when missing or empty, cut at a character boundary when long.
std::string ItemName(const XMLElement& element) {
  const char* text = LookUpText(element, "name");
  if (!text || !*text) return CKmlSource::kUnknownName;
  std::string_view name(text);
  if (name.size() > CKmlSource::kMaxNameBytes) {
    std::size_t cut = CKmlSource::kMaxNameBytes;
    // Not inside a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name = name.substr(0, cut);
  }
  return std::string(name);
}

bool SamePosition(const CMarker& a, const CMarker& b) {
  return a.latitude == b.latitude && a.longitude == b.longitude && a.altitude == b.altitude;
}

}  // namespace

const char* LookUpText(const XMLElement& element, std::string_view path) {
  const XMLElement* current = &element;
  std::string name;
  while (current) {
    const std::size_t bar = path.find('|');
    name.assign(path.substr(0, bar));
    current = current->FirstChildElement(name.c_str());
    if (bar == std::string_view::npos) break;
    path.remove_prefix(bar + 1);
  }
  if (!current) return nullptr;
  const XMLNode* first = current->FirstChild();
  return first && first->ToText() ? first->Value() : nullptr;
}

CKmlSource::CKmlSource() = default;
CKmlSource::~CKmlSource() = default;

SLoadResult CKmlSource::LoadFile(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  SLoadResult result = ReadBounded(path, kMaxFileBytes, bytes);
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
  if (static_cast<std::size_t>(std::count(text, text + size, '<')) > kMaxMarkup) {
    return {false, "the document holds more than " + std::to_string(kMaxMarkup) + " tags"};
  }
  // Text arrives trimmed, with every run of white space turned into one blank.
  document = std::make_unique<XMLDocument>(true, tinyxml2::COLLAPSE_WHITESPACE);
  if (document->Parse(text, size) != tinyxml2::XML_SUCCESS) {
    SLoadResult result{false, document->ErrorStr()};
    // The reader keeps nothing of a document it could not parse.
    document.reset();
    return result;
  }
  return {true, {}};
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

std::vector<std::unique_ptr<CMarker>> CKmlSource::MarkersOf(std::int32_t placemark) const {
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
    if (!markers.empty()) return std::move(markers);
  }
  return {};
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
