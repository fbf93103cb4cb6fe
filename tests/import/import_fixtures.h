#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "formats/file_io.h"
#include "import/marker_source.h"

// A small survey: a folder of hole 1 features, hole folders named by number, placemarks without
// names, elements the tree walks through, and placemarks without usable positions.
extern const char* const kSurveyKml;

// The tree as indented lines: "F" a folder, "P" a placemark, the file item first.
std::string Outline(const SImportItem& item);

// A zip archive in memory with the entries in order, deflated.
std::vector<std::uint8_t> ZipArchive(
    const std::vector<std::pair<std::string, std::string>>& entries);

std::vector<std::uint8_t> Bytes(const std::string& text);

// How a file's bytes reach a source.
enum class Delivery : std::uint8_t {
  Copied,      // LoadBytes of the caller's bytes, which the source copies
  HandedOver,  // LoadBytes of bytes the source keeps
  FromDisk,    // LoadFile of the bytes written to a file
};
inline constexpr std::array kDeliveries = {Delivery::Copied, Delivery::HandedOver,
                                           Delivery::FromDisk};
// Writes the bytes as the file.
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Loads the bytes into the source the given way; `path` names the file item, and is the file
// written for a load from disk.
template <typename Source>
SLoadResult LoadDelivered(Source& source, const std::vector<std::uint8_t>& bytes,
                          const std::string& path, Delivery delivery) {
  switch (delivery) {
    case Delivery::Copied:
      return source.LoadBytes(bytes, path);
    case Delivery::HandedOver:
      return source.LoadBytes(FileBytes(bytes.begin(), bytes.end()), path);
    case Delivery::FromDisk:
      WriteFile(path, bytes);
      return source.LoadFile(path);
  }
  return {false, "no such delivery"};
}

// Longitude and latitude in degrees, altitude in metres.
using SDegrees = std::array<double, 3>;
std::vector<SDegrees> Positions(const SPlacemarkMarkers& placemark);
// Each position within a billionth of a degree and of a metre.
void ExpectNear(const std::vector<SDegrees>& actual, const std::vector<SDegrees>& expected);

// The item under the path of names, below the file item; none when there is no such item.
const SImportItem* ItemAt(const CMarkerSource& source, const std::vector<std::string>& path);
// An item by its path of names, and the shape it should name.
struct SExpectedGeometry {
  std::vector<std::string> path;
  ImportGeometry geometry;
};
// Each item is there and names its shape.
void ExpectGeometries(const CMarkerSource& source, const std::vector<SExpectedGeometry>& cases);
// The placemark shown under the path of names, below the file item; -1 when there is none.
std::int32_t PlacemarkAt(const CMarkerSource& source, const std::vector<std::string>& path);
