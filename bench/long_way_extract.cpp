/*
 * Writes a small map extract holding a two-node hole line and one fairway whose closed outline has
 * as many node references as asked. Nodes go through a buffer that is handed to the writer block
 * by block, while their ids are kept for the fairway, which is added after them. Any standard
 * exception ends as a message and a false result.
 */
#include "long_way_extract.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <osmium/builder/attr.hpp>
#include <osmium/io/pbf_output.hpp>
#include <osmium/io/writer.hpp>
#include <osmium/io/xml_output.hpp>
#include <osmium/memory/buffer.hpp>
#include <vector>

namespace {

constexpr double kLatitude = 51.5;
constexpr double kLongitude = -1.25;
constexpr double kMetresPerDegree = 111320;
constexpr double kPi = 3.141592653589793;
// Blocks of this size go to the writer as they fill.
constexpr std::size_t kBlockBytes = 8 << 20;

osmium::Location At(double east, double north) {
  const double lat = kLatitude + north / kMetresPerDegree;
  // A degree of longitude shrinks with the cosine of latitude, to about 69.3 km here. Location
  // takes longitude first.
  const double lon = kLongitude + east / (kMetresPerDegree * std::cos(kLatitude * kPi / 180));
  return osmium::Location(lon, lat);
}

}  // namespace

bool WriteLongWayExtract(const std::string& path, std::size_t nodes) {
  using namespace osmium::builder::attr;
  try {
    osmium::io::Writer writer(osmium::io::File(path), osmium::io::overwrite::allow);
    osmium::memory::Buffer buffer(kBlockBytes, osmium::memory::Buffer::auto_grow::yes);
    const auto flush = [&] {
      writer(std::move(buffer));
      // The old buffer was moved from, so a new one must be in place before anything more is
      // added.
      buffer = osmium::memory::Buffer(kBlockBytes, osmium::memory::Buffer::auto_grow::yes);
    };
    // The hole line, 400 m from the tee north to the green.
    osmium::builder::add_node(buffer, _id(1), _version(1), _location(At(0, 0)));
    osmium::builder::add_node(buffer, _id(2), _version(1), _location(At(0, 400)));
    std::vector<osmium::object_id_type> refs;
    refs.reserve(nodes);
    // The closing reference repeats the first node: 1000 asked gives 999 ring nodes and 1000
    // references. Zero or one still gives one node, referenced twice.
    const std::size_t ring = nodes > 1 ? nodes - 1 : 1;
    for (std::size_t i = 0; i < ring; ++i) {
      // An oval about the hole line, its edge winding 20 m in and out a thousand times.
      const double a = 2 * kPi * static_cast<double>(i) / static_cast<double>(ring);
      // The factor swings from 0.8 to 1.2, so the half-width runs from 48 to 72 m and the
      // half-length from 144 to 216 m.
      const double wind = 1 + 0.2 * std::sin(1000 * a);
      // Node ids 1 and 2 belong to the hole line.
      const auto id = static_cast<osmium::object_id_type>(i + 3);
      osmium::builder::add_node(
          buffer, _id(id), _version(1),
          _location(At(60 * wind * std::cos(a), 200 + 180 * wind * std::sin(a))));
      refs.push_back(id);
      if (buffer.committed() >= kBlockBytes) flush();
    }
    refs.push_back(refs.front());
    osmium::builder::add_way(buffer, _id(1), _version(1), _nodes({1, 2}), _tag("golf", "hole"),
                             _tag("ref", "1"), _tag("par", "4"));
    // This one way carries every reference and may outgrow a block, which the buffer's automatic
    // growth allows.
    osmium::builder::add_way(buffer, _id(2), _version(1), _nodes(refs), _tag("golf", "fairway"));
    flush();
    // Closing explicitly lets a late write error reach the catch below; the writer's destructor
    // would swallow it.
    writer.close();
    return true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), e.what());
    return false;
  }
}
