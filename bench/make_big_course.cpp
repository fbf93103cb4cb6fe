// Writes the benchmark courses to files, for measuring the command-line tool and for comparing
// the bytes each format writes before and after a change:
//   make_big_course FOLDER [MARKERS]
// writes FOLDER/big.{pvs,pvsx,pvsb} (18 holes, a million markers by default),
// FOLDER/bighole.{pvs,pvsx,pvsb} (one hole of 100,000 markers) and FOLDER/bigholes.pvs (18 holes
// of the big hole's make, MARKERS in all, with references and targets: the editor draws and
// edits every hole of it).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "big_course.h"
#include "formats/course_file.h"
#include "formats/file_io.h"
#include "model/course.h"

namespace {

bool WriteAll(CCourse& course, const std::filesystem::path& stem,
              std::initializer_list<const char*> extensions = {"pvs", "pvsx", "pvsb"}) {
  for (const char* extension : extensions) {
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
  if (!WriteAll(course, folder / "big") || !WriteAll(hole, folder / "bighole")) return 1;
  course.Clear();
  hole.Clear();
  CCourse holes;
  BuildBigHoleCourse(holes, 18, markers);
  return WriteAll(holes, folder / "bigholes", {"pvs"}) ? 0 : 1;
}
