/*
 * Holds two lists, recent sources and the layers of each course, and mirrors them in one JSON
 * file. Remember and AddRecent reload the file, put the new entry at the front, cut the list to
 * its capacity and write the whole file back; Recall reloads and only looks up. Reading is
 * forgiving: a wrong field falls back to its default, and an entry without a location or path is
 * skipped alone. The front of each list is the newest, so cutting the tail drops the oldest.
 */
#include "layers/course_imagery_memory.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <system_error>

#include "formats/file_io.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kFormatVersion = 1;
// Far more than any real list; a file larger is not ours.
constexpr std::uintmax_t kLargestFile = 16u << 20;

// Store adds a layer's own fields to this same flat object, which is why LayerOf can hand its
// whole object to SourceOf.
json SourceJson(const SImagerySource& source) {
  return {{"location", source.location},
          {"name", source.name},
          {"attribution", source.attribution},
          {"maxZoom", source.maxZoom}};
}

// A missing key and a value of another type both give an empty string, so callers need only one
// test.
std::string Text(const json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A source with its location, or nothing.
std::optional<SImagerySource> SourceOf(const json& object) {
  if (!object.is_object()) return std::nullopt;
  SImagerySource source{.location = Text(object, "location"),
                        .name = Text(object, "name"),
                        .attribution = Text(object, "attribution")};
  if (source.location.empty()) return std::nullopt;
  const auto zoom = object.find("maxZoom");
  if (zoom != object.end() && zoom->is_number_integer()) {
    // A zoom outside the range is pulled to its edge: 35 becomes 30 and -2 becomes 0. Without a
    // whole number the default of SImagerySource stays.
    source.maxZoom = std::clamp(zoom->get<int>(), 0, 30);
  }
  return source;
}

// Only the source is required. A missing or mistyped visibility or opacity leaves the default, and
// an opacity of 250 is read as 100.
std::optional<SLayerSettings> LayerOf(const json& object) {
  const auto source = SourceOf(object);
  if (!source) return std::nullopt;
  SLayerSettings layer{.source = *source};
  const auto visible = object.find("visible");
  if (visible != object.end() && visible->is_boolean()) layer.visible = visible->get<bool>();
  const auto opacity = object.find("opacity");
  if (opacity != object.end() && opacity->is_number_integer()) {
    layer.opacityPercent = std::clamp(opacity->get<int>(), 0, 100);
  }
  return layer;
}

}  // namespace

fs::path DefaultImageryMemoryFile() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative path is ignored, as the file would otherwise depend on the folder the editor was
  // started in.
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "holmark" / "imagery.json";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : "/tmp") / ".local" / "share" / "holmark" / "imagery.json";
}

CCourseImageryMemory::CCourseImageryMemory(fs::path file) : file(std::move(file)) {
  // Loading here lets Recent answer before the first change.
  Load();
}

void CCourseImageryMemory::Load() {
  // Both lists are emptied first, so each early return below leaves an empty memory and not a
  // stale one.
  recent.clear();
  courses.clear();
  std::error_code error;
  // With an error code a missing file is reported and not thrown, and the size is known before
  // anything is read.
  const std::uintmax_t size = fs::file_size(file, error);
  std::vector<std::uint8_t> bytes;
  if (error || size > kLargestFile || !ReadFileBytes(file, bytes)) return;
  // With exceptions off, broken JSON gives a discarded value, which is not an object and so fails
  // the next test.
  const json root = json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (!root.is_object()) return;
  if (const auto list = root.find("recent"); list != root.end() && list->is_array()) {
    for (const json& item : *list) {
      if (const auto source = SourceOf(item); source && recent.size() < kRecentCapacity) {
        recent.push_back(*source);
      }
    }
  }
  if (const auto list = root.find("courses"); list != root.end() && list->is_array()) {
    for (const json& item : *list) {
      if (!item.is_object() || Text(item, "path").empty()) continue;
      SCourseEntry entry{.path = Text(item, "path"), .layers = {}};
      if (const auto layers = item.find("layers"); layers != item.end() && layers->is_array()) {
        for (const json& layer : *layers) {
          // An unreadable layer is left out while the others keep their order, top one first.
          if (const auto settings = LayerOf(layer)) entry.layers.push_back(*settings);
        }
      }
      // The file lists the newest course first, so the ones past the capacity are the oldest.
      if (courses.size() < kCourseCapacity) courses.push_back(std::move(entry));
    }
  }
}

void CCourseImageryMemory::Store() const {
  json root = {{"version", kFormatVersion}, {"recent", json::array()}, {"courses", json::array()}};
  for (const SImagerySource& source : recent) root["recent"].push_back(SourceJson(source));
  for (const SCourseEntry& course : courses) {
    json layers = json::array();
    for (const SLayerSettings& layer : course.layers) {
      json item = SourceJson(layer.source);
      item["visible"] = layer.visible;
      item["opacity"] = layer.opacityPercent;
      layers.push_back(std::move(item));
    }
    root["courses"].push_back({{"path", course.path}, {"layers", std::move(layers)}});
  }
  const std::string text = root.dump(1);
  std::error_code ignored;
  // A folder that cannot be made needs no handling of its own, since the write below then fails as
  // well.
  fs::create_directories(file.parent_path(), ignored);
  // Memory that cannot be written is lost for this course only; the editor goes on.
  WriteFileSafely(file, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// An empty list means the course is known and has no layers; no value means it was never
// remembered.
std::optional<std::vector<SLayerSettings>> CCourseImageryMemory::Recall(
    const std::string& coursePath) {
  Load();
  const auto it = std::find_if(courses.begin(), courses.end(),
                               [&](const SCourseEntry& c) { return c.path == coursePath; });
  if (it == courses.end()) return std::nullopt;
  return it->layers;
}

void CCourseImageryMemory::Remember(const std::string& coursePath,
                                    const std::vector<SLayerSettings>& layers) {
  // A course without a file has no key to be kept under.
  if (coursePath.empty()) return;
  Load();
  // When the layers equal those kept, the return below writes nothing and leaves the course at its
  // place in the order.
  const auto known = std::find_if(courses.begin(), courses.end(),
                                  [&](const SCourseEntry& c) { return c.path == coursePath; });
  // Nothing new to keep: the same layers, or none for a course that never had any.
  if (known == courses.end() ? layers.empty() : known->layers == layers) return;
  std::erase_if(courses, [&](const SCourseEntry& c) { return c.path == coursePath; });
  courses.insert(courses.begin(), SCourseEntry{.path = coursePath, .layers = layers});
  // With 200 courses kept, a new one makes 201 and the last is dropped; a known course was erased
  // first, so the count stays.
  if (courses.size() > kCourseCapacity) courses.resize(kCourseCapacity);
  Store();
}

void CCourseImageryMemory::AddRecent(const SImagerySource& source) {
  if (source.location.empty()) return;
  Load();
  // The source may be one of the entries themselves, which the erase below moves.
  const SImagerySource added = source;
  // The location alone identifies a source, so adding it again with another name replaces the old
  // entry.
  std::erase_if(recent, [&](const SImagerySource& s) { return s.location == added.location; });
  recent.insert(recent.begin(), added);
  if (recent.size() > kRecentCapacity) recent.resize(kRecentCapacity);
  Store();
}
