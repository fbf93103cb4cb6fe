/*
 * Checks the course files named by a list of paths and reports on them as text or JSON, with a
 * status for the whole run. Folders are first expanded into entries, then several threads load and
 * check the files, each writing its result into its own entry. Only after all threads have
 * finished are the entries printed, on the calling thread and in collection order, so the output
 * does not depend on which file was done first.
 */
#include "cli/check_command.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <new>
#include <nlohmann/json.hpp>
#include <system_error>
#include <thread>

#include "check/course_check.h"
#include "check/problem_text.h"
#include "cli/course_loading.h"
#include "cli/printable_text.h"
#include "formats/file_io.h"
#include "model/course.h"

namespace fs = std::filesystem;

namespace {

// One course file to check, or a path that gave none.
struct SFileCheck {
  std::string file;
  // Set only once loading and checking have both finished; until then the check holds no result to
  // print.
  bool read = false;
  // A reason already present after collecting marks a path that is not to be opened; otherwise
  // loading fills it in on failure.
  CliError failure = {};
  SCourseCheck check = {};
};

void AddFailure(std::vector<SFileCheck>& entries, const std::string& path,
                const std::string& what) {
  entries.push_back({.file = path, .failure = {path, what}});
}

// The course files of a folder and its subfolders, by name; other files are passed over.
void AddFolder(const std::string& folder, std::vector<SFileCheck>& entries) {
  std::vector<std::string> found;
  std::error_code error;
  fs::recursive_directory_iterator it(folder, error);
  // An error ends the walk, but files found up to then are kept and checked; the folder's own
  // failure is added after them.
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    // Kept apart from the walk's error, so an entry whose type cannot be read is passed over
    // without ending the walk.
    std::error_code typeError;
    if (it->is_regular_file(typeError) && FormatForExtension(ExtensionOf(it->path()))) {
      found.push_back(it->path().string());
    }
  }
  // The directory walk has no defined order; sorting makes the report repeatable.
  std::sort(found.begin(), found.end());
  for (std::string& file : found) entries.push_back({.file = std::move(file)});
  if (error) {
    AddFailure(entries, folder, SystemReason(error.value()));
  } else if (found.empty()) {
    AddFailure(entries, folder, "no course files (.pvs, .pvsx, .pvsb) in the folder");
  }
}

std::vector<SFileCheck> CollectFiles(const std::vector<std::string>& paths) {
  std::vector<SFileCheck> entries;
  for (const std::string& path : paths) {
    std::error_code error;
    if (fs::is_directory(path, error)) {
      AddFolder(path, entries);
    } else {
      // Anything else is read as a course file, which says why it cannot be one.
      entries.push_back({.file = path});
    }
  }
  return entries;
}

void CheckFile(SFileCheck& entry, const CUnits& units) {
  // An exception leaving a thread's function would end the whole program, so running out of memory
  // is turned into a failure of this one file.
  try {
    // Each call has a course of its own, so the threads share no model data.
    CCourse course;
    if (!LoadCourse(entry.file, course, entry.failure)) return;
    entry.check = CheckCourse(course, units);
    entry.read = true;
  } catch (const std::bad_alloc&) {
    entry.read = false;
    entry.failure = {entry.file, "out of memory"};
  }
}

// Checks the files on every processor; each thread takes the next file as it finishes one, and
// reads and checks it on its own.
void CheckAll(std::vector<SFileCheck>& entries, const CUnits& units) {
  // These pointers lead into the entries, so that vector must not grow until the threads are
  // joined.
  std::vector<SFileCheck*> pending;
  for (SFileCheck& entry : entries) {
    if (entry.failure.what.empty()) pending.push_back(&entry);
  }
  if (pending.empty()) return;
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // The atomic increment hands out each index once, so no two threads touch the same entry and
    // no lock is needed. A thread stops on drawing an index past the end.
    for (std::size_t i = next++; i < pending.size(); i = next++) CheckFile(*pending[i], units);
  };
  // The processor count may be reported as 0, hence at least one thread. The upper bound must not
  // be below 1, which the return on an empty list ensures. Three files on eight processors use
  // three threads: two in the pool and the calling one.
  const std::size_t threads =
      std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, pending.size());
  std::vector<std::thread> pool;
  for (std::size_t t = 1; t < threads; ++t) {
    try {
      pool.emplace_back(work);
    } catch (const std::system_error&) {
      // No more threads to be had: the ones running share the files.
      break;
    }
  }
  work();
  // Every started thread must be joined before its object is destroyed, and before the results are
  // read.
  for (std::thread& thread : pool) thread.join();
}

