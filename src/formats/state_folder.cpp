/*
 * Works out the user's state folder from environment values alone, without touching the disk, and
 * separately creates a folder path level by level, so a caller makes the folder before writing
 * into it.
 */
#include "formats/state_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "formats/file_io.h"

namespace fs = std::filesystem;

fs::path HolmarkStateFolder(const char* xdgStateHome, const char* home) {
  fs::path base;
  if (xdgStateHome && fs::path(xdgStateHome).is_absolute()) {
    base = xdgStateHome;
  } else if (home && *home) {
    base = fs::path(home) / ".local" / "state";
  } else {
    return {};
  }
  return base / "holmark";
}

fs::path HolmarkStateFolder() {
  return HolmarkStateFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

bool MakePrivateFolders(const fs::path& folder, std::string* reason) {
  fs::path made;
  // For /home/u/.local the steps are /, /home, /home/u and /home/u/.local; those already there
  // give EEXIST and keep their mode, as 0700 applies only to folders made here.
  for (const fs::path& step : folder) {
    made /= step;
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
      if (reason) *reason = made.string() + ": " + SystemReason(errno);
      return false;
    }
  }
  // EEXIST also comes back when the last name is a plain file, so the type is checked here; stat
  // follows links, so a link to a folder passes.
  struct stat status {};
  if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
    if (reason) *reason = folder.string() + ": not a folder";
    return false;
  }
  return true;
}
