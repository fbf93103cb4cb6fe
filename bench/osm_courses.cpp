/*
 * Builds an XML extract in memory, course by course, and can turn such text into PBF bytes. Nodes,
 * ways and relations are generated interleaved, since a way needs the ids of nodes made just
 * before it, but they collect in three separate strings that are joined at the end. The PBF path
 * parses the XML with libosmium, writes a temporary file, then reads that file back and removes
 * it. No random source is used, so the same course count gives the same XML.
 */
#include "osm_courses.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <osmium/io/pbf_output.hpp>
#include <osmium/io/reader.hpp>
#include <osmium/io/writer.hpp>
#include <osmium/io/xml_input.hpp>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;
// Metres in a degree of latitude; a degree of longitude is this long only at the equator, hence
// the cosine in Node.
constexpr double kMetresPerDegree = 111320;

// Collects the elements of the whole extract. One instance must serve all courses, because its
// counters keep the ids unique across them.
class CExtract {
 public:
  // Keeps a reference to the caller's string, which must outlive this object; nothing is added to
  // it before Finish.
  explicit CExtract(std::string& out) : out(out) {}

  // A node so many metres east and north of the origin; returns its id.
  long long Node(double east, double north, double ele = NAN, const char* tags = "") {
    const long long id = ++lastNode;
    const double lat = originLat + north / kMetresPerDegree;
    const double lon = originLon + east / (kMetresPerDegree * std::cos(originLat * kPi / 180));
    char line[256];
    // Seven decimals of a degree are about a centimetre. Fifty consecutive ids share a changeset:
    // nodes 50 to 99 get 100001.
    std::snprintf(line, sizeof line,
                  "  <node id=\"%lld\" version=\"3\" timestamp=\"2021-06-01T12:00:00Z\" "
                  "changeset=\"%lld\" lat=\"%.7f\" lon=\"%.7f\"",
                  id, 100000 + id / 50, lat, lon);
    nodes += line;
    // NAN stands for no height; a node with neither height nor tags is written as a self-closing
    // element.
    if (std::isnan(ele) && !*tags) {
      nodes += "/>\n";
      return id;
    }
    nodes += ">\n";
    if (!std::isnan(ele)) {
      std::snprintf(line, sizeof line, "    <tag k=\"ele\" v=\"%.1f\"/>\n", ele);
      nodes += line;
    }
    nodes += tags;
    nodes += "  </node>\n";
    return id;
  }

  // The refs must be ids that Node returned; a closed way repeats its first id at the end. The
  // tags are ready-made XML lines, as from Tag.
  long long Way(const std::vector<long long>& refs, const std::string& tags) {
    const long long id = ++lastWay;
    ways += "  <way id=\"" + std::to_string(id) + "\" version=\"2\" changeset=\"90001\">\n";
    for (const long long r : refs) ways += "    <nd ref=\"" + std::to_string(r) + "\"/>\n";
    ways += tags;
    ways += "  </way>\n";
    return id;
  }

  void Multipolygon(long long outer, long long inner, const std::string& tags) {
    relations += "  <relation id=\"" + std::to_string(++lastRelation) + "\" version=\"1\">\n";
    relations +=
        "    <member type=\"way\" ref=\"" + std::to_string(outer) + "\" role=\"outer\"/>\n";
    relations +=
        "    <member type=\"way\" ref=\"" + std::to_string(inner) + "\" role=\"inner\"/>\n";
    relations += "    <tag k=\"type\" v=\"multipolygon\"/>\n" + tags + "  </relation>\n";
  }

  // A closed ring of n nodes around a centre, stretched along the bearing.
  std::vector<long long> Ring(double east, double north, double across, double along,
                              double bearing, int n, bool heights) {
    std::vector<long long> refs;
    for (int i = 0; i < n; ++i) {
      // The sine term swells and pinches the width by up to 8 percent, so the outline is not a
      // plain ellipse.
      const double a = 2 * kPi * i / n;
      const double x = across * std::cos(a) * (1 + 0.08 * std::sin(3 * a));
      const double y = along * std::sin(a);
      // Turns the ring clockwise from north by the bearing in radians: at bearing 0 the along axis
      // points north.
      const double e = east + x * std::cos(bearing) + y * std::sin(bearing);
      const double nn = north - x * std::sin(bearing) + y * std::cos(bearing);
      // Heights rise 1 m per 100 m north of the origin: a corner at 500 m north gets 25.0.
      refs.push_back(Node(e, nn, heights ? 20 + 0.01 * nn : NAN));
    }
    // Repeating the first id closes the way, so a ring of 20 corners yields 21 refs.
    refs.push_back(refs.front());
    return refs;
  }

  // Joins the strings in the usual order of OSM files: nodes, then ways, then relations.
  void Finish() {
    out += nodes;
    out += ways;
    out += relations;
    nodes.clear();
    ways.clear();
    relations.clear();
  }

  // In degrees. Node reads these at each call, so they must be set before a course is added; nodes
  // already written stay put.
  double originLat = 0;
  double originLon = 0;

 private:
  std::string& out;
  std::string nodes, ways, relations;
  long long lastNode = 0, lastWay = 0, lastRelation = 0;
};

// Key and value go in unescaped, so they must hold no quotes, ampersands or angle brackets.
std::string Tag(const char* k, const std::string& v) {
  return "    <tag k=\"" + std::string(k) + "\" v=\"" + v + "\"/>\n";
}

