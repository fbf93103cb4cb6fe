/*
 * Checks how CCourseFileName takes a path apart into title, extension, name and format. FromPath
 * does the splitting, and the tests compare what the accessors give with the expected text. One
 * test covers absolute paths and the empty one, the other paths that start from the current
 * folder.
 */
#include "document/course_file_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(CourseFileName, TakesThePathApartOnce) {
  struct Case {
    std::string given;
    std::string path;
    std::string title;
    std::string extension;
    std::string name;
    std::optional<CourseFileFormat> format;
  };
  // The last dot of the file name parts title and extension: a.b.pvs gives "a.b" and "pvs". A name
  // without a dot has an empty extension and no format.
  const Case cases[] = {
      {"/c/links.pvsx", "/c/links.pvsx", "links", "pvsx", "links.pvsx", CourseFileFormat::Xml},
      {"/c/a.b.pvs", "/c/a.b.pvs", "a.b", "pvs", "a.b.pvs", CourseFileFormat::Binary},
      {"/c/x.pvsb", "/c/x.pvsb", "x", "pvsb", "x.pvsb", CourseFileFormat::BigEndian},
      // Only the exact extension names a format.
      {"/c/UPPER.PVS", "/c/UPPER.PVS", "UPPER", "PVS", "UPPER.PVS", std::nullopt},
      {"/c/notes.txt", "/c/notes.txt", "notes", "txt", "notes.txt", std::nullopt},
      // A dot in a folder's name is no extension of the file.
      {"/c/v1.pvs/course", "/c/v1.pvs/course", "course", "", "course", std::nullopt},
      // "." steps go; ".." stays, since after a link it need not lead back.
      {"/c/./x.pvsb", "/c/x.pvsb", "x", "pvsb", "x.pvsb", CourseFileFormat::BigEndian},
      {"/c/link/../x.pvs", "/c/link/../x.pvs", "x", "pvs", "x.pvs", CourseFileFormat::Binary},
      {"", "", "", "", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    const CCourseFileName file = CCourseFileName::FromPath(c.given);
    EXPECT_EQ(file.Path(), c.path);
    EXPECT_EQ(file.Title(), c.title);
    EXPECT_EQ(file.Extension(), c.extension);
    EXPECT_EQ(file.Name(), c.name);
    EXPECT_EQ(file.Format(), c.format);
  }
}

TEST(CourseFileName, ARelativePathStartsInTheCurrentFolder) {
  // Asked at run time, since it depends on where the tests were started.
  const fs::path here = fs::current_path();
  for (const std::string given : {"heath.pvs", "./heath.pvs"}) {
    SCOPED_TRACE(given);
    const CCourseFileName file = CCourseFileName::FromPath(given);
    // Both spellings must give the same absolute path, without the "./" step.
    EXPECT_EQ(file.Path(), (here / "heath.pvs").string());
    EXPECT_EQ(file.Name(), "heath.pvs");
  }
  EXPECT_EQ(CCourseFileName::FromPath("sub/heath.pvsx").Path(),
            (here / "sub" / "heath.pvsx").string());
}

}  // namespace
