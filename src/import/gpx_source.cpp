/*
 * Reads a GPX text in two passes. Read walks it once, building the tree and noting in placemarks
 * where the element of a waypoint, route or track segment lies; no markers are made yet. MarkersOf
 * later parses just the noted stretch of the placemark asked for, and AddGpxPoint decides whether
 * a point becomes a marker. A tree item refers to its entry in placemarks by index, and an entry
 * refers to the kept text by offset, so the three members must change together. The load functions
 * therefore all end in Read, which resets them.
 */
#include "import/gpx_source.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "app/settings_catalogue.h"
#include "import/import_xml_reader.h"
#include "import/xml_import_file.h"
#include "model/marker.h"

namespace {

constexpr std::array<std::string_view, 1> kNamePath = {"name"};
constexpr std::array<std::string_view, 1> kElevationPath = {"ele"};

// The four characters XML counts as white space, whatever the locale.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A decimal as GPX writes them: blanks around, an optional sign, digits with an optional point
// and exponent. Nothing for any other text, or for a number that is not finite.
std::optional<double> ReadDecimal(std::string_view field) {
  while (!field.empty() && IsBlank(field.front())) field.remove_prefix(1);
  while (!field.empty() && IsBlank(field.back())) field.remove_suffix(1);
  // from_chars takes no leading plus, so it is dropped: "+5" reads as 5. Before a minus it stays,
  // so that "+-5" is refused instead of reading as -5.
  if (field.size() >= 2 && field[0] == '+' && field[1] != '-') field.remove_prefix(1);
  double value = 0;
  const char* end = field.data() + field.size();
  const auto [stop, error] = std::from_chars(field.data(), end, value);
  // Text left over after the number refuses the field, so "12m" is not 12. from_chars also accepts
  // "inf" and "nan", which the finite test turns away.
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// An attribute of the start tag just read, decoded; nothing when the tag has none of the name.
std::optional<std::string> AttributeText(const CXmlPullParser& parser, std::string_view name) {
  const SXmlAttribute* attribute = parser.Attribute(name);
  if (!attribute) return std::nullopt;
  return ImportAttributeText(attribute->value);
}

// A point whose start tag the reader just handed out, read up to its end: its position, and the
// elevation of its first ele child.
class CPointReader {
 public:
  // Must be built while the start tag is the reader's current token: the depth and the attributes
  // belong to that tag, and the attributes are copied as the parser moves on.
  explicit CPointReader(const CImportXmlReader& reader)
      : depth_(reader.Parser().Depth()),
        latitude_(AttributeText(reader.Parser(), "lat")),
        longitude_(AttributeText(reader.Parser(), "lon")),
        elevation_(reader, kElevationPath, ChildText::PastComments) {}

  // Takes the next token; true when it ended the point.
  bool Take(XmlToken token, const CXmlPullParser& parser) {
    elevation_.Take(token);
    // An end tag reports the depth outside its element. For a point opened at depth 2, the end of
    // its ele child reports 2 and its own end reports 1. The end of the text and an error stop it
    // too, or the caller's loop would not finish.
    return (token == XmlToken::EndElement && parser.Depth() < depth_) || token == XmlToken::End ||
           token == XmlToken::Error;
  }

  // Keeps a missing value apart from an empty one: an absent attribute or ele is passed as null,
  // an ele without text as an empty string.
  void AddTo(SPlacemarkMarkers& result) const {
    const SChildText* ele = elevation_.Found();
    const std::string elevation = ele ? ImportText(*ele) : std::string();
    AddGpxPoint(latitude_ ? latitude_->c_str() : nullptr,
                longitude_ ? longitude_->c_str() : nullptr, ele ? elevation.c_str() : nullptr,
                result);
  }

 private:
  std::size_t depth_;
  std::optional<std::string> latitude_;
  std::optional<std::string> longitude_;
  CChildTextLookup elevation_;
};

// A waypoint, route or track whose element is open, with the lookup of its name and, for a
// track, its segments.
struct SOpenItem {
  // Points at a string literal, so it does not depend on the parser's current tag.
  std::string_view kind;
  CChildTextLookup name;
  // Indexes into placemarks, in file order.
  std::vector<std::int32_t> segments;
};

}  // namespace

// The file is read into the member while the arguments are evaluated, so Read finds the text in
// place; a failed read goes through Read as well, to clear what an earlier load left.
SLoadResult CGpxSource::LoadFile(const std::string& path) {
  text.clear();
  return Read(path, ReadBoundedFile(path, kMaxImportFileBytes, text));
}

SLoadResult CGpxSource::LoadBytes(std::span<const std::uint8_t> bytes, const std::string& path) {
  // Bytes beyond the bound are not copied first.
  if (bytes.size() > kMaxImportFileBytes) return Read(path, DocumentTooLarge());
  return LoadBytes(FileBytes(bytes.begin(), bytes.end()), path);
}

// The size is taken from the member, as the bytes have been moved out of the parameter.
SLoadResult CGpxSource::LoadBytes(FileBytes&& bytes, const std::string& path) {
  text = std::move(bytes);
  return Read(path, text.size() > kMaxImportFileBytes ? DocumentTooLarge() : SLoadResult{true, {}});
}

// Returns the index of the new entry, which is what tree items and MarkersOf use.
std::int32_t CGpxSource::Add(const SPointList& list) {
  placemarks.push_back(list);
  return PlacemarkCount() - 1;
}

// Takes the outcome of fetching the text: a failure skips the walk but still replaces the earlier
// tree and entries.
SLoadResult CGpxSource::Read(const std::string& path, SLoadResult result) {
  placemarks.clear();
  tree = SImportItem{path, ImportItemKind::File, -1, {}};
  SImportItem waypoints{kWaypoints, ImportItemKind::Folder, -1, {}};
  SImportItem tracks{kTracks, ImportItemKind::Folder, -1, {}};
  SImportItem routes{kRoutes, ImportItemKind::Folder, -1, {}};
  // Whether the first element is <gpx>; only its children are walked, while it is open.
  std::optional<bool> gpx;
  bool inRoot = false;
  if (result.ok) {
    CImportXmlReader reader(ImportTextOf(text));
    CImportBudget budget(text.capacity());
    std::optional<SOpenItem> open;
    for (XmlToken token; (token = reader.Next()) != XmlToken::End;) {
      if (token == XmlToken::Error) {
        result = {false, reader.Fault()};
        break;
      }
      const CXmlPullParser& parser = reader.Parser();
      // Offsets count from the start of the parsed text. MarkersOf applies them to
      // ImportTextOf(text) again, so both sides must use the same start.
      const auto offset = [&](const char* at) {
        return static_cast<std::uint32_t>(at - parser.TextBegin());
      };
      if (token == XmlToken::StartElement && parser.Depth() == 1 && !gpx) {
        gpx = parser.Name() == "gpx";
        inRoot = *gpx;
        continue;
      }
      if (!inRoot) continue;
      if (token == XmlToken::EndElement && parser.Depth() == 0) {
        inRoot = false;
        continue;
      }
      if (!open) {
        // Depth 2 at a start tag means a direct child of the root.
        if (token != XmlToken::StartElement || parser.Depth() != 2) continue;
        const std::string_view kind = parser.Name();
        if (kind == "wpt" || kind == "rte") {
          // The end is not known yet and stays 0 until the element closes. A waypoint or route
          // adds no further entries while open, so it is still the last one then.
          Add({offset(parser.TagBegin()), 0,
               kind == "wpt" ? PointList::Waypoint : PointList::Route});
        } else if (kind != "trk") {
          // Other children of the root are passed over. A trk gets this far without an entry of
          // its own, since its segments receive them.
          continue;
        }
        // An empty element ends with the next token, which the item then takes.
        open.emplace(SOpenItem{kind == "wpt"   ? "wpt"
                               : kind == "rte" ? "rte"
                                               : "trk",
                               CChildTextLookup(reader, kNamePath),
                               {}});
        continue;
      }
      open->name.Take(token);
      // With the root at depth 1 and the track at 2, a segment's start tag reports 3 and its end
      // tag 2.
      const bool segment = open->kind == "trk" && parser.Depth() == 3 &&
                           token == XmlToken::StartElement && parser.Name() == "trkseg";
      if (segment) open->segments.push_back(Add({offset(parser.TagBegin()), 0, PointList::Track}));
      const bool segmentEnd = open->kind == "trk" && parser.Depth() == 2 &&
                              token == XmlToken::EndElement && parser.Name() == "trkseg";
      // Segments at this depth cannot overlap, so the last entry is the one that just closed.
      if (segmentEnd) placemarks.back().end = static_cast<std::uint32_t>(reader.Offset());
      // Go on only when the open item itself has ended, which brings the depth back to 1.
      if (token != XmlToken::EndElement || parser.Depth() != 1) continue;

      const SChildText* found = open->name.Found();
      std::string name = ImportItemNameOf(found);
      bool withinBudget = budget.SpendItem(name);
      // Segments cost extra only when they become tree items of their own: a track of three is
      // charged four items, a track of one is charged one. The call stands before the && so that
      // it is made even after a refusal.
      for (std::size_t i = 0; i < open->segments.size() && open->segments.size() > 1; ++i) {
        withinBudget = budget.SpendItem(std::string()) && withinBudget;
      }
      if (!withinBudget) {
        result = {false, CImportBudget::Refusal()};
        break;
      }
      if (open->kind != "trk") {
        placemarks.back().end = static_cast<std::uint32_t>(reader.Offset());
        SImportItem& group = open->kind == "wpt" ? waypoints : routes;
        group.children.push_back(
            {std::move(name),
             ImportItemKind::Placemark,
             PlacemarkCount() - 1,
             {},
             open->kind == "wpt" ? ImportGeometry::Point : ImportGeometry::Line});
      } else if (open->segments.size() == 1) {
        // Most tracks are one segment: the track itself is what the user picks.
        tracks.children.push_back({std::move(name),
                                   ImportItemKind::Placemark,
                                   open->segments.front(),
                                   {},
                                   ImportGeometry::Line});
      } else {
        // A track without segments also comes here and becomes an empty folder.
        SImportItem track{std::move(name), ImportItemKind::Folder, -1, {}};
        for (std::size_t i = 0; i < open->segments.size(); ++i) {
          track.children.push_back({"Segment " + std::to_string(i + 1),
                                    ImportItemKind::Placemark,
                                    open->segments[i],
                                    {},
                                    ImportGeometry::Line});
        }
        tracks.children.push_back(std::move(track));
      }
      // Until this is cleared, the next child of the root would not be recognised as an item.
      open.reset();
    }
  }
  // Covers a text without any element too, where gpx was never set.
  if (result.ok && gpx != true) result = {false, "not a GPX file: the root element is not <gpx>"};
  if (!result.ok) {
    // With no entries left, MarkersOf answers every index with an empty result.
    placemarks.clear();
    text = {};
    return result;
  }
  // The groups keep this order; what they hold is sorted by name.
  for (SImportItem* group : {&waypoints, &tracks, &routes}) {
    if (group->children.empty()) continue;
    SortImportTree(*group);
    tree.children.push_back(std::move(*group));
  }
  return result;
}

SPlacemarkMarkers CGpxSource::MarkersOf(std::int32_t placemark) const {
  SPlacemarkMarkers result;
  // Folders and the file item carry -1 and so give no markers.
  if (placemark < 0 || placemark >= PlacemarkCount()) return result;
  const SPointList& list = placemarks[static_cast<std::size_t>(placemark)];
  // The element is parsed as a document of its own, so depths start again: a route or segment is
  // at 1 and its points at 2.
  CImportXmlReader reader(ImportTextOf(text).substr(list.begin, list.end - list.begin));
  if (reader.Next() != XmlToken::StartElement) return result;
  const CXmlPullParser& parser = reader.Parser();
  if (list.points == PointList::Waypoint) {
    CPointReader point(reader);
    // Take does the work; the loop only feeds it tokens up to the waypoint's end.
    while (!point.Take(reader.Next(), parser)) {
    }
    point.AddTo(result);
    return result;
  }
  const std::string_view pointName = list.points == PointList::Route ? "rtept" : "trkpt";
  for (XmlToken token; (token = reader.Next()) != XmlToken::End && token != XmlToken::Error;) {
    if (token != XmlToken::StartElement || parser.Depth() != 2 || parser.Name() != pointName) {
      continue;
    }
    CPointReader point(reader);
    // Consumes the point through its end tag, so the outer loop resumes at what follows it.
    while (!point.Take(reader.Next(), parser)) {
    }
    point.AddTo(result);
  }
  return result;
}

void AddGpxPoint(const char* latitude, const char* longitude, const char* elevation,
                 SPlacemarkMarkers& placemark) {
  const std::optional<double> lat = latitude ? ReadDecimal(latitude) : std::nullopt;
  const std::optional<double> lon = longitude ? ReadDecimal(longitude) : std::nullopt;
  // The limits themselves are allowed: latitude 90 makes a marker, 90.5 does not.
  if (!lat || !lon || std::abs(*lat) > 90 || std::abs(*lon) > 180) return;
  std::optional<double> ele;
  // A null or empty elevation still makes a marker, but text that is not a number drops the whole
  // point.
  if (elevation && *elevation) {
    ele = ReadDecimal(elevation);
    if (!ele) return;
  }
  auto marker = std::make_unique<CMarker>();
  marker->SetLatitude(*lat * kDegreesToRadiansText);
  marker->SetLongitude(*lon * kDegreesToRadiansText);
  marker->SetAltitude(ele.value_or(0));
  // Must come before the marker is added: the size is then the index the marker will get. The
  // import dialog uses these indexes to replace the 0 with the reference's altitude.
  if (!ele) placemark.withoutAltitude.push_back(placemark.markers.size());
  placemark.markers.push_back(std::move(marker));
}

namespace {

// The source is returned even after a failed load, as its tree still holds the file item.
std::unique_ptr<CMarkerSource> LoadGpsFile(const std::string& path, SLoadResult& result) {
  auto source = std::make_unique<CGpxSource>();
  result = source->LoadFile(path);
  return source;
}

}  // namespace

const SImportFileKind& GpsFiles() {
  // Static because dialogs keep a reference to it for as long as they are open.
  static const SImportFileKind kind{
      .caption = "GPS import",
      .folderValue = settings::kGps,
      .defaultExtension = "gpx",
      .initialFileName = "*.gpx",
      .filter = "GPS exchange files (*.gpx)|*.gpx|All Files (*.*)|*.*||",
      .placementValue = settings::kGpsPosition,
      .loadFailure = "Failed to load the GPS file",
      .load = &LoadGpsFile,
  };
  return kind;
}
