// Writes the benchmark's OpenStreetMap extract of invented courses, for timing
// `holmark-cli import-osm` beside the OSM tools on the same files:
//   make_osm_extract FOLDER [COURSES]
// writes FOLDER/courses.osm and FOLDER/courses.osm.pbf (fifty courses by default).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "formats/file_io.h"
#include "osm_courses.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_osm_extract FOLDER [COURSES]\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const int courses = argc > 2 ? std::atoi(argv[2]) : 50;
  std::filesystem::create_directories(folder);
  const std::string xml = BuildOsmCourses(courses);
  const std::vector<std::uint8_t> xmlBytes(xml.begin(), xml.end());
  if (!WriteFileSafely(folder / "courses.osm", xmlBytes) ||
      !WriteFileSafely(folder / "courses.osm.pbf", OsmXmlAsPbf(xml))) {
    std::fprintf(stderr, "cannot write the extract to %s\n", folder.c_str());
    return 1;
  }
  return 0;
}
