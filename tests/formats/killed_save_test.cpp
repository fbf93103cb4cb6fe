// Saves killed at many moments of their course. Whatever the moment, the file must hold its
// whole old course or its whole new course, or fail to read while its backup (beside it, or in
// the state folder where its folder takes no new file) holds the whole old content; hard links
// stay links throughout.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <thread>

#include "closed_folder.h"
#include "formats/course_file.h"
#include "formats/file_io.h"
#include "model/course.h"
#include "model_compare.h"
#include "state_home.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// About 20 MB as XML: 18 holes of lines, areas and points of every type.
constexpr std::size_t kMarkersPerHole = 11000;
constexpr int kKillsPerCase = 8;
constexpr auto kSaveDeadline = std::chrono::seconds(120);
constexpr auto kKilledDeadline = std::chrono::seconds(20);

void BuildCourse(CCourse& course, double shift) {
  course.Clear();
  course.name = "Killed save";
  for (int h = 0; h < 18; ++h) {
    auto hole = std::make_unique<CHole>();
    hole->name = "Hole " + std::to_string(h + 1);
    const double lat = 0.9 + 0.0002 * h + shift;
    hole->AddMarker(MarkerType::Ref, CMarker(lat, -0.02, 10), false, kNoUndo);
    hole->AddMarker(MarkerType::Tgt, CMarker(lat + 0.00008, -0.02, 12), false, kNoUndo);
    std::vector<CMarker> markers;
    markers.reserve(kMarkersPerHole);
    for (std::size_t i = 0; i < kMarkersPerHole; ++i) {
      const double t = static_cast<double>(i);
      markers.emplace_back(lat + 1e-8 * t, -0.02 + 1e-6 * std::sin(t / 40), 10 + std::cos(t / 90));
    }
    // Sets of 100 markers, cycling through the types and modes.
    for (std::size_t first = 0; first < markers.size(); first += 100) {
      std::vector<const CMarker*> run;
      for (std::size_t i = first; i < std::min(first + 100, markers.size()); ++i) {
        run.push_back(&markers[i]);
      }
      const auto k = static_cast<int>(first / 100);
      hole->AddMarkers(MarkerTypeAt(static_cast<std::size_t>(2 + k % 8)), run,
                       DisplayModeOfNumber(k % 3), k % 2 == 0, kNoUndo);
    }
    course.holes.push_back(std::move(hole));
  }
}

std::vector<std::uint8_t> Bytes(const fs::path& path) {
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(path, bytes)) bytes.clear();
  return bytes;
}

