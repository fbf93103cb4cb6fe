#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A node's place as the extract gives it: degrees north and east, and the metres of its `ele`
// tag (0 without one).
struct SOsmPoint {
  double latitude = 0;
  double longitude = 0;
  double altitude = 0;
};

enum class OsmObjectType { Node, Way, Relation };

// A tagged object of an extract with the geometry the drafting needs.
struct SOsmObject {
  OsmObjectType type = OsmObjectType::Node;
  std::int64_t id = 0;
  std::vector<std::pair<std::string, std::string>> tags;
  // A node: one ring holding its point. A way: one ring holding its nodes in way order, the
  // repeated closing node of a closed way left out. A multipolygon: one ring per outer ring.
  std::vector<std::vector<SOsmPoint>> rings;
  // A closed way, or a multipolygon (whose rings are all closed).
  bool closed = false;
  bool multipolygon = false;
  // Inner rings of a multipolygon: holes that a filled area cannot show.
  int innerRings = 0;
  // Why the object has no geometry although it should (a missing node, say); empty otherwise.
  std::string problem;

  const char* Tag(const char* key) const;
  // "node 12", "way 40", "relation 7".
  std::string Label() const;
};

struct SOsmExtract {
  std::vector<SOsmObject> objects;
  // `ele` tags that are no finite number of metres; those nodes keep altitude 0.
  int unreadableHeights = 0;
};

// The bounds an extract must stay within: the file, and what reading it may take in memory
// (compressed PBF blocks can unpack to far more than the file). An extract around a course is
// a few megabytes; these leave room for a whole city.
struct SOsmLimits {
  std::size_t maxFileBytes = std::size_t{256} << 20;
  std::size_t maxDataBytes = std::size_t{1} << 30;
};

// "512 MB", or "300 bytes" below a megabyte.
std::string SizeText(std::size_t bytes);

// Reads an OpenStreetMap extract, XML or PBF (told apart by their first bytes), and assembles
// its multipolygon relations into areas. Only tagged objects come out; untagged nodes and ways
// are geometry of others. Returns false with the reason in `error` when the data cannot be read.
bool ReadOsmExtract(const std::vector<std::uint8_t>& bytes, SOsmExtract& extract,
                    std::string& error, const SOsmLimits& limits = {});
