// tinyxml2's document and first-child lookups, as the Google Earth and GPS imports walked them.
#include "import_reference.h"

#include <locale.h>
#include <tinyxml2.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

#include "import/gpx_source.h"
#include "import/marker_import.h"
#include "import/xml_import_file.h"
#include "model/marker.h"

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;
using tinyxml2::XMLNode;

namespace {

// Gives null when the file is over either bound, is empty or does not parse; both readers below
// then leave `ok` false. The bounds are checked on the raw bytes before tinyxml2 builds its tree,
// so a '<' inside a comment or CDATA section counts as well.
std::unique_ptr<XMLDocument> Parse(std::span<const std::uint8_t> bytes) {
  const auto* text = reinterpret_cast<const char*>(bytes.data());
  if (bytes.size() > kMaxImportFileBytes ||
      static_cast<std::size_t>(std::count(text, text + bytes.size(), '<')) > kMaxImportMarkup) {
    return nullptr;
  }
  // Collapsing trims text and folds each run of blanks, tabs and line ends into one space, which
  // is why Coordinates can split groups on ' ' alone.
  auto document = std::make_unique<XMLDocument>(true, tinyxml2::COLLAPSE_WHITESPACE);
  if (document->Parse(text, bytes.size()) != tinyxml2::XML_SUCCESS) return nullptr;
  return document;
}

// Follows child names separated by '|', taking the first child of that name at each step and never
// going back to try a later sibling. With "LineString|coordinates", a first LineString without
// coordinates gives null even if a second one has them. The returned text belongs to the document
// and lives no longer than it.
const char* LookUp(const XMLElement& element, std::string_view path) {
  const XMLElement* current = &element;
  std::string name;
  while (current) {
    const std::size_t bar = path.find('|');
    name.assign(path.substr(0, bar));
    current = current->FirstChildElement(name.c_str());
    // On the last name `bar` is npos, and npos + 1 wraps to 0: without this break the path would
    // stay unshortened and the same name be looked up again one level deeper.
    if (bar == std::string_view::npos) break;
    path.remove_prefix(bar + 1);
  }
  if (!current) return nullptr;
  const XMLNode* first = current->FirstChild();
  // Only the first child node counts, and CDATA is text too. An empty element, or one that opens
  // with a comment or another element, gives null.
  return first && first->ToText() ? first->Value() : nullptr;
}

std::string ItemName(const XMLElement& element) {
  return ImportItemName(LookUp(element, "name"));
}

// The coordinate list, one field at a time: plain decimal numbers, as the user's decimals are
// read everywhere (hexadecimal, infinity and NaN spellings, and numbers beyond a double, end
// the list).
std::vector<std::unique_ptr<CMarker>> Coordinates(std::string_view text) {
  // Infinity stands for a field that can't be read, so the one finiteness check below ends the
  // list for both cases.
  const auto number = [](std::string_view field) {
    return ReadUserDecimal(field).value_or(std::numeric_limits<double>::infinity());
  };
  // Skips separators, returns the run up to the next one and leaves `pos` there. Repeated
  // separators therefore merge: "1,,2,3" gives the fields 1, 2 and 3. An empty result means that
  // nothing is left.
  const auto token = [](std::string_view all, std::size_t& pos, char separator) {
    while (pos < all.size() && all[pos] == separator) ++pos;
    const std::size_t start = pos;
    while (pos < all.size() && all[pos] != separator) ++pos;
    return all.substr(start, pos - start);
  };
  std::vector<std::unique_ptr<CMarker>> markers;
  for (std::size_t pos = 0;;) {
    const std::string_view group = token(text, pos, ' ');
    if (group.empty()) break;
    std::size_t fieldPos = 0;
    std::string_view fields[3];
    for (auto& field : fields) field = token(group, fieldPos, ',');
    // A group short of three fields ends the list but keeps the markers before it: "1,2,3 4,5
    // 6,7,8" gives one marker. A fourth field is ignored.
    if (fields[2].empty()) break;
    // The text puts longitude before latitude, both in degrees.
    const double longitude = number(fields[0]);
    const double latitude = number(fields[1]);
    const double altitude = number(fields[2]);
    if (!std::isfinite(longitude) || !std::isfinite(latitude) || !std::isfinite(altitude)) break;
    auto marker = std::make_unique<CMarker>();
    marker->SetLatitude(latitude * kDegreesToRadiansText);
    marker->SetLongitude(longitude * kDegreesToRadiansText);
    marker->SetAltitude(altitude);
    markers.push_back(std::move(marker));
  }
  return markers;
}

// Adds items for the given element and its following siblings. Elements other than Folder and
// Placemark leave no item of their own: their children are walked into the same parent. A
// Placemark is not walked further, so nothing nested in it becomes an item.
void WalkKml(const XMLElement* first, SImportItem& parent, SImportReference& out) {
  for (const XMLElement* element = first; element; element = element->NextSiblingElement()) {
    const char* name = element->Value();
    if (std::strcmp(name, "Folder") == 0) {
      parent.children.push_back({ItemName(*element), ImportItemKind::Folder, -1, {}});
      // The reference to the new folder stays valid during the recursion, which appends below that
      // folder and not to `parent.children`.
      WalkKml(element->FirstChildElement(), parent.children.back(), out);
    } else if (std::strcmp(name, "Placemark") == 0) {
      // Taken before the entry is added, so it is the index that entry gets in `out.placemarks`.
      const auto number = static_cast<std::int32_t>(out.placemarks.size());
      parent.children.push_back({ItemName(*element), ImportItemKind::Placemark, number, {}});
      SPlacemarkMarkers& placemark = out.placemarks.emplace_back();
      constexpr const char* kPolygon = "Polygon|outerBoundaryIs|LinearRing|coordinates";
      // The first path that yields a marker wins, so a polygon hides a line or point in the same
      // placemark.
      for (const char* path : {kPolygon, "LineString|coordinates", "Point|coordinates"}) {
        const char* text = LookUp(*element, path);
        auto markers = Coordinates(text ? text : "");
        // Comparing pointers is enough here, as the loop variable holds a copy of `kPolygon`
        // itself. A ring A B C A becomes A B C; the size check keeps a lone marker from being
        // compared with itself and dropped.
        if (path == kPolygon && markers.size() >= 2 &&
            SamePosition(*markers.front(), *markers.back())) {
          markers.pop_back();
        }
        if (!markers.empty()) {
          placemark.markers = std::move(markers);
          break;
        }
      }
      // Else the points of a multi-geometry, in order.
      const XMLElement* group = element->FirstChildElement("MultiGeometry");
      for (const XMLElement* point = group && placemark.markers.empty()
                                         ? group->FirstChildElement("Point")
                                         : nullptr;
           point; point = point->NextSiblingElement("Point")) {
        const char* text = LookUp(*point, "coordinates");
        for (auto& marker : Coordinates(text ? text : "")) {
          placemark.markers.push_back(std::move(marker));
        }
      }
    } else {
      WalkKml(element->FirstChildElement(), parent, out);
    }
  }
}

// A null `pointName` reads the element itself as the one point, as for a waypoint; otherwise its
// direct children of that name are read in order. A missing attribute or altitude text is passed
// on as null.
SPlacemarkMarkers GpxPoints(const XMLElement& element, const char* pointName) {
  SPlacemarkMarkers result;
  const auto read = [&result](const XMLElement& point) {
    const XMLElement* ele = point.FirstChildElement("ele");
    AddGpxPoint(point.Attribute("lat"), point.Attribute("lon"), ele ? ele->GetText() : nullptr,
                result);
  };
  if (!pointName) {
    read(element);
  } else {
    for (const XMLElement* point = element.FirstChildElement(pointName); point;
         point = point->NextSiblingElement(pointName)) {
      read(*point);
    }
  }
  return result;
}

// One line per item, parents before children and two spaces deeper per level, so comparing two
// outlines also compares order, nesting and placemark numbers.
std::string Outline(const SImportItem& item, const std::string& indent) {
  std::string out = indent + std::to_string(static_cast<int>(item.kind)) + " " +
                    std::to_string(item.placemark) + " " + item.text + "\n";
  for (const SImportItem& child : item.children) out += Outline(child, indent + "  ");
  return out;
}

// Bit patterns make the comparison exact: 0.0 and -0.0 differ, though == would call them equal.
std::string Bits(const CMarker& m) {
  return std::to_string(std::bit_cast<std::uint64_t>(m.latitude)) + "," +
         std::to_string(std::bit_cast<std::uint64_t>(m.longitude)) + "," +
         std::to_string(std::bit_cast<std::uint64_t>(m.altitude));
}

}  // namespace