// Runs the function in a child process, polling `killNow` until the child ends; kills the child
// once it answers true. True when the child finished on its own. Every wait has a deadline.
bool RunInChild(const std::function<void()>& run, const std::function<bool()>& killNow,
                Clock::duration deadline, std::string& fault) {
  const pid_t pid = ::fork();
  if (pid < 0) {
    fault = "cannot fork";
    return false;
  }
  if (pid == 0) {
    run();
    ::_exit(0);
  }
  const auto start = Clock::now();
  bool killed = false;
  for (;;) {
    int status = 0;
    const pid_t ended = ::waitpid(pid, &status, WNOHANG);
    if (ended == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!killed && killNow()) {
      ::kill(pid, SIGKILL);
      killed = true;
    }
    if (Clock::now() - start > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      fault = "the child did not end in time";
      return false;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
}

// Notices the first change of a file: its content rewritten in place or another file put in
// its place.
class CFileWatch {
 public:
  explicit CFileWatch(const fs::path& path) : path(path), before(Stat()) {}

  // When the file was first seen changed, or nothing yet.
  std::optional<Clock::time_point> Changed() {
    if (!changed) {
      const struct stat now = Stat();
      if (now.st_ino != before.st_ino || now.st_size != before.st_size ||
          now.st_mtim.tv_sec != before.st_mtim.tv_sec ||
          now.st_mtim.tv_nsec != before.st_mtim.tv_nsec) {
        changed = Clock::now();
      }
    }
    return changed;
  }

 private:
  struct stat Stat() const {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st;
  }

  fs::path path;
  struct stat before;
  std::optional<Clock::time_point> changed;
};

// How the file saved over lies, which decides how it is saved.
enum class Layout {
  // One name: replaced by a new file.
  OneName,
  // Several names: rewritten in place, its old content in a backup beside it.
  HardLinked,
  // One name in a folder that takes no new file: rewritten in place, its old content in a
  // backup in the state folder.
  InClosedFolder,
};

struct SCase {
  const char* name;
  const char* extension;
  Layout layout;
};

class CKilledSaves {
 public:
  explicit CKilledSaves(const SCase& c)
      : kase(c),
        format(*FormatForExtension(c.extension)),
        target(folder.path / (std::string("course.") + c.extension)),
        other(folder.path / (std::string("other.") + c.extension)),
        stateHome(state.path.c_str(), nullptr),
        backups(state.path / "holmark" / "save-backups") {
    BuildCourse(oldCourse, 0);
    BuildCourse(newCourse, 1e-5);
    WriteCourseBytes(format, oldCourse, oldBytes);
    // The new course as its file gives it back: the binary format rounds.
    std::vector<std::uint8_t> newBytes;
    WriteCourseBytes(format, newCourse, newBytes);
    ReadCourseBytes(format, newBytes, newAsRead, "course");
  }

  // Puts the old file back, alone in the folder, with no backup in the state folder.
  void Reset(std::string& fault) {
    closed.reset();
    for (const auto& entry : fs::directory_iterator(folder.path)) fs::remove_all(entry.path());
    fs::remove_all(backups);
    std::ofstream(target, std::ios::binary)
        .write(reinterpret_cast<const char*>(oldBytes.data()),
               static_cast<std::streamsize>(oldBytes.size()));
    if (kase.layout == Layout::HardLinked) fs::create_hard_link(target, other);
    if (kase.layout == Layout::InClosedFolder) {
      closed = std::make_unique<CClosedFolder>(folder.path);
      if (!closed->Closed()) fault = "the folder cannot be closed to new files";
    }
  }

  // How long a save takes that nobody stops, and how much of it comes after the file first
  // changed.
  void TimeOneSave(Clock::duration& whole, Clock::duration& rewrite, std::string& fault) {
    Reset(fault);
    if (!fault.empty()) return;
    CFileWatch watch(target);
    const auto start = Clock::now();
    if (!RunInChild([&] { Save(); }, [&] { return watch.Changed(), false; }, kSaveDeadline,
                    fault)) {
      return;
    }
    const auto end = Clock::now();
    whole = end - start;
    rewrite = end - watch.Changed().value_or(end);
    const std::string state = Check();
    if (state != "new") fault = "a save that was not stopped left " + state;
    savedBytes = Bytes(target);
  }

  // Saves and kills the save that long after it started, or after the file first changed;
  // gives what the file held then, or "" with the fault.
  std::string KillAfter(Clock::duration delay, bool fromChange, std::string& fault) {
    Reset(fault);
    if (!fault.empty()) return "";
    CFileWatch watch(target);
    const auto start = Clock::now();
    RunInChild([&] { Save(); },
               [&] {
                 const auto changed = watch.Changed();
                 if (!fromChange) return Clock::now() - start >= delay;
                 return changed && Clock::now() - *changed >= delay;
               },
               kKilledDeadline, fault);
    return fault.empty() ? Check() : "";
  }

 private:
  void Save() {
    bool contentFault = false;
    SaveCourseFile(format, newCourse, target, contentFault);
  }

  // "old", "new" or "cut off", or what is wrong.
  std::string Check() {
    const fs::path backup = FindSaveBackup(target);
    const bool backedUp = !backup.empty();
    const bool besideExpected = kase.layout == Layout::HardLinked;
    if (fs::exists(fs::symlink_status(SaveBackupPath(target))) && !besideExpected) {
      return "a backup beside a file whose folder does not take one";
    }
    if (!FileNamesIn(backups).empty() && kase.layout != Layout::InClosedFolder) {
      return "a backup in the state folder of a file whose own folder takes one";
    }
    if (backedUp) {
      if (kase.layout == Layout::OneName) return "a backup of a file that is replaced";
      if (Bytes(backup) != oldBytes) return "a backup that is not the whole old file";
      struct stat st {
      }, file{};
      ::stat(backup.c_str(), &st);
      ::stat(target.c_str(), &file);
      if ((st.st_mode & 0777 & ~file.st_mode) != 0) return "a backup open to more than the file";
    }
    if (kase.layout == Layout::InClosedFolder && backedUp) {
      struct stat st {};
      ::stat(backups.c_str(), &st);
      if ((st.st_mode & 077) != 0) return "a state folder open to others";
    }
    if (kase.layout == Layout::HardLinked) {
      struct stat a {
      }, b{};
      if (::stat(target.c_str(), &a) != 0 || ::stat(other.c_str(), &b) != 0 ||
          a.st_ino != b.st_ino || a.st_nlink != 2) {
        return "the hard link broken";
      }
    }
    const std::vector<std::uint8_t> bytes = Bytes(target);
    if (bytes == oldBytes) return "old";
    // The file a whole save wrote, unless the time it stamps has moved on since.
    if (bytes == savedBytes) return "new";
    CCourse read;
    std::string reason;
    if (ReadCourseBytes(format, bytes, read, "course", &reason)) {
      // Saving stamps the time; everything else must be the new course.
      newAsRead.modificationTime = read.modificationTime;
      const std::string difference = CompareCourses(read, newAsRead);
      return difference.empty() ? "new" : "a course that is neither: " + difference;
    }
    if (!backedUp) return "neither course, and no backup (" + reason + ")";
    if (SaveBackupNote(target) !=
        "; its content before the last save is kept in " + backup.string()) {
      return "a failure that does not name the backup";
    }
    return "cut off";
  }

  const SCase& kase;
  CourseFileFormat format;
  TempFolder folder;
  fs::path target;
  fs::path other;
  // The user's state folder, where the backups of files in closed folders go.
  TempFolder state;
  CStateHome stateHome;
  fs::path backups;
  std::unique_ptr<CClosedFolder> closed;
  CCourse oldCourse;
  CCourse newCourse;
  CCourse newAsRead;
  std::vector<std::uint8_t> oldBytes;
  std::vector<std::uint8_t> savedBytes;
};

TEST(KilledSave, LeavesTheWholeOldOrNewCourseOrAFileThatFailsWithItsBackupKept) {
  const SCase cases[] = {
      {"XML, hard-linked", "pvsx", Layout::HardLinked},
      {"binary, hard-linked", "pvs", Layout::HardLinked},
      {"XML, one name", "pvsx", Layout::OneName},
      {"binary, one name in a folder that takes no new file", "pvs", Layout::InClosedFolder},
  };
  const bool foldersClose = [] {
    TempFolder probe;
    return CClosedFolder(probe.path).Closed();
  }();
  for (const SCase& c : cases) {
    if (c.layout == Layout::InClosedFolder && !foldersClose) {
      RecordProperty(std::string(c.name), "skipped: folders cannot be closed to new files here");
      continue;
    }
    CKilledSaves saves(c);
    std::string fault;
    Clock::duration whole{};
    Clock::duration rewrite{};
    saves.TimeOneSave(whole, rewrite, fault);
    ASSERT_EQ(fault, "") << c.name;
    std::map<std::string, int> seen;
    // Moments spread over the whole save, and as many again over the part of it that rewrites
    // the file, where a kill does harm if any does.
    for (int k = 0; k < 2 * kKillsPerCase; ++k) {
      const bool fromChange = k >= kKillsPerCase;
      // After the change, at once and then twice as late each time: the file may be whole
      // again within a millisecond.
      const int i = k % kKillsPerCase;
      const auto delay = fromChange
                             ? (i == 0 ? Clock::duration{} : rewrite / (1 << (kKillsPerCase - i)))
                             : whole * (2 * i + 1) / (2 * kKillsPerCase);
      const std::string state = saves.KillAfter(delay, fromChange, fault);
      ASSERT_EQ(fault, "") << c.name;
      ASSERT_TRUE(state == "old" || state == "new" || state == "cut off")
          << c.name << ", killed "
          << std::chrono::duration_cast<std::chrono::microseconds>(delay).count() << " us after "
          << (fromChange ? "the file first changed: " : "the save began: ") << state;
      ++seen[state];
    }
    std::string summary;
    for (const auto& [state, count] : seen) summary += " " + state + " " + std::to_string(count);
    RecordProperty(std::string(c.name), summary);
  }
}

}  // namespace
