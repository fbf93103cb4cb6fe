#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "import/marker_source.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

// A GPS exchange file (GPX 1.0 or 1.1) read for import. The tree groups its waypoints, tracks
// and routes under "Waypoints", "Tracks" and "Routes" by name; a waypoint is one position, a
// route and each track segment a list of them (a track of several segments is a folder of
// "Segment 1", "Segment 2" and so on). The file is untrusted: the bounds are those of every
// XML import, and a point whose latitude, longitude or elevation is not a finite number on the
// globe makes no marker.
class CGpxSource : public CMarkerSource {
 public:
  static constexpr const char* kWaypoints = "Waypoints";
  static constexpr const char* kTracks = "Tracks";
  static constexpr const char* kRoutes = "Routes";

  CGpxSource();
  ~CGpxSource() override;

  SLoadResult LoadFile(const std::string& path);
  // The bytes of a file; the path only names the file item.
  SLoadResult LoadBytes(std::span<const std::uint8_t> bytes, const std::string& path);

  const SImportItem& Tree() const override { return tree; }
  // Elevations in metres; a point without one is listed for the altitude of the hole's
  // reference.
  SPlacemarkMarkers MarkersOf(std::int32_t placemark) const override;
  std::int32_t PlacemarkCount() const { return static_cast<std::int32_t>(placemarks.size()); }

 private:
  // A waypoint (no point name: the element is the point), a route or a track segment.
  struct SPointList {
    const tinyxml2::XMLElement* element;
    const char* pointName;
  };

  void BuildTree(const std::string& path);
  std::int32_t Add(const tinyxml2::XMLElement* element, const char* pointName);

  std::unique_ptr<tinyxml2::XMLDocument> document;
  std::vector<SPointList> placemarks;
  SImportItem tree;
};

// The GPS files: chosen in the folder remembered as "Gps", the dialog's place remembered as
// "GpsPosition".
const SImportFileKind& GpsFiles();
