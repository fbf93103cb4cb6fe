// Whole processes timed beside their yardsticks and peers, for what a user starts as a program:
// `holmark-cli info` of a million-marker .pvs beside a plain reader of the same bytes, the KML
// export beside our GeoJSON export and beside ogr2ogr writing KML of the same features,
// OpenStreetMap drafts of the fifty-course extract beside osmium tags-filter + osmium export of
// the same features, and the editor from its start to its first frame on a course of ten
// million markers beside a plain Qt window's start, the command-line tool's load of the same
// file and one frame of a 60 Hz screen. The runs of all commands are interleaved, round after round, and medians
// reported: processor time (user + system), wall time, the most memory resident and the bytes
// written. A peer that is not installed is left out with a message.
//   bench_whole_processes [--rounds N]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "big_course.h"
#include "formats/course_file.h"
#include "formats/file_io.h"
#include "model/course.h"
#include "osm_courses.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct SRun {
  double cpu = 0;
  // The part of the processor time spent in the program itself, the rest in the kernel (pages
  // handed out, files read), which varies most with what else the machine does.
  double user = 0;
  double wall = 0;
  double residentMb = 0;
};

// One row: the commands run one after the other as one job, and the file they leave.
struct SJob {
  std::string name;
  std::vector<std::vector<std::string>> commands;
  fs::path output;
  std::vector<SRun> runs;
};

double Seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

// Runs the command with its output thrown away; false when it could not run or failed.
bool RunOnce(const std::vector<std::string>& command, SRun& run) {
  std::vector<char*> argv;
  for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid) return false;
  run.wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.cpu += Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  run.user += Seconds(usage.ru_utime);
  run.residentMb = std::max(run.residentMb, static_cast<double>(usage.ru_maxrss) / 1024);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void ReadThrough(const fs::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return;
  std::vector<char> buffer(1 << 20);
  while (std::fread(buffer.data(), 1, buffer.size(), file) == buffer.size()) {
  }
  std::fclose(file);
}

