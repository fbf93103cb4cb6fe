#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "formats/file_io.h"
#include "import/marker_source.h"

// A GPS exchange file (GPX 1.0 or 1.1) read for import. The tree groups its waypoints, tracks
// and routes under "Waypoints", "Tracks" and "Routes" by name; a waypoint is one position, a
// route and each track segment a list of them (a track of several segments is a folder of
// "Segment 1", "Segment 2" and so on). The text is read once, in place, as it streams by, and
// kept for the positions of the placemark chosen. The file is untrusted: the bounds are those of
// every XML import, and a point whose latitude, longitude or elevation is not a finite number on
// the globe makes no marker.
class CGpxSource : public CMarkerSource {
 public:
  static constexpr const char* kWaypoints = "Waypoints";
  static constexpr const char* kTracks = "Tracks";
  static constexpr const char* kRoutes = "Routes";

  SLoadResult LoadFile(const std::string& path);
  // The bytes of a file; the path only names the file item.
  SLoadResult LoadBytes(std::span<const std::uint8_t> bytes, const std::string& path);
  // The same, keeping the bytes handed over instead of a copy.
  SLoadResult LoadBytes(FileBytes&& bytes, const std::string& path);

  const SImportItem& Tree() const override { return tree; }
  // Elevations in metres; a point without one is listed for the altitude of the hole's
  // reference.
  SPlacemarkMarkers MarkersOf(std::int32_t placemark) const override;
  std::int32_t PlacemarkCount() const { return static_cast<std::int32_t>(placemarks.size()); }

 private:
  // What a placemark's positions are.
  enum class PointList : std::uint8_t {
    Waypoint,  // the element is the point
    Route,     // its rtept children
    Track,     // a track segment's trkpt children
  };
  // Where a placemark's element lies in the text, from its '<' to after its end tag.
  struct SPointList {
    std::uint32_t begin;
    std::uint32_t end;
    PointList points;
  };

  // Reads the kept text into the tree under the file item; on a failure only the file item
  // stays and the text goes.
  SLoadResult Read(const std::string& path, SLoadResult result);
  std::int32_t Add(const SPointList& list);

  FileBytes text;
  std::vector<SPointList> placemarks;
  SImportItem tree;
};

// The marker of a GPX point from its texts as read (the lat and lon attributes decoded, the
// text of its ele element; null when missing), added to the placemark's when they make one:
// decimals on the globe, and an elevation that is a number when one is given.
void AddGpxPoint(const char* latitude, const char* longitude, const char* elevation,
                 SPlacemarkMarkers& placemark);

// The GPS files: chosen in the folder remembered as "Gps", the dialog's place remembered as
// "GpsPosition".
const SImportFileKind& GpsFiles();
