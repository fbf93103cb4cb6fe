/*
 * Prints a course as GeoJSON text into one string and hands it to the sink in pieces, so that a
 * large course need not be held as one text. The walker calls back with one feature at a time; the
 * callback puts together its properties, made by the nlohmann library, and its geometry, written
 * by hand with fixed decimals. The brackets and commas between them are plain text here, so a
 * helper has to leave a complete JSON value behind. Once the sink refuses a piece, the walk runs
 * on without adding features and the result is false.
 */
#include "interchange/geojson_exporter.h"

#include <nlohmann/json.hpp>

#include "interchange/course_features.h"
#include "interchange/number_text.h"
#include "model/course.h"

namespace {

constexpr int kDegreeDecimals = 9;
constexpr int kAltitudeDecimals = 3;

std::string JsonText(const std::string& text) {
  // The result brings its own quotes. The replace handler puts U+FFFD in place of invalid bytes,
  // where the library's default would throw.
  return nlohmann::json(TextAsUtf8(text))
      .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Joined lines tell whether they are closed; nothing else does.
bool HasClosedProperty(const SCourseFeature& feature) {
  return feature.geometry == FeatureGeometry::LineString &&
         feature.displayMode == DisplayMode::Joined;
}

struct SPropertiesKey {
  const CHole* hole = nullptr;
  int holeNumber = 0;
  MarkerType markerType = MarkerType::None;
  std::optional<DisplayMode> displayMode;
  bool hasClosed = false;
  // Two joined lines of one hole and type can differ in this alone, and then need separate
  // properties.
  bool closed = false;
  friend bool operator==(const SPropertiesKey&, const SPropertiesKey&) = default;
};

SPropertiesKey KeyOf(const SCourseFeature& feature) {
  return {feature.hole,        feature.holeNumber,         feature.markerType,
          feature.displayMode, HasClosedProperty(feature), feature.closed};
}

std::string Properties(const SCourseFeature& feature) {
  nlohmann::ordered_json properties;
  properties["hole"] = feature.holeNumber;
  properties["holeName"] = TextAsUtf8(feature.hole->name);
  properties["markerType"] = MarkerTypeName(feature.markerType);
  properties["displayMode"] = DisplayModeName(feature.displayMode);
  if (HasClosedProperty(feature)) {
    properties["closed"] = feature.closed;
  }
  return properties.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AppendPosition(std::string& out, const SMapPosition& p) {
  // Longitude 8.5, latitude 47.25 and altitude 410 give [8.500000000,47.250000000,410.000].
  out += '[';
  AppendFixed(out, p.longitude, kDegreeDecimals);
  out += ',';
  AppendFixed(out, p.latitude, kDegreeDecimals);
  out += ',';
  AppendFixed(out, p.altitude, kAltitudeDecimals);
  out += ']';
}

template <typename Iterator>
void AppendPositions(std::string& out, Iterator begin, Iterator end) {
  out += '[';
  for (Iterator it = begin; it != end; ++it) {
    if (it != begin) out += ',';
    AppendPosition(out, *it);
  }
  out += ']';
}

void AppendGeometry(std::string& out, const SCourseFeature& feature) {
  const auto& positions = feature.positions;
  switch (feature.geometry) {
    case FeatureGeometry::Point:
      out += R"({"type":"Point","coordinates":)";
      AppendPosition(out, positions.front());
      break;
    case FeatureGeometry::MultiPoint:
      out += R"({"type":"MultiPoint","coordinates":)";
      AppendPositions(out, positions.begin(), positions.end());
      break;
    case FeatureGeometry::LineString:
      out += R"({"type":"LineString","coordinates":)";
      AppendPositions(out, positions.begin(), positions.end());
      break;
    case FeatureGeometry::Polygon:
      // Outer rings follow the right-hand rule: the area lies to their left.
      out += R"({"type":"Polygon","coordinates":[)";
      if (IsClockwise(positions)) {
        // The ring ends with its first position, so it stays closed when reversed: A B C A becomes
        // A C B A.
        AppendPositions(out, positions.rbegin(), positions.rend());
      } else {
        AppendPositions(out, positions.begin(), positions.end());
      }
      out += ']';
      break;
  }
  out += '}';
}

}  // namespace

bool CGeoJsonExporter::Write(const CCourse& course, const ByteSink& put) {
  errors.clear();
  warnings.clear();
  // The text goes on in pieces; a piece is handed on once it has grown past its size.
  std::string out;
  // A piece passes kPieceSize by no more than its last feature, so this room usually spares a
  // reallocation.
  out.reserve(2 * kPieceSize);
  bool refused = false;
  const auto handOn = [&] {
    // The short circuit keeps the sink from being called again after a refusal; the text is
    // dropped either way.
    refused = refused || !put(out.data(), out.size());
    out.clear();
  };
  out += R"({"type":"FeatureCollection","name":)";
  out += JsonText(course.name);
  out += ",\"features\":[";
  bool first = true;
  // Consecutive features of one hole, type and mode share their properties: made once for them.
  std::string properties;
  SPropertiesKey lastKey;
  CCourseFeatureWalker walker;
  walker.Walk(course, [&](const SCourseFeature& feature) {
    if (refused) return;
    const SPropertiesKey key = KeyOf(feature);
    // The text is empty only before the first feature, while lastKey does not yet describe one.
    if (properties.empty() || !(key == lastKey)) {
      properties = Properties(feature);
      lastKey = key;
    }
    out += first ? "\n" : ",\n";
    first = false;
    out += R"({"type":"Feature","properties":)";
    out += properties;
    out += R"(,"geometry":)";
    AppendGeometry(out, feature);
    out += '}';
    if (out.size() >= kPieceSize) handOn();
  });
  out += "\n]}\n";
  // Hands on the rest, however short; for a course without features this is the whole text.
  handOn();
  warnings = walker.Warnings();
  return !refused;
}
