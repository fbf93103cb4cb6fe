// `holmark-cli check` over a surveyor's folder of a thousand courses, the sample course in each
// of the three formats by turns, beside the yardstick of the same files read and checked one
// after another on one thread: the folder check should take about that time divided by the
// processor's cores.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "check/course_check.h"
#include "cli/check_command.h"
#include "cli/course_loading.h"
#include "model/course.h"

namespace fs = std::filesystem;

namespace {

// CourseFolder fills a temporary folder once and keeps the list of its files. Each turn of
// BM_CheckFolder then times the command's own entry point over the folder and, after it, a plain
// loop over that list, taking its own clock readings around each half. The benchmark's time column
// covers both halves together, so the counters carry the comparison. main is written out so that
// the folder can be removed once the benchmarks are done.
constexpr int kCourses = 1000;

struct SCourseFolder {
  fs::path folder;
  std::vector<std::string> files;
};

const SCourseFolder& CourseFolder() {
  static const SCourseFolder made = [] {
    SCourseFolder folder{.folder = fs::temp_directory_path() / "holmark-bench-course-folder",
                         .files = {}};
    // Clears what an interrupted run may have left, since copy_file fails on a file that already
    // exists.
    fs::remove_all(folder.folder);
    fs::create_directories(folder.folder);
    const char* extensions[] = {"pvs", "pvsx", "pvsb"};
    char name[32];
    for (int i = 0; i < kCourses; ++i) {
      // Index 0 gives course-0001.pvs, 1 gives course-0002.pvsx, 2 gives course-0003.pvsb, and 3
      // is pvs again: 334 files of the first format and 333 of each other.
      const char* extension = extensions[i % 3];
      std::snprintf(name, sizeof name, "course-%04d.%s", i + 1, extension);
      const fs::path file = folder.folder / name;
      fs::copy_file(std::string(HOLMARK_SAMPLE_COURSES) + "/heathmoor." + extension, file);
      folder.files.push_back(file.string());
    }
    return folder;
  }();
  return made;
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void BM_CheckFolder(benchmark::State& state) {
  const SCourseFolder& folder = CourseFolder();
  const CUnits units(true);
  // Larger than any real reading, so the first turn always replaces it and the fastest turn
  // remains.
  double command = 1e300, oneThread = 1e300;
  for (auto _ : state) {
    std::ostringstream out, err;
    double start = WallSeconds();
    // Only this result stops the benchmark; problems found in a course do not.
    if (CheckCourseFiles({.paths = {folder.folder.string()}}, out, err) == kCheckUnreadable) {
      state.SkipWithError(err.str().c_str());
    }
    command = std::min(command, WallSeconds() - start);

    start = WallSeconds();
    for (const std::string& file : folder.files) {
      CCourse course;
      CliError error;
      if (!LoadCourse(file, course, error)) state.SkipWithError(error.what.c_str());
      benchmark::DoNotOptimize(CheckCourse(course, units).problems.data());
    }
    oneThread = std::min(oneThread, WallSeconds() - start);
  }
  state.counters["files"] = kCourses;
  state.counters["check ms"] = command * 1e3;
  state.counters["one thread ms"] = oneThread * 1e3;
  // For example, 2000 ms on one thread against 250 ms for the command gives 8.
  state.counters["speed-up"] = oneThread / command;
  state.counters["cores"] = std::thread::hardware_concurrency();
}
BENCHMARK(BM_CheckFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code error;
  // With an error code a failed removal does not throw.
  fs::remove_all(fs::temp_directory_path() / "holmark-bench-course-folder", error);
  return 0;
}
