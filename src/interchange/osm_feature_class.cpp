/*
 * Sorts one map object into a role, a marker type and a "key=value" kind, looking at golf tags
 * first, then the course boundary, then natural features. ClassifyGolf checks that a known golf
 * value has the geometry it needs, and answers Unknown only when the value is not one it lists,
 * which sends ClassifyOsmObject on to the other tags. Whatever no step claims is counted under its
 * most telling tag, and objects with nothing but descriptive tags are no feature at all. The
 * functions keep no state, so the result depends on the object alone.
 */
#include "interchange/osm_feature_class.h"

#include <array>
#include <cstring>
#include <string_view>

#include "interchange/osm_extract.h"
#include "model/marker_type.h"

namespace {

// Keys that only describe a feature drawn by other tags.
constexpr std::array<std::string_view, 31> kAttributeKeys = {
    "name",      "alt_name",   "old_name", "short_name", "official_name", "loc_name",
    "ref",       "ele",        "par",      "handicap",   "note",          "description",
    "source",    "created_by", "fixme",    "FIXME",      "area",          "layer",
    "surface",   "operator",   "website",  "url",        "phone",         "email",
    "wikidata",  "wikipedia",  "access",   "check_date", "opening_hours", "image",
    "start_date"};

// Key prefixes of the same sort: "name:en", "addr:street", "source:geometry".
constexpr std::array<std::string_view, 7> kAttributePrefixes = {
    "name:", "addr:", "source:", "note:", "contact:", "check_date:", "survey:"};

bool IsAttributeKey(std::string_view key, OsmObjectType type) {
  for (const auto k : kAttributeKeys) {
    if (key == k) return true;
  }
  for (const auto prefix : kAttributePrefixes) {
    // A key shorter than the prefix cannot match, since substr stops at its end: "name:en" matches
    // "name:", while plain "name" is caught by the list above.
    if (key.substr(0, prefix.size()) == prefix) return true;
  }
  // On a relation the "type" tag says what the relation is, so there it counts as a feature tag.
  return key == "type" && type != OsmObjectType::Relation;
}

struct SGolfArea {
  const char* value;
  MarkerType markerType;
};

constexpr std::array<SGolfArea, 6> kGolfAreas = {{{"green", MarkerType::Grn},
                                                  {"fairway", MarkerType::Fway},
                                                  {"bunker", MarkerType::Sand},
                                                  {"water_hazard", MarkerType::Wat},
                                                  {"lateral_water_hazard", MarkerType::Wat},
                                                  {"tee", MarkerType::Tee}}};

// A node is refused even if its closed flag were set; ways and relations rely on that flag.
bool IsArea(const SOsmObject& object) {
  return object.type != OsmObjectType::Node && object.closed;
}

bool IsWay(const SOsmObject& object) {
  return object.type == OsmObjectType::Way;
}
bool IsNode(const SOsmObject& object) {
  return object.type == OsmObjectType::Node;
}

SOsmFeatureClass Make(OsmFeatureRole role, MarkerType type, std::string kind) {
  return {role, type, std::move(kind), {}};
}

// Carries no marker type, but keeps the kind and the reason so that the object can be reported.
SOsmFeatureClass Unusable(std::string kind, std::string reason) {
  return {OsmFeatureRole::Unusable, MarkerType::None, std::move(kind), std::move(reason)};
}

// A known kind needs its geometry: an area a closed way or a multipolygon, and so on.
SOsmFeatureClass ClassifyGolf(const SOsmObject& object, const std::string& value) {
  const std::string kind = "golf=" + value;
  if (value == "hole") {
    if (!IsWay(object)) return Unusable(kind, "a hole is drawn as a way");
    return Make(OsmFeatureRole::Hole, MarkerType::Ref, kind);
  }
  if (value == "pin") {
    if (!IsNode(object)) return Unusable(kind, "a pin is a node");
    return Make(OsmFeatureRole::Pin, MarkerType::Tgt, kind);
  }
  if (value == "out_of_bounds") {
    // Ways and relations both pass, open or closed, because the result is a line and not a filled
    // area.
    if (IsNode(object)) return Unusable(kind, "out of bounds is drawn as a line");
    return Make(OsmFeatureRole::Line, MarkerType::OOB, kind);
  }
  for (const SGolfArea& area : kGolfAreas) {
    if (value != area.value) continue;
    // Has to come before the area test, which refuses every node: a tee node becomes a point, a
    // closed tee way an area, and an open tee way is unusable.
    if (area.markerType == MarkerType::Tee && IsNode(object))
      return Make(OsmFeatureRole::Point, MarkerType::Tee, kind);
    if (!IsArea(object)) return Unusable(kind, "not a closed area");
    return Make(OsmFeatureRole::Area, area.markerType, kind);
  }
  // Tells ClassifyOsmObject that the golf tag settled nothing.
  return Make(OsmFeatureRole::Unknown, MarkerType::None, kind);
}

// The order of the object's tags decides: with "name", "highway", "surface" the result is the
// highway tag. Empty when every tag is descriptive or there are none.
std::string FirstFeatureTag(const SOsmObject& object) {
  for (const auto& [key, value] : object.tags) {
    if (!IsAttributeKey(key, object.type)) return key + "=" + value;
  }
  return {};
}

}  // namespace

