/*
 * Checks that the imagery layers follow the course the document holds: opening a course recalls
 * the layers kept under its path, and a new course starts with none. The fixture is itself the
 * document's host, so a title change reaches the imagery through it, while a replaced course
 * arrives through the handler set in the constructor. Layers open in the background, so a test
 * calls SettleOpening before it looks at a layer's final state. What is kept lies in imagery.json
 * in the fixture's folder.
 */
#include "layers/course_imagery.h"

#include <gtest/gtest.h>

#include "document/holmark_doc.h"
#include "fake_document_host.h"
#include "fake_file_dialogs.h"
#include "fake_message_box.h"
#include "fake_recent_file_list.h"
#include "layers/course_imagery_memory.h"
#include "layers_fixture.h"
#include "memory_settings_backend.h"

namespace {

const SMark kCentre{0.9, 0.1};

// A document whose imagery follows it as the editor wires them: the course replaced, then the
// file named.
class CourseImagery : public ::testing::Test, public LayersFixture, public FakeDocumentHost {
 protected:
  CourseImagery() {
    doc.SetReplacedHandler([this](const std::string& path) { imagery.CourseReplaced(path); });
  }
  // The path is taken from the course, not from the title text, so the imagery gets the full file
  // path as its key.
  void TitleChanged(const std::string& title) override {
    FakeDocumentHost::TitleChanged(title);
    imagery.CourseNamed(doc.GetCourse().filePath);
  }

  // The extension picks the format, so a name must end in one that FormatForExtension knows, as
  // its result is dereferenced unchecked. A failed save fails the test, but the path is still
  // returned.
  std::string CourseFile(const std::string& name) {
    const std::string path = (folder.path / name).string();
    CCourse course;
    course.ResetToDefault();
    bool contentFault = false;
    EXPECT_TRUE(SaveCourseFile(*FormatForExtension(ExtensionOf(path)), course, path, contentFault));
    return path;
  }

  CCourseImageryMemory memory{folder.path / "imagery.json"};
  ::CCourseImagery imagery{stack, memory};
  FakeMessageBox messages;
  FakeFileDialogs dialogs;
  FakeRecentFileList recentFiles;
  MemorySettingsBackend settings;
  // Declared last, so it is built after the fakes it is handed and destroyed before them.
  CHolmarkDoc doc{DocumentServices{*this, messages, dialogs, recentFiles, settings}};
};

TEST_F(CourseImagery, ACourseOpenedAgainBringsBackItsLayersAndANewCourseHasNone) {
  const std::string ortho = Raster("ortho.tif", kCentre), older = Raster("older.tif", kCentre);
  const std::string first = CourseFile("first.pvs"), second = CourseFile("second.pvsx");
  ASSERT_TRUE(doc.OnOpenDocument(first));
  // An added layer goes on top, so adding older and then ortho gives the order ortho, older, and
  // index 1 below is older.
  stack.Add(LayerOf(older), LayerOrigin::User);
  stack.Add(LayerOf(ortho), LayerOrigin::User);
  ASSERT_TRUE(SettleOpening());
  stack.SetVisible(1, false);

  // The steps build on one another: the first course can only come back with its layers once
  // another course has taken its place.
  const struct {
    const char* name;
    std::function<bool()> open;
    std::vector<std::string> layers;
  } steps[] = {
      {"another course", [&] { return doc.OnOpenDocument(second); }, {}},
      {"the first again", [&] { return doc.OnOpenDocument(first); }, {ortho, older}},
      {"a new course", [&] { return doc.OnFileNew(); }, {}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    ASSERT_TRUE(step.open());
    // Compared before the opening settles, because the recalled layers must be listed at once,
    // whatever becomes of their files.
    EXPECT_EQ(Locations(), step.layers);
    ASSERT_TRUE(SettleOpening());
  }
  doc.OnOpenDocument(first);
  ASSERT_TRUE(SettleOpening());
  ASSERT_EQ(stack.Layers().size(), 2u);
  EXPECT_EQ(stack.Layers()[0].state, LayerState::Open);
  EXPECT_FALSE(stack.Layers()[1].settings.visible) << "hidden as it was left";
  EXPECT_EQ(imagery.Path(), first);
}

TEST_F(CourseImagery, ANewCourseSavedUnderANameKeepsItsLayersForThatFile) {
  const std::string ortho = Raster("ortho.tif", kCentre);
  stack.Add(LayerOf(ortho), LayerOrigin::User);
  ASSERT_TRUE(SettleOpening());
  EXPECT_EQ(imagery.Path(), "");
  const std::string saved = (folder.path / "new.pvs").string();
  dialogs.answers.push_back(saved);
  doc.OnFileSaveAs();
  ASSERT_TRUE(messages.Silent());
  EXPECT_EQ(imagery.Path(), saved);
  EXPECT_EQ(memory.Recall(saved), std::vector<SLayerSettings>{LayerOf(ortho)});
  // Saved again under another name, both files have the layers, and a change reaches the new one.
  const std::string copy = (folder.path / "copy.pvsx").string();
  dialogs.answers.push_back(copy);
  doc.OnFileSaveAs();
  // The settled change must reach only the entry of copy.pvsx. The entry of new.pvs still equals
  // the untouched settings, which shows that the two files do not share one list.
  stack.SetOpacity(0, 50, OpacityEdit::Settled);
  EXPECT_EQ(memory.Recall(saved), std::vector<SLayerSettings>{LayerOf(ortho)});
  ASSERT_TRUE(memory.Recall(copy));
  EXPECT_EQ(memory.Recall(copy)->front().opacityPercent, 50);
}

TEST_F(CourseImagery, AFileOfACourseThatWentStaysListedAsUnreadable) {
  const std::string ortho = Raster("ortho.tif", kCentre);
  const std::string course = CourseFile("c.pvs");
  ASSERT_TRUE(doc.OnOpenDocument(course));
  stack.Add(LayerOf(ortho), LayerOrigin::User);
  ASSERT_TRUE(SettleOpening());
  // The course is left before its raster is deleted, so the reopening below has to find the layer
  // through the memory alone.
  ASSERT_TRUE(doc.OnFileNew());
  std::filesystem::remove(ortho);
  ASSERT_TRUE(doc.OnOpenDocument(course));
  ASSERT_TRUE(SettleOpening());
  EXPECT_TRUE(messages.Silent()) << "no message box at opening a course";
  ASSERT_EQ(stack.Layers().size(), 1u);
  EXPECT_EQ(stack.Layers()[0].state, LayerState::Unreadable);
  EXPECT_TRUE(stack.StatusLine().starts_with("Imagery \"ortho.tif\": cannot be read"))
      << stack.StatusLine();
  // The failed opening leaves the remembered entry as it was.
  EXPECT_EQ(memory.Recall(course), std::vector<SLayerSettings>{LayerOf(ortho)});
}

}  // namespace
