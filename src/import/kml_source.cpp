#include "import/kml_source.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

#include "app/settings_catalogue.h"
#include "import/coordinate_parser.h"
#include "import/import_xml_reader.h"
#include "import/marker_import.h"
#include "model/marker.h"

namespace {

constexpr std::array<std::string_view, 1> kNamePath = {"name"};
constexpr std::array<std::string_view, 4> kPolygonPath = {"Polygon", "outerBoundaryIs",
                                                          "LinearRing", "coordinates"};
constexpr std::array<std::string_view, 2> kLinePath = {"LineString", "coordinates"};
constexpr std::array<std::string_view, 2> kPointPath = {"Point", "coordinates"};

std::string_view View(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// A folder or placemark whose element is open, with the lookup of its name.
struct SOpenItem {
  SImportItem* item;
  std::size_t depth;
  CChildTextLookup name;
  bool placemark;
};

bool FileLooksLikeZip(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char head[2] = {};
  in.read(head, sizeof head);
  return in.gcount() == 2 &&
         LooksLikeZip(std::span(reinterpret_cast<const std::uint8_t*>(head), sizeof head));
}

}  // namespace

SLoadResult CKmlSource::LoadFile(const std::string& path) {
  text.clear();
  SLoadResult result;
  if (FileLooksLikeZip(path)) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    result = !ec && size > kMaxFileBytes
                 ? SLoadResult{false, "the file is larger than " + std::to_string(kMaxFileBytes) +
                                          " bytes"}
                 : ReadFirstKmlEntryOfFile(path, text);
  } else {
    result = ReadBoundedFile(path, kMaxFileBytes, text);
  }
  return Read(path, result);
}

SLoadResult CKmlSource::LoadBytes(std::span<const std::uint8_t> bytes, const std::string& path,
                                  const SKmzLimits& limits) {
  text.clear();
  SLoadResult result{true, {}};
  if (LooksLikeZip(bytes)) {
    result = ReadFirstKmlEntry(bytes, text, limits);
  } else if (bytes.size() > kMaxFileBytes) {
    result = {false, "the document is larger than " + std::to_string(kMaxFileBytes) + " bytes"};
  } else {
    text.assign(bytes.begin(), bytes.end());
  }
  return Read(path, result);
}

SLoadResult CKmlSource::Read(const std::string& path, SLoadResult result) {
  placemarks.clear();
  tree = SImportItem{path, ImportItemKind::File, -1, {}};
  if (result.ok) {
    CImportXmlReader reader(View(text));
    CImportBudget budget(text.capacity());
    std::vector<SOpenItem> open;
    for (XmlToken token; (token = reader.Next()) != XmlToken::End;) {
      if (token == XmlToken::Error) {
        result = {false, reader.Fault()};
        break;
      }
      const CXmlPullParser& parser = reader.Parser();
      if (!open.empty()) {
        SOpenItem& inner = open.back();
        inner.name.Take(token);
        if (token == XmlToken::EndElement && parser.Depth() < inner.depth) {
          const SChildText* name = inner.name.Found();
          inner.item->text = ImportItemName(name ? ImportText(*name).c_str() : nullptr);
          if (inner.placemark) placemarks.back().end = static_cast<std::uint32_t>(reader.Offset());
          if (!budget.SpendItem(inner.item->text)) {
            result = {false, CImportBudget::Refusal()};
            break;
          }
          open.pop_back();
          continue;
        }
      }
      // What a placemark holds is not walked.
      if (token != XmlToken::StartElement || (!open.empty() && open.back().placemark)) continue;
      const bool folder = parser.Name() == "Folder";
      if (!folder && parser.Name() != "Placemark") continue;
      SImportItem& parent = open.empty() ? tree : *open.back().item;
      parent.children.push_back({kUnknownName,
                                 folder ? ImportItemKind::Folder : ImportItemKind::Placemark,
                                 folder ? -1 : PlacemarkCount(),
                                 {}});
      if (!folder) {
        const auto begin = static_cast<std::uint32_t>(parser.TagBegin() - parser.TextBegin());
        placemarks.push_back({begin, begin});
      }
      open.push_back(
          {&parent.children.back(), parser.Depth(), CChildTextLookup(reader, kNamePath), !folder});
    }
  }
  if (!result.ok) {
    placemarks.clear();
    tree.children.clear();
    text = {};
    return result;
  }
  SortImportTree(tree);
  return result;
}

SPlacemarkMarkers CKmlSource::MarkersOf(std::int32_t placemark) const {
  if (placemark < 0 || placemark >= PlacemarkCount()) return {};
  const SPlacemarkText& where = placemarks[static_cast<std::size_t>(placemark)];
  CImportXmlReader reader(View(text).substr(where.begin, where.end - where.begin));
  if (reader.Next() != XmlToken::StartElement) return {};
  std::array<CChildTextLookup, 3> lookups = {CChildTextLookup(reader, kPolygonPath),
                                             CChildTextLookup(reader, kLinePath),
                                             CChildTextLookup(reader, kPointPath)};
  for (XmlToken token = XmlToken::StartElement;
       token != XmlToken::End && token != XmlToken::Error;) {
    token = reader.Next();
    for (CChildTextLookup& lookup : lookups) lookup.Take(token);
  }
  for (const CChildTextLookup& lookup : lookups) {
    const SChildText* found = lookup.Found();
    SCoordinateList list = ParseCoordinates(found ? ImportText(*found) : std::string());
    auto& markers = list.markers;
    if (&lookup == &lookups[0] && markers.size() >= 2 &&
        SamePosition(*markers.front(), *markers.back())) {
      markers.pop_back();
    }
    if (!markers.empty()) return {std::move(markers), {}};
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
