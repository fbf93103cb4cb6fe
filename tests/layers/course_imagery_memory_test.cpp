/*
 * Stores imagery layers per course and a list of recent imagery in a JSON file, and checks what a
 * new CCourseImageryMemory on that file gives back. A second object on the same path stands for a
 * restart or for another running editor. What counts is therefore what Remember and AddRecent have
 * put on disk, not what one object holds in memory.
 */
#include "layers/course_imagery_memory.h"

#include <gtest/gtest.h>

#include <fstream>

#include "temp_folder.h"

namespace {

SLayerSettings Layer(const std::string& location, bool visible = true, int opacity = 100) {
  return {.source = {.location = location}, .visible = visible, .opacityPercent = opacity};
}

// gtest builds a new fixture object for each test, so every test starts with its own folder and no
// file.
class CourseImageryMemory : public ::testing::Test {
 protected:
  // The two folders in between don't exist at first, so saving has to create them.
  std::filesystem::path File() const { return folder.path / "data" / "holmark" / "imagery.json"; }
  TempFolder folder;
};

TEST_F(CourseImageryMemory, EachCourseGetsBackItsOwnLayersAfterARestart) {
  const SLayerSettings service{.source = {.location = "https://tiles.example/{z}/{x}/{y}.png",
                                          .name = "Example tiles",
                                          .attribution = "\u00a9 Example",
                                          .maxZoom = 17},
                               .visible = false,
                               .opacityPercent = 35};
  {
    // The inner scope ends this object before the file is opened again, as when the program is
    // closed.
    CCourseImageryMemory memory(File());
    memory.Remember("/courses/a.pvs", {Layer("/imagery/a.tif"), service});
    memory.Remember("/courses/b.pvsx", {Layer("/imagery/b.tif", true, 60)});
  }
  CCourseImageryMemory again(File());
  EXPECT_EQ(again.Recall("/courses/a.pvs"),
            (std::vector<SLayerSettings>{Layer("/imagery/a.tif"), service}));
  EXPECT_EQ(again.Recall("/courses/b.pvsx"),
            (std::vector<SLayerSettings>{Layer("/imagery/b.tif", true, 60)}));
  EXPECT_EQ(again.Recall("/courses/c.pvs"), std::nullopt) << "never seen";
  // A course that had imagery and has none now is told apart from one never seen.
  again.Remember("/courses/a.pvs", {});
  // The object that wrote is still alive while a new one reads the file, so Remember must save at
  // once and not on destruction.
  EXPECT_EQ(CCourseImageryMemory(File()).Recall("/courses/a.pvs"), std::vector<SLayerSettings>{});
  // Courses without layers leave no trace.
  again.Remember("/courses/d.pvs", {});
  EXPECT_EQ(CCourseImageryMemory(File()).Recall("/courses/d.pvs"), std::nullopt);
}

TEST_F(CourseImageryMemory, TwoEditorsKeepEachOthersCourses) {
  CCourseImageryMemory first(File());
  // Both objects open before either has written, so neither knows of the other's course. Each save
  // has to take in what the file holds by then; writing only its own state would lose the other's
  // entry.
  CCourseImageryMemory second(File());
  first.Remember("/courses/a.pvs", {Layer("/imagery/a.tif")});
  second.Remember("/courses/b.pvs", {Layer("/imagery/b.tif")});
  second.AddRecent({.location = "/imagery/b.tif"});
  first.AddRecent({.location = "/imagery/a.tif"});
  CCourseImageryMemory third(File());
  EXPECT_TRUE(third.Recall("/courses/a.pvs"));
  EXPECT_TRUE(third.Recall("/courses/b.pvs"));
  ASSERT_EQ(third.Recent().size(), 2u);
  // The first editor added its imagery last, so that leads the list, ahead of the entry the second
  // editor saved before it.
  EXPECT_EQ(third.Recent()[0].location, "/imagery/a.tif");
}

TEST_F(CourseImageryMemory, RecentImageryKeepsTheNewestFirstWithinItsCapacity) {
  CCourseImageryMemory memory(File());
  // Ten entries go into a list that keeps eight, so 0 and 1 fall out and 9 down to 2 remain.
  // Adding 5 again moves it to the front without a second entry, and nothing more is dropped.
  for (int i = 0; i < 10; ++i) memory.AddRecent({.location = "/i/" + std::to_string(i) + ".tif"});
  // One already listed moves up, with the name it was given this time.
  memory.AddRecent({.location = "/i/5.tif", .name = "Five"});
  const CCourseImageryMemory again(File());
  const auto& recent = again.Recent();
  ASSERT_EQ(recent.size(), CCourseImageryMemory::kRecentCapacity);
  const std::vector<std::string> expected = {"/i/5.tif", "/i/9.tif", "/i/8.tif", "/i/7.tif",
                                             "/i/6.tif", "/i/4.tif", "/i/3.tif", "/i/2.tif"};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(recent[i].location, expected[i]);
  EXPECT_EQ(recent[0].name, "Five");
}

TEST_F(CourseImageryMemory, TheCourseRememberedLongestAgoIsForgottenFirst) {
  CCourseImageryMemory memory(File());
  // One course more than fits, so exactly the first, /c/0.pvs, must give way while /c/1.pvs stays.
  const std::size_t count = CCourseImageryMemory::kCourseCapacity + 1;
  for (std::size_t i = 0; i < count; ++i) {
    memory.Remember("/c/" + std::to_string(i) + ".pvs", {Layer("/i.tif")});
  }
  CCourseImageryMemory again(File());
  EXPECT_FALSE(again.Recall("/c/0.pvs"));
  EXPECT_TRUE(again.Recall("/c/1.pvs"));
  EXPECT_TRUE(again.Recall("/c/" + std::to_string(count - 1) + ".pvs"));
}

TEST_F(CourseImageryMemory, AFileThatCannotBeReadCountsAsEmptyAndIsWrittenAnew) {
  const struct {
    const char* name;
    const char* content;
  } cases[] = {
      {"not JSON", "{\"courses\": [ {\"path\": "},
      {"another shape", "[1, 2, 3]"},
      {"wrong types",
       "{\"recent\": 5, \"courses\": [{\"path\": 7}, {\"path\": \"/x.pvs\", "
       "\"layers\": [{\"location\": 3}, {\"name\": \"no place\"}]}]}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The output stream does not create folders, so they are made here before the damaged file is
    // written.
    std::filesystem::create_directories(File().parent_path());
    // The unnamed stream is closed at the end of this statement, so the content is on disk before
    // the next line opens the file.
    std::ofstream(File()) << c.content;
    CCourseImageryMemory memory(File());
    EXPECT_TRUE(memory.Recent().empty());
    // Either answer is accepted, no record or an empty list, because only the third case mentions
    // this course at all.
    const auto layers = memory.Recall("/x.pvs");
    EXPECT_TRUE(!layers || layers->empty()) << "entries without a location are passed over";
    memory.Remember("/x.pvs", {Layer("/i.tif")});
    EXPECT_EQ(CCourseImageryMemory(File()).Recall("/x.pvs"),
              std::vector<SLayerSettings>{Layer("/i.tif")});
  }
}

}  // namespace
