/*
 * Checks how a filter text becomes a list of file types, and how an extension and a type are found
 * from each other. The filters of the document class serve as input beside made-up ones, so
 * changing those filters means changing the expected lists here.
 */
#include "app/file_type.h"

#include <gtest/gtest.h>

#include "document/holmark_doc.h"

namespace {

TEST(FileType, ReadsTheTypesOfAFilterUpToItsEnd) {
  const struct {
    const char* filter;
    std::vector<SFileType> types;
  } cases[] = {
      {CHolmarkDoc::kOpenFilter,
       {{"Course files (*.pvs *.pvsx *.pvsb)", {"*.pvs", "*.pvsx", "*.pvsb"}},
        {"Pinvale files (*.pvs)", {"*.pvs"}},
        {"Pinvale XML files (*.pvsx)", {"*.pvsx"}},
        {"Pinvale BEBin files (*.pvsb)", {"*.pvsb"}},
        {"All Files (*.*)", {"*.*"}}}},
      {"PDF files (*.pdf)|*.pdf||", {{"PDF files (*.pdf)", {"*.pdf"}}}},
      // Without the closing "||", and with a description left without patterns.
      {"KML files|*.kml|Other", {{"KML files", {"*.kml"}}}},
      {"Maps|*.osm;;*.osm.pbf;||", {{"Maps", {"*.osm", "*.osm.pbf"}}}},
      {"||*.kml||", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileTypesOf(c.filter), c.types) << c.filter;
  }
}

// Only the first pattern counts: "*.osm" before "*.osm.pbf" gives "osm". The default "pvs" steps
// in when there is no pattern, when it does not begin with "*.", or when its extension holds a
// wildcard, as in "*.pv?".
TEST(FileType, ATypedNameTakesTheTypesExtensionElseTheDefault) {
  const struct {
    std::vector<std::string> patterns;
    const char* extension;
  } cases[] = {
      {{"*.pvsx"}, "pvsx"},
      {{"*.kml", "*.kmz"}, "kml"},
      {{"*.osm", "*.osm.pbf"}, "osm"},
      {{"*.*"}, "pvs"},
      {{"*"}, "pvs"},
      {{"*.pv?"}, "pvs"},
      {{"course.txt"}, "pvs"},
      {{}, "pvs"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExtensionForType({"type", c.patterns}, "pvs"), c.extension)
        << testing::PrintToString(c.patterns);
  }
}

// Case is ignored, and an extension no type names falls back to type 0. In the open filter "pvsx"
// also gives 0, since the combined first type lists it before its own type does.
TEST(FileType, AnExtensionChoosesTheFirstTypeThatNamesIt) {
  const auto save = FileTypesOf(CHolmarkDoc::kSaveFilter);
  const auto open = FileTypesOf(CHolmarkDoc::kOpenFilter);
  const struct {
    const std::vector<SFileType>& types;
    const char* extension;
    std::size_t type;
  } cases[] = {
      {save, "pvs", 0}, {save, "pvsx", 1}, {save, "PVSB", 2}, {save, "", 0},
      {save, "kml", 0}, {save, "*", 0},    {open, "pvsx", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TypeForExtension(c.types, c.extension), c.type) << c.extension;
  }
}

}  // namespace
