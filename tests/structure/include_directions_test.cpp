#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The folders under src whose headers the files of one folder may include, and whether they may
// include Qt. A folder missing from a row is a dependency the design does not have: adding one
// is a decision to take here, not one that slips in.
struct SFolderRule {
  const char* folder;
  std::set<std::string> mayInclude;
  bool mayIncludeQt = false;
};

const std::vector<SFolderRule>& Rules() {
  static const std::vector<SFolderRule> rules = {
      // The course and its edits: plain C++, nothing of the files.
      {"model", {"history"}},
      {"history", {}},
      {"formats", {"model", "history"}},
      // The window logic, written against the platform interfaces, one way: the application's
      // preferences and settings, then the document, then the panes and their commands.
      {"platform", {"model", "check"}},
      {"app", {"formats", "model", "platform"}},
      {"document", {"app", "formats", "history", "interchange", "model", "platform"}},
      {"holelist", {"app", "document", "history", "model", "platform", "view"}},
      {"import", {"app", "document", "formats", "history", "model", "platform"}},
      {"view", {"app", "check", "document", "history", "imagery", "import", "model", "platform"}},
  };
  return rules;
}

// The src folder of each quoted include of the file, and whether it includes Qt.
void ReadIncludes(const fs::path& file, std::set<std::string>& folders, bool& qt) {
  static const std::regex quoted(R"(^\s*#\s*include\s*"([a-z_]+)/)");
  static const std::regex angled(R"(^\s*#\s*include\s*<Q)");
  std::ifstream in(file);
  std::string line;
  std::smatch match;
  while (std::getline(in, line)) {
    if (std::regex_search(line, match, quoted)) folders.insert(match[1]);
    if (std::regex_search(line, angled)) qt = true;
  }
}

TEST(IncludeDirections, EachFolderIncludesOnlyWhatItBuildsOn) {
  const fs::path src = fs::path(HOLMARK_SOURCE_DIR) / "src";
  for (const SFolderRule& rule : Rules()) {
    const fs::path folder = src / rule.folder;
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    int files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
      const std::string extension = entry.path().extension().string();
      if (extension != ".h" && extension != ".cpp") continue;
      ++files;
      std::set<std::string> folders;
      bool qt = false;
      ReadIncludes(entry.path(), folders, qt);
      folders.erase(rule.folder);
      for (const std::string& included : folders) {
        EXPECT_TRUE(rule.mayInclude.count(included))
            << entry.path().lexically_relative(src) << " includes " << included << "/";
      }
      EXPECT_TRUE(rule.mayIncludeQt || !qt)
          << entry.path().lexically_relative(src) << " includes Qt";
    }
    EXPECT_GT(files, 0) << rule.folder;
  }
}

// No two folders of the rules include each other: every dependency runs one way.
TEST(IncludeDirections, NoTwoFoldersDependOnEachOther) {
  for (const SFolderRule& a : Rules()) {
    for (const SFolderRule& b : Rules()) {
      if (a.folder == b.folder) continue;
      EXPECT_FALSE(a.mayInclude.count(b.folder) && b.mayInclude.count(a.folder))
          << a.folder << " and " << b.folder;
    }
  }
}

}  // namespace
