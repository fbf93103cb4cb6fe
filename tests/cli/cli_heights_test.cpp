/*
 * Runs the heights command through RunTool on a small course and checks which markers take their
 * altitude from an elevation raster. WriteCourse saves two holes whose markers are placed by
 * raster column and row, and whose altitudes all start at one known value. The command writes a
 * second course file, which AltitudesIn reads back as a flat list to compare with PlaneAt. Failing
 * runs are checked for exact messages, exit status and the absence of an output file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cli/cli.h"
#include "cli_run.h"
#include "dem_fixture.h"
#include "formats/course_file.h"
#include "formats/file_io.h"
#include "model/course.h"
#include "temp_folder.h"

namespace {

// Starting altitude of all markers, so a 3 read back means that the command left that marker
// alone.
constexpr double kOldAltitude = 3;

// Two holes over the plane model: the first with a reference and a tee on it and a tree beyond
// its west edge, the second with a reference on it.
std::filesystem::path WriteCourse(const std::filesystem::path& folder,
                                  const std::filesystem::path& dem) {
  CCourse course;
  // Drops whatever holes a new course starts with, so the file holds exactly the two pushed below.
  course.holes.clear();
  // Places are given as raster column and row and turned into latitude and longitude here, so that
  // a test can ask PlaneAt for the height at the same column and row.
  const auto add = [&](CHole& hole, MarkerType type, double column, double row) {
    const SGeoPosition p = PositionInDem(dem, column, row);
    hole.AddMarker(type, CMarker(p.latitude, p.longitude, kOldAltitude), false, kNoUndo);
  };
  course.holes.push_back(std::make_unique<CHole>());
  add(*course.holes.back(), MarkerType::Ref, 200.5, 300.5);
  add(*course.holes.back(), MarkerType::Tee, 210.25, 310.75);
  add(*course.holes.back(), MarkerType::Tree, -30, 300);
  course.holes.push_back(std::make_unique<CHole>());
  add(*course.holes.back(), MarkerType::Ref, 400.5, 100.5);
  const auto path = folder / "course.pvsx";
  bool contentFault = false;
  std::string reason;
  EXPECT_TRUE(
      SaveCourseFile(CourseFileFormat::Xml, course, path.string(), contentFault, nullptr, &reason))
      << reason;
  return path;
}

// Flattens the course by hole, type list, set and marker. The order therefore follows the type
// lists, not the order of adding: WriteCourse adds reference, tee, tree, but they come back as
// reference, tree, tee.
std::vector<double> AltitudesIn(const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes;
  CCourse course;
  EXPECT_TRUE(ReadFileBytes(path, bytes));
  EXPECT_TRUE(ReadCourseBytes(CourseFileFormat::Xml, bytes, course, "x"));
  std::vector<double> altitudes;
  for (const auto& hole : course.holes) {
    for (const auto& list : hole->typeLists) {
      for (const auto& set : list.sets) {
        for (const auto& marker : set->markers) altitudes.push_back(marker.altitude);
      }
    }
  }
  return altitudes;
}

// The input course is never the output, so the second case again starts from altitudes of 3. With
// --hole 2 the counts cover that hole alone: 1 set and 0 kept, although three markers of the first
// hole also stay as they were.
TEST(CliHeights, WritesTheCourseWithHeightsFromTheModelAndCountsThem) {
  TempFolder folder;
  const auto dem = WritePlaneDem(folder.path, {});
  const auto course = WriteCourse(folder.path, dem).string();
  const auto out = (folder.path / "out.pvsx").string();
  // Walking order: the reference, the tree, the tee; then the second hole's reference.
  const double ref1 = PlaneAt(200.5, 300.5);
  const double tee = PlaneAt(210.25, 310.75);
  const double ref2 = PlaneAt(400.5, 100.5);
  const struct {
    const char* name;
    std::vector<std::string> args;
    const char* says;
    std::vector<double> altitudes;
  } cases[] = {
      {"the whole course",
       {"heights", course, "--dem", dem.string(), "-o", out},
       "3 markers set from the elevation model, 1 kept",
       {ref1, kOldAltitude, tee, ref2}},
      {"one hole",
       {"heights", course, "--hole", "2", "--dem", dem.string(), "-o", out},
       "1 marker set from the elevation model, 0 kept",
       {kOldAltitude, kOldAltitude, kOldAltitude, ref2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = RunTool(c.args);
    // Stops here on failure, because the output path is shared and the file of the previous case
    // would otherwise be compared.
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(r.out.rfind(c.says, 0), 0u) << r.out;
    const std::vector<double> altitudes = AltitudesIn(out);
    ASSERT_EQ(altitudes.size(), c.altitudes.size());
    for (std::size_t i = 0; i < altitudes.size(); ++i) {
      EXPECT_NEAR(altitudes[i], c.altitudes[i], 1e-6) << i;
    }
  }
}

// Status 1 stands for bad data or a missing file, status 2 for a wrong command line.
TEST(CliHeights, FailsWithOneLineWhenTheModelOrTheHoleIsWrong) {
  TempFolder folder;
  const auto dem = WritePlaneDem(folder.path, {});
  const auto course = WriteCourse(folder.path, dem).string();
  const auto text = (folder.path / "notes.tif").string();
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // tool opens it.
  std::ofstream(text) << "no heights here";
  const auto out = (folder.path / "out.pvsx").string();
  const struct {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {"a model that is not a raster",
       {"heights", course, "--dem", text, "-o", out},
       1,
       "holmark-cli: " + text + ": not a raster that can be read\n"},
      {"a missing model",
       {"heights", course, "--dem", text + ".gone", "-o", out},
       1,
       "holmark-cli: " + text + ".gone: no such file\n"},
      {"a hole that is not there",
       {"heights", course, "--hole", "3", "--dem", dem.string(), "-o", out},
       1,
       "holmark-cli: " + course + ": has no hole 3\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = RunTool(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
    // No case here may create the output, so one left by an earlier case would show up too.
    EXPECT_FALSE(std::filesystem::exists(out));
  }
  const std::vector<std::vector<std::string>> usage = {
      {"heights", course, "-o", out},
      {"heights", course, "--dem", dem.string()},
      {"heights", course, "--dem", dem.string(), "-o", out, "--scale"},
      {"render", course, "--dem", dem.string(), "-o", out},
  };
  for (const auto& args : usage) EXPECT_EQ(RunTool(args).status, 2) << args.back();
}

}  // namespace