SImportReference ReadKmlAsTinyxml2(std::span<const std::uint8_t> bytes, const std::string& path) {
  SImportReference out;
  out.tree = SImportItem{path, ImportItemKind::File, -1, {}};
  const auto document = Parse(bytes);
  if (!document) return out;
  out.ok = true;
  // The walk starts at the root element whatever its name, so a root that is itself a Folder or
  // Placemark becomes an item.
  WalkKml(document->FirstChildElement(), out.tree, out);
  SortImportTree(out.tree);
  return out;
}

SImportReference ReadGpxAsTinyxml2(std::span<const std::uint8_t> bytes, const std::string& path) {
  SImportReference out;
  out.tree = SImportItem{path, ImportItemKind::File, -1, {}};
  const auto document = Parse(bytes);
  // The root must be named exactly "gpx"; a prefixed name is refused.
  if (!document || !document->RootElement() ||
      std::string_view(document->RootElement()->Value()) != "gpx") {
    return out;
  }
  out.ok = true;
  // The order here is the order in the tree, while placemark numbers follow the file. With a route
  // before a waypoint, the route is number 0 and the waypoint 1, yet Waypoints comes first.
  SImportItem groups[3] = {{"Waypoints", ImportItemKind::Folder, -1, {}},
                           {"Tracks", ImportItemKind::Folder, -1, {}},
                           {"Routes", ImportItemKind::Folder, -1, {}}};
  const auto add = [&out](const XMLElement& element, const char* pointName) {
    out.placemarks.push_back(GpxPoints(element, pointName));
    return static_cast<std::int32_t>(out.placemarks.size()) - 1;
  };
  for (const XMLElement* element = document->RootElement()->FirstChildElement(); element;
       element = element->NextSiblingElement()) {
    const std::string_view name = element->Value();
    if (name == "wpt") {
      groups[0].children.push_back(
          {ItemName(*element), ImportItemKind::Placemark, add(*element, nullptr), {}});
    } else if (name == "rte") {
      groups[2].children.push_back(
          {ItemName(*element), ImportItemKind::Placemark, add(*element, "rtept"), {}});
    } else if (name == "trk") {
      std::vector<const XMLElement*> segments;
      for (const XMLElement* segment = element->FirstChildElement("trkseg"); segment;
           segment = segment->NextSiblingElement("trkseg")) {
        segments.push_back(segment);
      }
      // A track with one segment is itself the placemark. Otherwise it becomes a folder with one
      // placemark per segment, which stays empty when there are no segments.
      if (segments.size() == 1) {
        groups[1].children.push_back(
            {ItemName(*element), ImportItemKind::Placemark, add(*segments[0], "trkpt"), {}});
        continue;
      }
      SImportItem track{ItemName(*element), ImportItemKind::Folder, -1, {}};
      for (std::size_t i = 0; i < segments.size(); ++i) {
        track.children.push_back({"Segment " + std::to_string(i + 1),
                                  ImportItemKind::Placemark,
                                  add(*segments[i], "trkpt"),
                                  {}});
      }
      groups[1].children.push_back(std::move(track));
    }
  }
  for (SImportItem& group : groups) {
    if (group.children.empty()) continue;
    // Each group is sorted by itself, so the groups keep their own order.
    SortImportTree(group);
    out.tree.children.push_back(std::move(group));
  }
  return out;
}

