/*
 * Loads a KML document, plain or out of a zip archive, and builds the sorted tree of its folders
 * and placemarks. Each way of loading ends in Read, which walks the text once and keeps for a
 * placemark only its name, its shape and the byte range it covers. MarkersOf later reads that
 * range again to get the positions. The ranges are offsets into the loaded text, so text, ranges
 * and tree must change together; a failed load empties the text and the ranges and leaves the tree
 * with its root alone.
 */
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

// A lookup keeps a span over its path, not a copy, so the paths are constants that outlive every
// lookup.
constexpr std::array<std::string_view, 1> kNamePath = {"name"};
constexpr std::array<std::string_view, 4> kPolygonPath = {"Polygon", "outerBoundaryIs",
                                                          "LinearRing", "coordinates"};
constexpr std::array<std::string_view, 2> kLinePath = {"LineString", "coordinates"};
constexpr std::array<std::string_view, 2> kPointPath = {"Point", "coordinates"};
constexpr std::array<std::string_view, 1> kCoordinatesPath = {"coordinates"};

// Which of the shapes a placemark's positions are looked for in it holds, as direct children;
// the first found in ShapeOf's order is the one imported.
enum ShapeSeen : std::uint8_t {
  // One bit for each shape, so that a placemark can hold several: a polygon and a point give 5,
  // which ShapeOf reads as an area.
  kSeenPolygon = 1,
  kSeenLine = 2,
  kSeenPoint = 4,
  kSeenGroupedPoint = 8,  // a point inside the first multi-geometry
  kSeenGroup = 16,        // the first multi-geometry
};

ImportGeometry ShapeOf(std::uint8_t seen) {
  if (seen & kSeenPolygon) return ImportGeometry::Area;
  if (seen & kSeenLine) return ImportGeometry::Line;
  // Separate markers exported as one placemark are points too.
  if (seen & (kSeenPoint | kSeenGroupedPoint)) return ImportGeometry::Point;
  return ImportGeometry::None;
}

// A folder or placemark whose element is open, with the lookup of its name.
struct SOpenItem {
  // Stays valid while the item is open: new items are added only to the innermost open one, so no
  // list that holds an open item grows.
  SImportItem* item;
  std::size_t depth;
  CChildTextLookup name;
  bool placemark;
  // The shapes seen among a placemark's children, and whether its multi-geometry is open.
  std::uint8_t seen = 0;
  bool inGroup = false;
};

// Follows a placemark's children for the shape its positions come from.
void NoteShape(SOpenItem& placemark, XmlToken token, const CXmlPullParser& parser) {
  // A start tag's depth counts the element itself, an end tag's no longer does. With the placemark
  // at depth 3, a start at 4 is a direct child, and an end that leaves 3 closes one.
  const std::size_t child = placemark.depth + 1;
  if (token == XmlToken::EndElement && parser.Depth() == placemark.depth) {
    placemark.inGroup = false;
    return;
  }
  if (token != XmlToken::StartElement) return;
  const std::string_view name = parser.Name();
  if (parser.Depth() == child) {
    if (name == "Polygon") placemark.seen |= kSeenPolygon;
    if (name == "LineString") placemark.seen |= kSeenLine;
    if (name == "Point") placemark.seen |= kSeenPoint;
    // Only the first multi-geometry counts, as only its points are read.
    placemark.inGroup = name == "MultiGeometry" && !(placemark.seen & kSeenGroup);
    if (placemark.inGroup) placemark.seen |= kSeenGroup;
  } else if (parser.Depth() == child + 1 && placemark.inGroup && name == "Point") {
    placemark.seen |= kSeenGroupedPoint;
  }
}

// A file that cannot be opened or has fewer than two bytes counts as no archive and is left to the
// plain reader.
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
    // When the size cannot be found the archive is still tried, and its reader gives the result.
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
  // The size bound below is for plain text; what comes out of an archive is held to the limits
  // passed in.
  if (LooksLikeZip(bytes)) return Read(path, ReadFirstKmlEntry(bytes, text, limits));
  // Bytes beyond the bound are not copied first.
  if (bytes.size() > kMaxFileBytes) return Read(path, DocumentTooLarge());
  // The temporary copy picks the overload below, which moves it into place instead of copying it
  // again.
  return LoadBytes(FileBytes(bytes.begin(), bytes.end()), path, limits);
}

SLoadResult CKmlSource::LoadBytes(FileBytes&& bytes, const std::string& path,
                                  const SKmzLimits& limits) {
  if (LooksLikeZip(bytes)) return Read(path, ReadFirstKmlEntry(bytes, text, limits));
  text = std::move(bytes);
  return Read(path, text.size() > kMaxFileBytes ? DocumentTooLarge() : SLoadResult{true, {}});
}