// `warm`, when given, is read through before the run, off the clock, so that the file comes
// from memory whatever ran before: the large course is read by two jobs, one after the other.
bool RunJob(SJob& job, const fs::path& warm) {
  // Every run writes its file anew, as a first export does.
  if (!job.output.empty()) fs::remove(job.output);
  if (!warm.empty()) ReadThrough(warm);
  SRun run;
  for (const auto& command : job.commands) {
    if (!RunOnce(command, run)) {
      std::fprintf(stderr, "failed: %s\n", command.front().c_str());
      return false;
    }
  }
  job.runs.push_back(run);
  return true;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

SRun MedianOf(const SJob& job) {
  std::vector<double> cpu, user, wall, resident;
  for (const SRun& r : job.runs) {
    cpu.push_back(r.cpu);
    user.push_back(r.user);
    wall.push_back(r.wall);
    resident.push_back(r.residentMb);
  }
  return {Median(cpu), Median(user), Median(wall), Median(resident)};
}

double MegaBytes(const fs::path& path) {
  std::error_code error;
  const auto size = path.empty() ? 0 : fs::file_size(path, error);
  return error ? 0 : static_cast<double>(size) / 1e6;
}

bool Installed(const char* tool) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "";
  for (std::size_t start = 0; start <= folders.size();) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const fs::path candidate = fs::path(folders.substr(start, end - start)) / tool;
    if (::access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

const SJob* Find(const std::vector<SJob>& jobs, const std::string& name) {
  for (const SJob& job : jobs) {
    if (job.name == name) return &job;
  }
  return nullptr;
}

void Compare(const std::vector<SJob>& jobs, const char* what, const std::string& ours,
             const std::string& yardstick, double target) {
  const SJob* a = Find(jobs, ours);
  const SJob* b = Find(jobs, yardstick);
  if (!a || !b) return;
  const SRun x = MedianOf(*a), y = MedianOf(*b);
  std::printf("%-44s cpu %.2fx  wall %.2fx  (at most %.1fx)\n", what, x.cpu / y.cpu,
              x.wall / y.wall, target);
}

// The million-marker course, the fifty-course extract as XML and PBF, and eighteen holes of
// ten million markers in all for the editor to draw.
bool WriteInputs(const fs::path& work) {
  CCourse course;
  BuildBigCourse(course);
  std::vector<std::uint8_t> bytes;
  const std::string xml = BuildOsmCourses(50);
  if (!WriteCourseBytes(CourseFileFormat::Binary, course, bytes) ||
      !WriteFileSafely(work / "big.pvs", bytes) ||
      !WriteFileSafely(work / "courses.osm", std::vector<std::uint8_t>(xml.begin(), xml.end())) ||
      !WriteFileSafely(work / "courses.osm.pbf", OsmXmlAsPbf(xml))) {
    return false;
  }
  course.Clear();
  BuildBigHoleCourse(course, 18, 10000000);
  return WriteCourseBytes(CourseFileFormat::Binary, course, bytes) &&
         WriteFileSafely(work / "holes10m.pvs", bytes);
}

// The time of a frame of a 60 Hz screen, in seconds: the paint of the yardstick.
constexpr double kFrame = 1.0 / 60;

}  // namespace

int main(int argc, char** argv) {
  int rounds = 11;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--rounds") == 0) rounds = std::max(1, std::atoi(argv[i + 1]));
  }
  char pattern[] = "/tmp/holmark-processes-XXXXXX";
  if (!::mkdtemp(pattern)) return 1;
  const fs::path work = pattern;
  // The editor and the window draw on Qt's offscreen platform: nothing is shown.
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const auto in = [&work](const char* name) { return (work / name).string(); };
  // Made by a child process: a process started from this one begins with this one's resident
  // memory as its peak, so this one stays small.
  const pid_t maker = ::fork();
  if (maker == 0) ::_exit(WriteInputs(work) ? 0 : 1);
  int made = 0;
  if (maker < 0 || ::waitpid(maker, &made, 0) != maker || !WIFEXITED(made) ||
      WEXITSTATUS(made) != 0) {
    std::fprintf(stderr, "cannot write the inputs in %s\n", work.c_str());
    return 1;
  }
  const std::string cli = HOLMARK_CLI;
  const std::vector<std::string> features = {"nwr/golf", "nwr/leisure=golf_course",
                                             "nwr/natural=water,tree,tree_row"};
  std::vector<SJob> jobs = {
      {"holmark-cli info 1M .pvs", {{cli, "info", in("big.pvs")}}, {}, {}},
      {"plain reader 1M .pvs", {{PLAIN_PVS_READER, in("big.pvs")}}, {}, {}},
      {"plain reader 1M .pvs, vector reserved",
       {{PLAIN_PVS_READER, "--reserve", in("big.pvs")}},
       {},
       {}},
      {"holmark-cli convert 1M .pvs to .geojson",
       {{cli, "convert", in("big.pvs"), in("out.geojson")}},
       in("out.geojson"),
       {}},
      {"holmark-cli convert 1M .pvs to .kml",
       {{cli, "convert", in("big.pvs"), in("out.kml")}},
       in("out.kml"),
       {}},
      {"holmark-cli import-osm 50 courses .osm.pbf",
       {{cli, "import-osm", in("courses.osm.pbf"), "-o", in("pbf.pvs")}},
       {},
       {}},
      {"holmark-cli import-osm 50 courses .osm",
       {{cli, "import-osm", in("courses.osm"), "-o", in("xml.pvs")}},
       {},
       {}},
      {"holmark start to first paint, 10M",
       {{EDITOR_FIRST_PAINT, in("settings"), in("holes10m.pvs")}},
       {},
       {}},
      {"plain Qt window start to first paint", {{QT_WINDOW_FIRST_PAINT}}, {}, {}},
      {"holmark-cli info 10M .pvs", {{cli, "info", in("holes10m.pvs")}}, {}, {}},
  };
  // The peers read the same features: ogr2ogr our own GeoJSON, osmium the extract.
  if (Installed("ogr2ogr")) {
    SRun first;
    if (!RunOnce({cli, "convert", in("big.pvs"), in("features.geojson")}, first)) return 1;
    jobs.push_back({"ogr2ogr 1M GeoJSON features to .kml",
                    {{"ogr2ogr", "-f", "KML", in("ogr.kml"), in("features.geojson")}},
                    in("ogr.kml"),
                    {}});
  } else {
    std::printf("ogr2ogr not installed (gdal-bin): the KML export is not compared with it\n");
  }
  if (Installed("osmium")) {
    // The features filtered out into PBF, the quickest form to hand on, then exported.
    for (const char* extension : {".osm.pbf", ".osm"}) {
      std::vector<std::string> filter = {"osmium", "tags-filter",
                                         in(("courses" + std::string(extension)).c_str())};
      filter.insert(filter.end(), features.begin(), features.end());
      filter.insert(filter.end(), {"-O", "-o", in("filtered.osm.pbf")});
      jobs.push_back(
          {std::string("osmium tags-filter + export ") + extension,
           {filter, {"osmium", "export", "-O", in("filtered.osm.pbf"), "-o", in("osmium.geojson")}},
           {},
           {}});
    }
  } else {
    std::printf("osmium not installed (osmium-tool): the drafts are not compared with it\n");
  }
  // The two jobs that read the ten-million-marker course find it in memory.
  const auto warmFor = [&in](const SJob& job) {
    const bool large = job.name.find("10M") != std::string::npos;
    return large ? fs::path(in("holes10m.pvs")) : fs::path();
  };
  for (int round = 0; round < rounds; ++round) {
    for (SJob& job : jobs) {
      if (!RunJob(job, warmFor(job))) return 1;
    }
  }
  std::printf("%-44s %9s %9s %9s %9s %9s   (medians of %d interleaved runs)\n", "", "cpu ms",
              "user ms", "wall ms", "RSS MB", "out MB", rounds);
  for (const SJob& job : jobs) {
    const SRun m = MedianOf(job);
    std::printf("%-44s %9.1f %9.1f %9.1f %9.1f %9.1f\n", job.name.c_str(), m.cpu * 1e3,
                m.user * 1e3, m.wall * 1e3, m.residentMb, MegaBytes(job.output));
  }
  std::printf("\n");
  Compare(jobs, "info over the plain reader", "holmark-cli info 1M .pvs", "plain reader 1M .pvs",
          1.5);
  Compare(jobs, "info over the plain reader, vector reserved", "holmark-cli info 1M .pvs",
          "plain reader 1M .pvs, vector reserved", 1.5);
  Compare(jobs, "KML export over our GeoJSON export", "holmark-cli convert 1M .pvs to .kml",
          "holmark-cli convert 1M .pvs to .geojson", 2);
  Compare(jobs, "draft from PBF over osmium", "holmark-cli import-osm 50 courses .osm.pbf",
          "osmium tags-filter + export .osm.pbf", 1.2);
  Compare(jobs, "draft from XML over osmium", "holmark-cli import-osm 50 courses .osm",
          "osmium tags-filter + export .osm", 1.2);
  // The editor's start over a plain window's start, the load of the file and one frame.
  const SJob* editor = Find(jobs, "holmark start to first paint, 10M");
  const SJob* window = Find(jobs, "plain Qt window start to first paint");
  const SJob* load = Find(jobs, "holmark-cli info 10M .pvs");
  const SRun e = MedianOf(*editor), w = MedianOf(*window), l = MedianOf(*load);
  std::printf("%-44s cpu %.2fx  user %.2fx  wall %.2fx  (at most 1.2x)\n",
              "editor start over window + load + a frame", e.cpu / (w.cpu + l.cpu + kFrame),
              e.user / (w.user + l.user + kFrame), e.wall / (w.wall + l.wall + kFrame));
  const SJob* kml = Find(jobs, "holmark-cli convert 1M .pvs to .kml");
  const SJob* info = Find(jobs, "holmark-cli info 1M .pvs");
  std::printf("%-44s %.1f MB  (at most 67.1 MB)\n", "KML export's memory above the loaded course",
              MedianOf(*kml).residentMb - MedianOf(*info).residentMb);
  if (const SJob* ogr = Find(jobs, "ogr2ogr 1M GeoJSON features to .kml")) {
    std::printf("%-44s %.2fx  (at most 2x)\n", "KML bytes over ogr2ogr's",
                MegaBytes(kml->output) / MegaBytes(ogr->output));
  }
  fs::remove_all(work);
  return 0;
}
