#include "cli/course_json.h"

#include "model/course.h"

namespace {

nlohmann::json Triple(double a, double b, double c) { return nlohmann::json::array({a, b, c}); }

nlohmann::json OffsetToJson(const COffsetHistory& offset) {
  return Triple(offset.latitude, offset.longitude, offset.altitude);
}

nlohmann::json HoleToJson(const CHole& hole) {
  nlohmann::json types = nlohmann::json::array();
  for (const auto& list : hole.typeLists) {
    nlohmann::json sets = nlohmann::json::array();
    for (const auto& set : list.sets) {
      nlohmann::json markers = nlohmann::json::array();
      for (const auto& m : set->markers) markers.push_back(Triple(m->latitude, m->longitude, m->altitude));
      sets.push_back({{"mode", set->displayMode}, {"closed", set->closed}, {"markers", markers}});
    }
    types.push_back(sets);
  }
  return {{"name", hole.name},
          {"comment", hole.comment},
          {"targetSet", hole.targetSet},
          {"offset", OffsetToJson(hole.offset)},
          {"types", types}};
}

}  // namespace

nlohmann::json CourseToJson(const CCourse& course) {
  nlohmann::json holes = nlohmann::json::array();
  for (const auto& h : course.holes) holes.push_back(HoleToJson(*h));
  return {{"version", course.version},
          {"name", course.name},
          {"comment", course.comment},
          {"modificationTime", course.modificationTime},
          {"offset", OffsetToJson(course.offset)},
          {"holes", holes}};
}
