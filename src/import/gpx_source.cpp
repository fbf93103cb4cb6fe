#include "import/gpx_source.h"

#include <tinyxml2.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "app/settings_catalogue.h"
#include "import/xml_import_file.h"
#include "model/marker.h"

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

namespace {

constexpr const char* kRoutePoint = "rtept";
constexpr const char* kTrackPoint = "trkpt";

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A decimal as GPX writes them: blanks around, an optional sign, digits with an optional point
// and exponent. Nothing for any other text, or for a number that is not finite.
std::optional<double> ReadDecimal(const char* text) {
  if (!text) return std::nullopt;
  std::string_view field(text);
  while (!field.empty() && IsBlank(field.front())) field.remove_prefix(1);
  while (!field.empty() && IsBlank(field.back())) field.remove_suffix(1);
  if (field.size() >= 2 && field[0] == '+' && field[1] != '-') field.remove_prefix(1);
  double value = 0;
  const char* end = field.data() + field.size();
  const auto [stop, error] = std::from_chars(field.data(), end, value);
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string ItemName(const XMLElement& element) {
  return ImportItemName(LookUpText(element, "name"));
}

}  // namespace

CGpxSource::CGpxSource() = default;
CGpxSource::~CGpxSource() = default;

SLoadResult CGpxSource::LoadFile(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  SLoadResult result = ReadBoundedFile(path, kMaxImportFileBytes, bytes);
  if (result.ok) return LoadBytes(bytes, path);
  document.reset();
  BuildTree(path);
  return result;
}

SLoadResult CGpxSource::LoadBytes(std::span<const std::uint8_t> bytes, const std::string& path) {
  SLoadResult result;
  if (bytes.size() > kMaxImportFileBytes) {
    document.reset();
    result = {false,
              "the document is larger than " + std::to_string(kMaxImportFileBytes) + " bytes"};
  } else {
    result = ParseImportXml(reinterpret_cast<const char*>(bytes.data()), bytes.size(), document);
  }
  if (result.ok) {
    const XMLElement* root = document->RootElement();
    if (!root || std::string_view(root->Value()) != "gpx") {
      document.reset();
      result = {false, "not a GPX file: the root element is not <gpx>"};
    }
  }
  BuildTree(path);
  return result;
}

std::int32_t CGpxSource::Add(const XMLElement* element, const char* pointName) {
  placemarks.push_back({element, pointName});
  return PlacemarkCount() - 1;
}

void CGpxSource::BuildTree(const std::string& path) {
  placemarks.clear();
  tree = SImportItem{path, ImportItemKind::File, -1, {}};
  if (!document) return;
  SImportItem waypoints{kWaypoints, ImportItemKind::Folder, -1, {}};
  SImportItem tracks{kTracks, ImportItemKind::Folder, -1, {}};
  SImportItem routes{kRoutes, ImportItemKind::Folder, -1, {}};
  // Waypoints, routes and tracks are children of the root; nothing deeper is walked.
  for (const XMLElement* element = document->RootElement()->FirstChildElement(); element;
       element = element->NextSiblingElement()) {
    const std::string_view name = element->Value();
    if (name == "wpt") {
      waypoints.children.push_back({ItemName(*element),
                                    ImportItemKind::Placemark,
                                    Add(element, nullptr),
                                    {},
                                    ImportGeometry::Point});
    } else if (name == "rte") {
      routes.children.push_back({ItemName(*element),
                                 ImportItemKind::Placemark,
                                 Add(element, kRoutePoint),
                                 {},
                                 ImportGeometry::Line});
    } else if (name == "trk") {
      std::vector<const XMLElement*> segments;
      for (const XMLElement* segment = element->FirstChildElement("trkseg"); segment;
           segment = segment->NextSiblingElement("trkseg")) {
        segments.push_back(segment);
      }
      // Most tracks are one segment: the track itself is what the user picks.
      if (segments.size() == 1) {
        tracks.children.push_back({ItemName(*element),
                                   ImportItemKind::Placemark,
                                   Add(segments.front(), kTrackPoint),
                                   {},
                                   ImportGeometry::Line});
        continue;
      }
      SImportItem track{ItemName(*element), ImportItemKind::Folder, -1, {}};
      for (std::size_t i = 0; i < segments.size(); ++i) {
        track.children.push_back({"Segment " + std::to_string(i + 1),
                                  ImportItemKind::Placemark,
                                  Add(segments[i], kTrackPoint),
                                  {},
                                  ImportGeometry::Line});
      }
      tracks.children.push_back(std::move(track));
    }
  }
  // The groups keep this order; what they hold is sorted by name.
  for (SImportItem* group : {&waypoints, &tracks, &routes}) {
    if (group->children.empty()) continue;
    SortImportTree(*group);
    tree.children.push_back(std::move(*group));
  }
}

SPlacemarkMarkers CGpxSource::MarkersOf(std::int32_t placemark) const {
  SPlacemarkMarkers result;
  if (placemark < 0 || placemark >= PlacemarkCount()) return result;
  const auto read = [&result](const XMLElement& point) {
    const std::optional<double> latitude = ReadDecimal(point.Attribute("lat"));
    const std::optional<double> longitude = ReadDecimal(point.Attribute("lon"));
    if (!latitude || !longitude || std::abs(*latitude) > 90 || std::abs(*longitude) > 180) return;
    std::optional<double> elevation;
    const XMLElement* ele = point.FirstChildElement("ele");
    const char* eleText = ele ? ele->GetText() : nullptr;
    if (eleText && *eleText) {
      elevation = ReadDecimal(eleText);
      if (!elevation) return;
    }
    auto marker = std::make_unique<CMarker>();
    marker->SetLatitude(*latitude * kDegreesToRadiansText);
    marker->SetLongitude(*longitude * kDegreesToRadiansText);
    marker->SetAltitude(elevation.value_or(0));
    if (!elevation) result.withoutAltitude.push_back(result.markers.size());
    result.markers.push_back(std::move(marker));
  };
  const SPointList& list = placemarks[static_cast<std::size_t>(placemark)];
  if (!list.pointName) {
    read(*list.element);
  } else {
    for (const XMLElement* point = list.element->FirstChildElement(list.pointName); point;
         point = point->NextSiblingElement(list.pointName)) {
      read(*point);
    }
  }
  return result;
}

namespace {

std::unique_ptr<CMarkerSource> LoadGpsFile(const std::string& path, SLoadResult& result) {
  auto source = std::make_unique<CGpxSource>();
  result = source->LoadFile(path);
  return source;
}

}  // namespace

const SImportFileKind& GpsFiles() {
  static const SImportFileKind kind{
      "GPS import",
      settings::kGps,
      "gpx",
      "*.gpx",
      "GPS exchange files (*.gpx)|*.gpx|All Files (*.*)|*.*||",
      settings::kGpsPosition,
      "Failed to load the GPS file",
      &LoadGpsFile,
  };
  return kind;
}