// Called after failures too, so that nothing of an earlier load remains beside the new result.
SLoadResult CKmlSource::Read(const std::string& path, SLoadResult result) {
  placemarks.clear();
  tree = SImportItem{path, ImportItemKind::File, -1, {}};
  if (result.ok) {
    CImportXmlReader reader(ImportTextOf(text));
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
        // Only the innermost open item is fed: a folder's lookup gets the start tag of an item
        // inside it, but nothing more of that item.
        inner.name.Take(token);
        if (token == XmlToken::EndElement && parser.Depth() < inner.depth) {
          const SChildText* name = inner.name.Found();
          inner.item->text = ImportItemNameOf(name);
          inner.item->geometry = ShapeOf(inner.seen);
          // Placemarks are not looked for inside a placemark, so the last one recorded is the one
          // that ends here.
          if (inner.placemark) placemarks.back().end = static_cast<std::uint32_t>(reader.Offset());
          if (!budget.SpendItem(inner.item->text)) {
            result = {false, CImportBudget::Refusal()};
            break;
          }
          open.pop_back();
          continue;
        }
      }
      if (!open.empty() && open.back().placemark) {
        NoteShape(open.back(), token, parser);
        // What a placemark holds is not walked.
        continue;
      }
      if (token != XmlToken::StartElement) continue;
      const bool folder = parser.Name() == "Folder";
      // Other elements, such as Document, add no level: the folders and placemarks in them go to
      // the nearest open folder or to the root.
      if (!folder && parser.Name() != "Placemark") continue;
      SImportItem& parent = open.empty() ? tree : *open.back().item;
      // The name is replaced when the element ends. The count is taken before the placemark is
      // recorded below, so its number is its index in placemarks.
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
  // Sorting moves items, so it waits until no pointer to an open one is in use. Numbers keep file
  // order: if "Hole 10" is 0 and "Hole 2" is 1, "Hole 2" now comes first and is still 1.
  SortImportTree(tree);
  return result;
}

SPlacemarkMarkers CKmlSource::MarkersOf(std::int32_t placemark) const {
  // Files and folders carry -1 and so have no markers.
  if (placemark < 0 || placemark >= PlacemarkCount()) return {};
  const SPlacemarkText& where = placemarks[static_cast<std::size_t>(placemark)];
  CImportXmlReader reader(ImportTextOf(text).substr(where.begin, where.end - where.begin));
  if (reader.Next() != XmlToken::StartElement) return {};
  // Made right after the start tag, because a lookup counts its depth from the element just handed
  // out. Their order is the order of preference below.
  std::array<CChildTextLookup, 3> lookups = {CChildTextLookup(reader, kPolygonPath),
                                             CChildTextLookup(reader, kLinePath),
                                             CChildTextLookup(reader, kPointPath)};
  // The points of a multi-geometry, in order: separate markers exported as one placemark (the
  // editor's own export writes them so, as map tools do).
  const std::size_t depth = reader.Parser().Depth();
  bool inGroup = false;
  bool groupSeen = false;
  std::optional<CChildTextLookup> point;
  std::vector<SChildText> grouped;
  for (XmlToken token = XmlToken::StartElement;
       token != XmlToken::End && token != XmlToken::Error;) {
    token = reader.Next();
    for (CChildTextLookup& lookup : lookups) lookup.Take(token);
    const CXmlPullParser& parser = reader.Parser();
    // Fed before a new point is opened below, so that a point's lookup starts with the token after
    // its own start tag.
    if (point) point->Take(token);
    if (token == XmlToken::StartElement && parser.Depth() == depth + 1) {
      // Only the first multi-geometry is read.
      inGroup = parser.Name() == "MultiGeometry" && !groupSeen;
      groupSeen = groupSeen || inGroup;
    } else if (token == XmlToken::StartElement && parser.Depth() == depth + 2 && inGroup &&
               parser.Name() == "Point") {
      point.emplace(reader, kCoordinatesPath);
    } else if (token == XmlToken::EndElement && parser.Depth() == depth + 1 && point) {
      // The depth is back at the group's, so the point itself has ended, not something in it.
      // Without a coordinate text it adds nothing.
      if (const SChildText* found = point->Found()) grouped.push_back(*found);
      point.reset();
    }
  }
  for (const CChildTextLookup& lookup : lookups) {
    const SChildText* found = lookup.Found();
    SCoordinateList list = ParseCoordinates(found ? ImportText(*found) : std::string());
    auto& markers = list.markers;
    // A ring ends on the position it began with: five positions for four corners become four
    // markers. A single position is kept, and lines and points are left as they are.
    if (&lookup == &lookups[0] && markers.size() >= 2 &&
        SamePosition(*markers.front(), *markers.back())) {
      markers.pop_back();
    }
    // The first shape that yields markers wins, so a polygon without any gives way to the line,
    // then to the point.
    if (!markers.empty()) return {std::move(markers), {}};
  }
  // Reached only when no direct shape gave a marker; a group of three points with one position
  // each gives three markers in file order.
  std::vector<std::unique_ptr<CMarker>> markers;
  for (const SChildText& text : grouped) {
    for (auto& marker : ParseCoordinates(ImportText(text)).markers)
      markers.push_back(std::move(marker));
  }
  return {std::move(markers), {}};
}

namespace {

// The source is returned even when loading failed; result tells which it was.
std::unique_ptr<CMarkerSource> LoadGoogleEarthFile(const std::string& path, SLoadResult& result) {
  auto source = std::make_unique<CKmlSource>();
  result = source->LoadFile(path);
  return source;
}

}  // namespace

const SImportFileKind& GoogleEarthFiles() {
  // Built on the first call and kept, so the reference handed out stays valid.
  static const SImportFileKind kind{
      .caption = "Google Earth import",
      .folderValue = settings::kGoogleEarth,
      .defaultExtension = "kml",
      .initialFileName = "*.kml",
      .filter = "Google Earth files (*.kml *.kmz)|*.kml;*.kmz|All Files (*.*)|*.*||",
      .placementValue = settings::kGoogleEarthPosition,
      .loadFailure = "Failed to load the Google Earth file",
      .load = &LoadGoogleEarthFile,
  };
  return kind;
}