std::string Summary(const SCourseCheck& check) {
  return ProblemCountText(check.Count(ProblemSeverity::Error),
                          check.Count(ProblemSeverity::Warning));
}

void PrintText(const SFileCheck& entry, const CUnits& units, std::ostream& out) {
  const SCourseCheck& check = entry.check;
  out << PrintableText(entry.file) << ": " << Summary(check) << "\n";
  for (const SCourseProblem& problem : check.problems) {
    // A width lasts for one item only, but left alignment stays in force, so right alignment is
    // restored for the yardage table and whatever is written next.
    out << "  " << std::left << std::setw(8) << SeverityName(problem.severity) << std::setw(23)
        << ProblemCodeName(problem.code) << problem.message << std::right << "\n";
  }
  if (check.holes.empty()) return;
  auto column = [&](const std::optional<double>& metres) {
    out << std::setw(9) << (metres ? DistanceText(*metres, units) : "-");
  };
  out << "  hole   length    front   centre     back\n";
  for (const SHoleYardage& hole : check.holes) {
    out << "  " << std::setw(4) << hole.hole;
    column(hole.length);
    column(hole.greenFront);
    column(hole.greenCentre);
    column(hole.greenBack);
    out << "\n";
  }
}

// Metres to the centimetre.
nlohmann::ordered_json Metres(const std::optional<double>& metres) {
  // Becomes a JSON null, so the key is present even when there is no distance.
  if (!metres) return nullptr;
  // 123.456 becomes 12345.6, rounds to 12346 and comes out as 123.46.
  return std::round(*metres * 100) / 100;
}

nlohmann::ordered_json FileJson(const SFileCheck& entry) {
  nlohmann::ordered_json file = {{"file", entry.file}};
  // An unread file carries only its name and the reason, without empty lists that could pass for a
  // check that found nothing.
  if (!entry.read) {
    file["error"] = entry.failure.what;
    return file;
  }
  nlohmann::ordered_json problems = nlohmann::ordered_json::array();
  for (const SCourseProblem& problem : entry.check.problems) {
    problems.push_back({{"hole", problem.hole},
                        {"severity", SeverityName(problem.severity)},
                        {"code", ProblemCodeName(problem.code)},
                        {"message", problem.message}});
  }
  nlohmann::ordered_json holes = nlohmann::ordered_json::array();
  for (const SHoleYardage& hole : entry.check.holes) {
    holes.push_back({{"hole", hole.hole},
                     {"length_m", Metres(hole.length)},
                     {"green_front_m", Metres(hole.greenFront)},
                     {"green_centre_m", Metres(hole.greenCentre)},
                     {"green_back_m", Metres(hole.greenBack)}});
  }
  file["problems"] = std::move(problems);
  file["holes"] = std::move(holes);
  return file;
}

}  // namespace

int CheckCourseFiles(const SCheckRequest& request, std::ostream& out, std::ostream& err) {
  std::vector<SFileCheck> entries = CollectFiles(request.paths);
  // JSON carries metres, whatever the text would show.
  const CUnits units(request.output == CheckOutput::Text && request.imperial);
  CheckAll(entries, units);

  int status = kCheckPassed;
  nlohmann::ordered_json document = nlohmann::ordered_json::array();
  for (const SFileCheck& entry : entries) {
    if (!entry.read) {
      PrintFailure(entry.failure, err);
      // An unreadable file outranks errors in either order: this overwrites any status, while the
      // branch below changes only a passed one.
      status = kCheckUnreadable;
    } else if (entry.check.HasErrors() && status == kCheckPassed) {
      status = kCheckErrors;
    }
    if (request.output == CheckOutput::Json) {
      document.push_back(FileJson(entry));
    } else if (entry.read) {
      PrintText(entry, units, out);
    }
  }
  // Cleared so that a code left over from earlier work is not given as the reason for a failed
  // write.
  errno = 0;
  if (request.output == CheckOutput::Json) {
    // File names need not be UTF-8.
    out << document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
  }
  // Buffered output may fail only when it is flushed, so the stream is tested afterwards. A failed
  // write replaces whatever status the checks gave.
  out.flush();
  if (!out) {
    PrintFailure({"standard output", errno != 0 ? SystemReason(errno) : "write error"}, err);
    return kCheckUnreadable;
  }
  return status;
}