// Scans the raw bytes, CDATA and comments included, for an '&' that starts neither one of the five
// named entities nor a complete numeric reference. "&#38;" and "&#x26;" pass; "&nbsp;", "&#;" and
// "&#X26;" count as bare. The fuzz targets skip the comparison for such files.
bool HoldsBareAmpersand(std::span<const std::uint8_t> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  for (std::size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', at + 1)) {
    const std::string_view rest = text.substr(at + 1);
    bool reference = false;
    for (const char* entity : {"lt;", "gt;", "amp;", "quot;", "apos;"}) {
      reference = reference || rest.starts_with(entity);
    }
    if (!reference && rest.starts_with('#')) {
      const bool hex = rest.size() > 1 && rest[1] == 'x';
      std::size_t i = hex ? 2 : 1;
      const std::size_t first = i;
      while (i < rest.size() && (hex ? std::isxdigit(static_cast<unsigned char>(rest[i]))
                                     : std::isdigit(static_cast<unsigned char>(rest[i])))) {
        ++i;
      }
      // Needs at least one digit and the closing semicolon: "&#x;" leaves `i` at `first`.
      reference = i > first && i < rest.size() && rest[i] == ';';
    }
    if (!reference) return true;
  }
  return false;
}

// Returns the first difference found, or an empty string when both agree. Meant for a file the
// source has read, since a refusal by the reference counts as a difference.
std::string CompareWithReference(const CMarkerSource& source, std::int32_t placemarkCount,
                                 const SImportReference& reference) {
  if (!reference.ok) return "tinyxml2 refuses what the streaming reader reads";
  const std::string tree = Outline(source.Tree(), "");
  const std::string expected = Outline(reference.tree, "");
  if (tree != expected) return "the tree\n" + tree + "differs from\n" + expected;
  // Must come before the loop, which indexes the reference's placemarks by the source's count.
  if (static_cast<std::size_t>(placemarkCount) != reference.placemarks.size()) {
    return std::to_string(placemarkCount) + " placemarks against " +
           std::to_string(reference.placemarks.size());
  }
  for (std::int32_t i = 0; i < placemarkCount; ++i) {
    const SPlacemarkMarkers markers = source.MarkersOf(i);
    const SPlacemarkMarkers& wanted = reference.placemarks[static_cast<std::size_t>(i)];
    std::string got, want;
    for (const auto& m : markers.markers) got += Bits(*m) + " ";
    for (const auto& m : wanted.markers) want += Bits(*m) + " ";
    if (got != want) return "placemark " + std::to_string(i) + ": " + got + "against " + want;
    if (markers.withoutAltitude != wanted.withoutAltitude) {
      return "placemark " + std::to_string(i) + ": other positions without an altitude";
    }
  }
  return {};
}