void AddCourse(CExtract& x, int course) {
  x.Way(x.Ring(600, 900, 900, 1300, 0, 48, false),
        Tag("leisure", "golf_course") + Tag("name", "Course " + std::to_string(course)));
  for (int h = 0; h < 18; ++h) {
    // Two rows of nine holes, 100 m apart: hole index 10 starts at 250 m east, 1100 m north.
    const double east = 150 + 100 * (h % 9);
    const double north = h < 9 ? 200 : 1100;
    const double bearing = (h % 2 ? 0.1 : -0.1);
    const double length = 300 + 20 * (h % 5);
    const double dx = std::sin(bearing), dy = std::cos(bearing);
    const long long tee = x.Node(east, north, 18);
    const long long middle = x.Node(east + dx * length / 2 + 10, north + dy * length / 2);
    const long long green = x.Node(east + dx * length, north + dy * length, 24);
    x.Way({tee, middle, green}, Tag("golf", "hole") + Tag("ref", std::to_string(h + 1)) +
                                    Tag("par", h % 4 == 3 ? "3" : "4") +
                                    Tag("name", "Hole name " + std::to_string(h + 1)));
    const double ge = east + dx * length, gn = north + dy * length;
    const auto greenRing = x.Ring(ge, gn, 14, 18, bearing, 20, true);
    const long long greenWay = x.Way(greenRing, Tag("golf", "green"));
    // Centred at 0.6 of the length with a half-length of 0.45, it runs from 45 m to 315 m on a 300
    // m hole. The way has no tags of its own; the relation below carries them.
    const long long fairway = x.Way(x.Ring(east + dx * length * 0.6, north + dy * length * 0.6, 22,
                                           length * 0.45, bearing, 36, false),
                                    "");
    x.Multipolygon(fairway, greenWay, Tag("golf", "fairway"));
    for (int b = 0; b < 4; ++b) {
      const double side = b % 2 ? 24 : -24;
      // Integer division pairs the bunkers: two lie 10 m south of the green's centre and two 40 m
      // south, one on either side.
      x.Way(x.Ring(ge + side, gn - 10 - 30 * (b / 2), 5, 7, bearing, 10, true),
            Tag("golf", "bunker"));
    }
    x.Way(x.Ring(east, north, 6, 9, bearing, 8, true), Tag("golf", "tee"));
    for (int t = 0; t < 10; ++t) {
      x.Node(east + (t % 2 ? 40 : -40), north + 20 * t, 21,
             "    <tag k=\"natural\" v=\"tree\"/>\n");
    }
    std::vector<long long> row;
    for (int t = 0; t < 10; ++t) row.push_back(x.Node(east + 45, north + 30 * t));
    x.Way(row, Tag("natural", "tree_row"));
    if (h % 3 == 0) {
      x.Way(x.Ring(east + dx * length * 0.4, north + dy * length * 0.4, 30, 12, bearing, 36, false),
            Tag("golf", "water_hazard"));
    }
    if (h % 4 == 0) {
      std::vector<long long> line;
      for (int t = 0; t < 10; ++t) line.push_back(x.Node(east - 50, north + 35 * t));
      x.Way(line, Tag("golf", "out_of_bounds"));
    }
    std::vector<long long> path = {x.Node(east + 15, north), x.Node(east + 15, north + length)};
    x.Way(path, Tag("golf", "cartpath") + Tag("surface", "gravel"));
  }
  x.Node(500, 100, NAN, "    <tag k=\"amenity\" v=\"parking\"/>\n");
  x.Way(x.Ring(500, 50, 20, 20, 0, 6, false), Tag("building", "clubhouse"));
}

}  // namespace

std::string BuildOsmCourses(int courseCount) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<osm version=\"0.6\" "
      "generator=\"holmark bench\">\n";
  CExtract extract(out);
  for (int c = 0; c < courseCount; ++c) {
    // Courses 3 km apart, ten to a row, in the open ocean.
    extract.originLat = 47.0 + 0.03 * (c / 10);
    // Course 23 has its origin at 47.06 north, 34.88 west. The step in longitude is larger because
    // a degree of it is shorter at this latitude.
    extract.originLon = -35.0 + 0.04 * (c % 10);
    AddCourse(extract, c);
  }
  // Must come after the last course and before the closing tag, or the elements would be missing
  // from the root element.
  extract.Finish();
  out += "</osm>\n";
  return out;
}

// The process id in the file name keeps programs running at the same time apart.
std::vector<std::uint8_t> OsmXmlAsPbf(const std::string& xml) {
  // libosmium writes PBF to files only; the file goes once it is read back.
  const std::string path = "/tmp/holmark-bench-courses-" + std::to_string(::getpid()) + ".osm.pbf";
  {
    // The reader parses straight from the string's memory, so xml must stay alive until the reader
    // is closed.
    osmium::io::Reader reader(osmium::io::File(xml.data(), xml.size(), "osm"));
    osmium::io::Writer writer(osmium::io::File(path, "pbf"), osmium::io::overwrite::allow);
    while (osmium::memory::Buffer buffer = reader.read()) writer(std::move(buffer));
    // Closing flushes the remaining blocks and reports write errors as exceptions; it must precede
    // TakeFile, which would otherwise read an incomplete file.
    writer.close();
    reader.close();
  }
  return TakeFile(path);
}

// A file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> TakeFile(const std::string& path) {
  std::vector<std::uint8_t> out;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    std::uint8_t block[65536];
    std::size_t n;
    while ((n = std::fread(block, 1, sizeof block, f)) > 0) out.insert(out.end(), block, block + n);
    std::fclose(f);
  }
  std::remove(path.c_str());
  return out;
}
