/*
 * Runs the tool's check command on course files and looks at its exit status and both output
 * streams. For most tests a builder fills a one-hole course, Course() writes it in the format of
 * the name's extension, and RunTool gets the returned path as an argument; the same path is then
 * looked for in the output. Status 0 means that no error was found, warnings allowed; 1 that a
 * course has an error; 2 that a file could not be read or the usage was wrong.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli_run.h"
#include "formats/course_file.h"
#include "hole_shapes.h"
#include "model/course.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The builders expect the course to hold a hole already, since they fill holes.back(); Course()
// adds it before calling them.
void PlayableCourse(CCourse& course) {
  BuildPlayableHole(*course.holes.back());
}

// Holds a stray tree: a warning, not an error.
void CourseWithAWarning(CCourse& course) {
  BuildPlayableHole(*course.holes.back());
  Draw(*course.holes.back(), MarkerType::Tree, DisplayMode::Individual, false, {{1600, 0}});
}

// Its second hole has no reference: an error.
void CourseWithAnError(CCourse& course) {
  BuildPlayableHole(*course.holes.back());
  course.holes.push_back(std::make_unique<CHole>());
  Area(*course.holes.back(), MarkerType::Grn, StandardGreen());
}

// The green is only points: the hole has a length but no green distances.
void CourseWithoutAGreenArea(CCourse& course) {
  AddReference(*course.holes.back());
  Draw(*course.holes.back(), MarkerType::Grn, DisplayMode::Individual, false, {{0, 340}, {0, 360}});
  // The length of this hole comes out as 360 m, the distance of the farther point.
  course.holes.back()->PlaceAutomaticTarget();
}

class CliCheckTest : public ::testing::Test {
 protected:
  TempFolder folder;
  const fs::path& dir = folder.path;

  // Writes a course of one hole (and what `build` adds) in the format of the name's extension.
  std::string Course(const std::string& name, const std::function<void(CCourse&)>& build) {
    CCourse course;
    course.holes.push_back(std::make_unique<CHole>());
    build(course);
    std::vector<std::uint8_t> bytes;
    const auto format = FormatForExtension(ExtensionOf(name));
    // The format is dereferenced only if the extension is known. A failure is recorded without
    // stopping, as ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(format && WriteCourseBytes(*format, course, bytes)) << name;
    return Put(name, bytes);
  }
  std::string Put(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const fs::path p = dir / name;
    fs::create_directories(p.parent_path());
    // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
    // before the tool runs.
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return p.string();
  }
};

TEST_F(CliCheckTest, TheSampleCourseHasNoProblems) {
  const Result r = RunTool({"check", HOLMARK_SAMPLE_COURSE});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;
  EXPECT_THAT(r.out, HasSubstr("heathmoor.pvs: no problems\n"));
  EXPECT_THAT(r.out, HasSubstr("  hole   length    front   centre     back\n"));
  // Hole 1, 365 m to the middle of the green, in yards.
  EXPECT_THAT(r.out, HasSubstr("\n     1    399yd    380yd    398yd    415yd\n"));
  EXPECT_THAT(r.out, HasSubstr("\n    18 "));
  // The yards above come from the exact distance, not from the rounded metres: the front's 348 m
  // would be 348 / 0.9144 = 380.6, shown as 381yd.
  const Result metric = RunTool({"check", HOLMARK_SAMPLE_COURSE, "--metric"});
  EXPECT_THAT(metric.out, HasSubstr("\n     1     365m     348m     364m     380m\n"));
}

TEST_F(CliCheckTest, ExitsByTheWorstFile) {
  const std::string good = Course("good.pvs", PlayableCourse);
  const std::string warned = Course("warned.pvsx", CourseWithAWarning);
  const std::string broken = Course("broken.pvsb", CourseWithAnError);
  const std::string damaged = Put("damaged.pvs", {1, 2, 3, 4});
  const std::string missing = (dir / "missing.pvs").string();
  const std::string notes = Put("notes.txt", {'h', 'i'});
  struct Case {
    const char* name;
    std::vector<std::string> files;
    int status;
    // What standard error must name, and what standard output must still hold.
    std::vector<std::string> unreadable;
    std::vector<std::string> checked;
  };
  // Status 2 outranks 1: the fourth case has both a course with an error and a damaged file. Its
  // good file comes last, so the heading of that file shows that checking goes on after a failure.
  const Case cases[] = {
      {"a good course", {good}, 0, {}, {good}},
      {"warnings only", {good, warned}, 0, {}, {good, warned}},
      {"an error", {good, broken}, 1, {}, {good, broken}},
      {"a damaged file among good ones", {broken, damaged, good}, 2, {damaged}, {broken, good}},
      {"a missing file", {missing, warned}, 2, {missing}, {warned}},
      {"no course file", {notes}, 2, {notes}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"check"};
    args.insert(args.end(), c.files.begin(), c.files.end());
    const Result r = RunTool(args);
    EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.out << r.err;
    for (const std::string& file : c.unreadable) {
      EXPECT_THAT(r.err, HasSubstr("holmark-cli: " + file + ": ")) << c.name;
      EXPECT_THAT(r.out, Not(HasSubstr(file))) << c.name;
    }
    for (const std::string& file : c.checked) {
      EXPECT_THAT(r.out, HasSubstr(file + ": ")) << c.name;
    }
    // Problems found in a course belong to standard output; standard error stays empty even with
    // status 1.
    if (c.unreadable.empty()) {
      EXPECT_TRUE(r.err.empty()) << c.name << ": " << r.err;
    }
  }
}

TEST_F(CliCheckTest, TextListsEachProblemWithItsSeverityAndCode) {
  const Result r = RunTool({"check", Course("broken.pvs", CourseWithAnError)});
  EXPECT_EQ(r.status, 1);
  // Severity and code are padded to fixed widths, so "error" is followed by three spaces where
  // "warning" has one, and the messages line up. A count of 0 takes the plural.
  EXPECT_THAT(r.out, HasSubstr("broken.pvs: 1 error, 0 warnings\n"
                               "  error   no-reference           Hole 2: no reference marker"));
  const Result warned = RunTool({"check", Course("warned.pvs", CourseWithAWarning), "--metric"});
  EXPECT_THAT(warned.out,
              HasSubstr("warned.pvs: 0 errors, 1 warning\n"
                        "  warning far-marker             Hole 1: marker 1 of tree points 1 is "
                        "1600m from the reference\n"));
  const Result pointsOnly = RunTool({"check", Course("points.pvs", CourseWithoutAGreenArea)});
  // 360 m / 0.9144 = 393.7, rounded to 394yd; the green's three columns hold dashes.
  EXPECT_THAT(pointsOnly.out, HasSubstr("\n     1    394yd        -        -        -\n"));
}

TEST_F(CliCheckTest, JsonIsOneDocumentOfEveryFileInOrder) {
  // XML keeps the positions exactly; the binary file rounds them to about 2 cm.
  const std::string broken = Course("broken.pvsx", CourseWithAnError);
  const std::string damaged = Put("damaged.pvs", {1, 2, 3, 4});
  const std::string points = Course("points.pvsb", CourseWithoutAGreenArea);
  const Result r = RunTool({"check", "--json", broken, damaged, points});
  EXPECT_EQ(r.status, 2);
  EXPECT_THAT(r.err, HasSubstr(damaged));
  // ordered_json keeps the keys in the order of the text, which the key list below depends on;
  // plain json would sort them.
  const auto document = nlohmann::ordered_json::parse(r.out);
  ASSERT_TRUE(document.is_array());
  ASSERT_EQ(document.size(), 3u);

  const auto& first = document[0];
  EXPECT_EQ(first["file"], broken);
  std::vector<std::string> keys;
  for (const auto& item : first.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"file", "problems", "holes"}));
  ASSERT_EQ(first["problems"].size(), 1u);
  EXPECT_EQ(first["problems"][0],
            nlohmann::ordered_json::parse(
                R"({"hole": 2, "severity": "error", "code": "no-reference", "message":
                    "Hole 2: no reference marker, so no distance can be measured"})"));
  ASSERT_EQ(first["holes"].size(), 1u);
  const auto& hole = first["holes"][0];
  EXPECT_EQ(hole["hole"], 1);
  // The target lies 4 m to the side and 354 m out, so the length is 354.023 m; the tolerance of
  // 0.01 tells it from a plain 354.
  EXPECT_NEAR(hole["length_m"].get<double>(), std::hypot(4, 354), 0.01);
  // The green is measured along the slanting line to the target, which stretches the distances by
  // 354.023 / 354: the front edge, 338 m out, is met after 338.022 m.
  EXPECT_NEAR(hole["green_front_m"].get<double>(), 338 * std::hypot(4, 354) / 354, 0.01);
  EXPECT_NEAR(hole["green_centre_m"].get<double>(), 350 * std::hypot(4, 354) / 354, 0.01);
  EXPECT_NEAR(hole["green_back_m"].get<double>(), 362 * std::hypot(4, 354) / 354, 0.01);

  // The damaged file keeps its place between the others, with an error text instead of problems.
  EXPECT_EQ(document[1]["file"], damaged);
  EXPECT_TRUE(document[1]["error"].is_string());
  EXPECT_FALSE(document[1].contains("problems"));

  const auto& third = document[2];
  ASSERT_EQ(third["problems"].size(), 1u);
  EXPECT_EQ(third["problems"][0]["code"], "no-green");
  EXPECT_NEAR(third["holes"][0]["length_m"].get<double>(), 360, 0.01);
  // The keys stay in the object, with null for a value.
  for (const char* key : {"green_front_m", "green_centre_m", "green_back_m"}) {
    EXPECT_TRUE(third["holes"][0][key].is_null()) << key;
  }
}

TEST_F(CliCheckTest, FoldersAndManyFilesComeOutInOrder) {
  Course("club/b.pvs", PlayableCourse);
  Course("club/a.pvsx", CourseWithAWarning);
  Course("club/north/c.pvsb", PlayableCourse);
  Put("club/readme.txt", {'x'});
  fs::create_directories(dir / "empty");
  const Result folder = RunTool({"check", "--json", (dir / "club").string()});
  // The stray tree in a.pvsx is a warning, so the status stays 0. The files come out by name
  // although b.pvs was written first, the subfolder is entered, and readme.txt is passed over
  // without an error.
  EXPECT_EQ(folder.status, 0) << folder.err;
  const auto listed = nlohmann::json::parse(folder.out);
  std::vector<std::string> files;
  for (const auto& file : listed) files.push_back(fs::path(file["file"]).lexically_relative(dir));
  EXPECT_EQ(files, (std::vector<std::string>{"club/a.pvsx", "club/b.pvs", "club/north/c.pvsb"}));

  const Result empty = RunTool({"check", (dir / "empty").string()});
  EXPECT_EQ(empty.status, 2);
  EXPECT_THAT(empty.err, HasSubstr("no course files"));

  // More files than processors, given against their name order: the output keeps the
  // arguments' order, and every file is there once.
  std::vector<std::string> args{"check", "--json"};
  for (int i = 60; i > 0; --i) {
    // Names run from 60.pvs down to 1.pvs, and the multiples of 7 get an error: eight files, hence
    // status 1 below.
    args.push_back(Course("many/" + std::to_string(i) + ".pvs",
                          i % 7 == 0 ? CourseWithAnError : PlayableCourse));
  }
  const Result many = RunTool(args);
  EXPECT_EQ(many.status, 1);
  const auto document = nlohmann::json::parse(many.out);
  ASSERT_EQ(document.size(), 60u);
  for (std::size_t i = 0; i < 60; ++i) {
    // args starts with the command and the option, so result i belongs to args[i + 2], the file
    // named 60 - i. For i = 4 that is 56.pvs, a multiple of 7 with one problem.
    EXPECT_EQ(document[i]["file"], args[i + 2]);
    EXPECT_EQ(document[i]["problems"].size(), (60 - i) % 7 == 0 ? 1u : 0u) << args[i + 2];
  }
}

TEST_F(CliCheckTest, WrongUsageExitsWithTheUsageText) {
  // A good course, so in the cases that name it the options alone can cause the failure.
  const std::string good = Course("good.pvs", PlayableCourse);
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"check"}, "check takes one or more course files or folders"},
      {{"check", good, "--hole", "2"}, "picture options belong to render"},
      {{"check", good, "-o", "x.png"}, "picture options belong to render"},
      {{"dump", good, "--json"}, "--json belongs to check"},
  };
  for (const auto& c : cases) {
    const Result r = RunTool(c.args);
    EXPECT_EQ(r.status, 2) << c.says;
    EXPECT_THAT(r.err, HasSubstr(c.says));
    EXPECT_THAT(r.err, HasSubstr("Usage: holmark-cli"));
  }
}

}  // namespace
