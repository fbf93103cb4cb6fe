// Writes the benchmark courses to files, for measuring the command-line tool and for comparing
// the bytes each format writes before and after a change:
//   make_big_course FOLDER [MARKERS]
// writes FOLDER/big.{pvs,pvsx,pvsb} (18 holes, a million markers by default) and
// FOLDER/bighole.{pvs,pvsx,pvsb} (one hole of 100,000 markers).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "big_course.h"
#include "formats/course_file.h"
#include "formats/file_io.h"
#include "model/course.h"

namespace {

bool WriteAll(CCourse& course, const std::filesystem::path& stem) {
  for (const char* extension : {"pvs", "pvsx", "pvsb"}) {
    const auto format = FormatForExtension(extension);
    std::vector<std::uint8_t> bytes;
    std::filesystem::path path = stem;
    path += std::string(".") + extension;
    if (!format || !WriteCourseBytes(*format, course, bytes) || !WriteFileSafely(path, bytes)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_big_course FOLDER [MARKERS]\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const std::size_t markers = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1000000;
  std::filesystem::create_directories(folder);
  CCourse course;
  BuildBigCourse(course, markers);
  CCourse hole;
  BuildBigHole(hole, 100000);
  return WriteAll(course, folder / "big") && WriteAll(hole, folder / "bighole") ? 0 : 1;
}
