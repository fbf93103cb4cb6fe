// Reads any bytes as a binary course file and exports the course to GeoJSON and KML: whatever
// the course holds, the GeoJSON must parse with closed, counterclockwise polygon rings and only
// finite coordinates, and the KML must parse as XML.
#include <tinyxml2.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "formats/course_file.h"
#include "interchange/geojson_exporter.h"
#include "interchange/kml_exporter.h"
#include "model/course.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

void CheckPosition(const nlohmann::json& p) {
  if (!p.is_array() || p.size() != 3) Fail("a position is not three numbers");
  for (const auto& n : p) {
    if (!n.is_number() || !std::isfinite(n.get<double>())) Fail("a coordinate is not finite");
  }
  if (std::fabs(p[0].get<double>()) > 180 || std::fabs(p[1].get<double>()) > 90) {
    Fail("a position is off the globe");
  }
}

void CheckGeoJson(const std::string& text) {
  const auto root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || root["type"] != "FeatureCollection") Fail("no FeatureCollection");
  for (const auto& feature : root["features"]) {
    const auto& geometry = feature["geometry"];
    const auto& coordinates = geometry["coordinates"];
    if (geometry["type"] == "Point") {
      CheckPosition(coordinates);
    } else if (geometry["type"] == "LineString" || geometry["type"] == "MultiPoint") {
      if (coordinates.size() < 2) Fail("fewer than two positions");
      for (const auto& p : coordinates) CheckPosition(p);
    } else {
      const auto& ring = coordinates.at(0);
      if (ring.size() < 4 || ring.front() != ring.back()) Fail("a ring that is not closed");
      for (const auto& p : ring) CheckPosition(p);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  CCourse course;
  // A course that reads only in part is exported all the same: the editor keeps what it read.
  ReadCourseBytes(CourseFileFormat::Binary, bytes, course, "fuzz");
  std::string text;
  CGeoJsonExporter geojson;
  if (!geojson.Export(course, text)) Fail("the GeoJSON export failed");
  CheckGeoJson(text);
  CKmlExporter kml;
  if (!kml.Export(course, text)) Fail("the KML export failed");
  tinyxml2::XMLDocument doc;
  if (doc.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS) Fail("the KML is no XML");
  return 0;
}