SOsmFeatureClass ClassifyOsmObject(const SOsmObject& object) {
  if (const char* golf = object.Tag("golf")) {
    SOsmFeatureClass result = ClassifyGolf(object, golf);
    // An unusable golf feature ends the search here too, so an open way tagged golf=green is
    // reported and not tried as something else.
    if (result.role != OsmFeatureRole::Unknown) return result;
  }
  if (const char* leisure = object.Tag("leisure");
      leisure && !std::strcmp(leisure, "golf_course")) {
    if (!IsArea(object)) {
      // A course drawn as a single point only names the place.
      if (IsNode(object))
        return Make(OsmFeatureRole::Unknown, MarkerType::None, "leisure=golf_course");
      return Unusable("leisure=golf_course", "not a closed area");
    }
    return Make(OsmFeatureRole::CourseBoundary, MarkerType::OOB, "leisure=golf_course");
  }
  if (const char* natural = object.Tag("natural")) {
    const std::string kind = std::string("natural=") + natural;
    // Water without a closed area is not refused; it drops through to the end and is counted as
    // unknown.
    if (!std::strcmp(natural, "water") && IsArea(object)) {
      return Make(OsmFeatureRole::NaturalWater, MarkerType::Wat, kind);
    }
    if (!std::strcmp(natural, "tree")) {
      if (!IsNode(object)) return Unusable(kind, "a tree is a node");
      return Make(OsmFeatureRole::Point, MarkerType::Tree, kind);
    }
    if (!std::strcmp(natural, "tree_row")) {
      if (!IsWay(object)) return Unusable(kind, "a tree row is drawn as a way");
      return Make(OsmFeatureRole::Line, MarkerType::Tree, kind);
    }
  }
  std::string kind;
  // Reached with a golf tag only when its value is unknown and no other tag decided. The golf
  // value then names the kind, ahead of other tags that may stand before it.
  if (const char* golf = object.Tag("golf")) {
    kind = std::string("golf=") + golf;
  } else if (object.type == OsmObjectType::Relation && object.Tag("type") && !object.multipolygon) {
    // A relation that is no multipolygon is counted by its type, such as "type=route", whatever
    // other tags it has.
    kind = std::string("type=") + object.Tag("type");
  } else {
    kind = FirstFeatureTag(object);
  }
  if (kind.empty()) return Make(OsmFeatureRole::NotAFeature, MarkerType::None, {});
  return Make(OsmFeatureRole::Unknown, MarkerType::None, kind);
}
