/*
 * Sends the print, preview and hole book commands to CPrintCommands and checks the pages that
 * reach a fake output, then compares the drawing of a page with that of the view. The commands
 * turn the document into SPrintedPage values, and the output receives these as one list per
 * command, so most checks are on page contents and not on pixels. Dialog answers have to be queued
 * before the command that asks for them. The PrintedPages test works without the commands and
 * calls DrawPagePicture directly.
 */
#include "view/print_commands.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/command_table.h"
#include "app/holmark_app.h"
#include "document/holmark_doc.h"
#include "fake_document_host.h"
#include "fake_file_dialogs.h"
#include "fake_message_box.h"
#include "fake_page_output.h"
#include "fake_recent_file_list.h"
#include "hole_builder.h"
#include "hole_shapes.h"
#include "memory_settings_backend.h"
#include "recording_surface.h"
#include "view/course_picture.h"
#include "view/hole_transform.h"
#include "view/printed_pages.h"
#include "view/zoom_state.h"

namespace {

// The services come first because doc is built from them, and commands comes last because it takes
// doc, app and the fakes. Holes are counted from 0 here and from 1 in titles, so the current hole
// 1 is "Hole 2" on paper.
class PrintCommands : public ::testing::Test {
 protected:
  PrintCommands() {
    CCourse& course = doc.GetCourse();
    course.holes.resize(3);
    course.name = "Heathmoor";
    // Comments are stored with CR LF line ends, while the tests expect pages to carry a bare LF.
    course.comment = "Links\r\ncourse";
    course.GetHole(1)->name = "Gorse";
    course.GetHole(1)->comment = "Blind\r\ntee shot";
    course.currentHole = 1;
  }

  FakeDocumentHost host;
  FakeMessageBox messages;
  FakeFileDialogs dialogs;
  FakeRecentFileList recentFiles;
  MemorySettingsBackend settings;
  CHolmarkDoc doc{DocumentServices{host, messages, dialogs, recentFiles, settings}};
  FakePageOutput output;
  CHolmarkApp app{settings};
  CPrintCommands commands{doc, app, output, dialogs, messages};
};

TEST_F(PrintCommands, PrintAndPreviewShowTheCurrentHoleOrTheWholeCourse) {
  const SPrintedPage hole{.hole = 1, .title = "Hole 2: Gorse", .comment = "Blind\ntee shot"};
  const SPrintedPage course{.wholeCourse = true, .title = "Heathmoor", .comment = "Links\ncourse"};
  EXPECT_TRUE(commands.OnCommand(ID_FILE_PRINT));
  EXPECT_TRUE(commands.OnCommand(ID_FILE_PRINT_PREVIEW));
  doc.SetWholeCourse(true);
  EXPECT_TRUE(commands.OnCommand(ID_FILE_PRINT));
  // One inner list per command: two prints, the hole and then the course, while the preview lands
  // in its own list. The file command below is refused, as it is not one of the print commands.
  EXPECT_EQ(output.printed, (std::vector<std::vector<SPrintedPage>>{{hole}, {course}}));
  EXPECT_EQ(output.previewed, (std::vector<std::vector<SPrintedPage>>{{hole}}));
  EXPECT_FALSE(commands.OnCommand(ID_FILE_OPEN));
}

TEST_F(PrintCommands, TheHoleBookHasTheCourseAndThenEveryHole) {
  // The save dialog takes its suggestions from this: the folder of the course file, and its base
  // name with pdf as the extension.
  doc.GetCourse().SetFileInfo("/courses/heathmoor.pvs", "heathmoor", "pvs");
  dialogs.answers.push_back("/books/heathmoor.pdf");
  EXPECT_TRUE(commands.OnCommand(ID_EXPORT_HOLE_BOOK));
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(dialogs.requests[0].kind, FileDialogKind::Save);
  EXPECT_EQ(dialogs.requests[0].initialFolder, "/courses");
  EXPECT_EQ(dialogs.requests[0].initialFileName, "heathmoor.pdf");
  EXPECT_EQ(dialogs.requests[0].defaultExtension, "pdf");
  EXPECT_TRUE(dialogs.requests[0].overwritePrompt);
  ASSERT_EQ(output.written.size(), 1u);
  EXPECT_EQ(output.written[0].first, "/books/heathmoor.pdf");
  const auto& pages = output.written[0].second;
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_TRUE(pages[0].wholeCourse);
  EXPECT_EQ(pages[0].title, "Heathmoor");
  for (int i = 0; i < 3; ++i) {
    // Page 0 is the course, so hole i is on page i + 1.
    EXPECT_FALSE(pages[i + 1].wholeCourse);
    EXPECT_EQ(pages[i + 1].hole, i);
  }
  // A hole without a name gets its number alone, with no colon after it.
  EXPECT_EQ(pages[1].title, "Hole 1");
  EXPECT_EQ(pages[2].title, "Hole 2: Gorse");
  EXPECT_TRUE(messages.errors.empty());
  EXPECT_EQ(dialogs.requests[0].title, "Export hole book (PDF)");
  // The message counts holes and not pages, three against four, and names the file without its
  // folder.
  EXPECT_EQ(host.statusMessages, std::vector<std::string>{"Wrote 3 holes to heathmoor.pdf"});
}

TEST_F(PrintCommands, ACancelledOrFailedBookIsHandled) {
  // An empty answer stands for a cancelled dialog, which is no error: nothing is written and no
  // message appears.
  dialogs.answers.push_back(std::nullopt);
  commands.OnCommand(ID_EXPORT_HOLE_BOOK);
  EXPECT_TRUE(output.written.empty());
  EXPECT_TRUE(messages.errors.empty());

  output.writeFailure = "no space left on device";
  dialogs.answers.push_back("/nowhere/book.pdf");
  commands.OnCommand(ID_EXPORT_HOLE_BOOK);
  // A failed write gives one general error with the reason from the output as its detail. The
  // status line must stay empty, since it would report success.
  EXPECT_EQ(messages.errors, std::vector<std::string>{"Failed to write the hole book"});
  EXPECT_EQ(messages.details, std::vector<std::string>{"no space left on device"});
  EXPECT_TRUE(host.statusMessages.empty()) << "nothing was written";
}

TEST_F(PrintCommands, NothingToPrintWithoutHoles) {
  // currentHole still says 1 now, although there is no hole to go with it. The commands are sent
  // even though they are disabled, and have to stop before they reach the output or open a dialog.
  doc.GetCourse().holes.clear();
  for (const int id : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_EXPORT_HOLE_BOOK}) {
    SCommandState state;
    ASSERT_TRUE(commands.OnUpdateCommand(id, state));
    EXPECT_FALSE(state.enabled) << id;
    commands.OnCommand(id);
  }
  EXPECT_TRUE(output.printed.empty());
  EXPECT_TRUE(output.previewed.empty());
  EXPECT_TRUE(dialogs.requests.empty());
}

TEST_F(PrintCommands, WithYardagesOnPagesEachHolePageCarriesItsYardages) {
  BuildPlayableHole(*doc.GetCourse().GetHole(1));
  CHole& third = *doc.GetCourse().GetHole(2);
  AddReference(third);
  PlaceTarget(third, {0, 200});
  const struct {
    bool yardages;
    bool imperial;
    // Holes 1, 2 and 3; the first has no reference, the third no green.
    std::vector<std::string> lines;
  } cases[] = {
      {false, true, {"", "", ""}},
      {true, true, {"", "Length 387 yd \u00b7 green 370 / 383 / 396 yd", "Length 219 yd"}},
      {true, false, {"", "Length 354 m \u00b7 green 338 / 350 / 362 m", "Length 200 m"}},
  };
  for (const auto& c : cases) {
    // Preference commands flip their setting, so each is sent when the present value is not the
    // one wanted.
    if (app.PageYardages() != c.yardages) app.OnPreferenceCommand(ID_PAGE_YARDAGES);
    if (app.Imperial() != c.imperial) app.OnPreferenceCommand(ID_IMPERIAL_UNITS);
    // Emptied for each case, so that index 0 below is the output of this pass.
    output.printed.clear();
    output.written.clear();
    commands.OnCommand(ID_FILE_PRINT);
    dialogs.answers.push_back("/books/heathmoor.pdf");
    commands.OnCommand(ID_EXPORT_HOLE_BOOK);
    ASSERT_EQ(output.printed.size(), 1u);
    // The fixture makes hole 1 current, hence the second of the expected lines.
    EXPECT_EQ(output.printed[0][0].yardages, c.lines[1]) << "the current hole, printed";
    ASSERT_EQ(output.written.size(), 1u);
    const auto& book = output.written[0].second;
    ASSERT_EQ(book.size(), 4u);
    EXPECT_EQ(book[0].yardages, "") << "the course page";
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(book[i + 1].yardages, c.lines[i]) << "hole " << i + 1;
    }
  }
}

TEST(PrintedPages, APageDrawsItsHoleAsTheViewDrawsTheCurrentOne) {
  CCourse course;
  for (int i = 0; i < 3; ++i) course.holes.push_back(std::make_unique<CHole>());
  CHole& hole = *course.holes[2];
  const CMarker& ref = AddReference(hole);
  AddAt(AddSet(hole, MarkerType::Tgt), ref, 10, 300);
  AddAt(AddSet(hole, MarkerType::Grn), ref, 5, 310);
  const SRect client{0, 0, 500, 700};
  const SDisplayPreferences preferences{false, false, false};

  // The view's drawing of hole 3 as the current hole...
  course.currentHole = 2;
  CRecordingSurface viewSurface(true);
  CHoleTransform transform;
  const CZoomState zoom;
  DrawCoursePicture(viewSurface, &course, false, PrepareViewSurface(viewSurface, client), zoom,
                    preferences, SPictureOptions{}, transform);

  // ...is the page's drawing of hole 3 while hole 1 is current, which stays so.
  course.currentHole = 0;
  CRecordingSurface pageSurface(true);
  DrawPagePicture(pageSurface, course, {.hole = 2, .title = "Hole 3"},
                  PrepareViewSurface(pageSurface, client), preferences);
  EXPECT_EQ(course.currentHole, 0);
  // Calls of all kinds are compared by number, and then lines, rectangles and texts by content.
  // Both surfaces went through PrepareViewSurface first, so its calls are in both counts.
  ASSERT_EQ(pageSurface.calls.size(), viewSurface.calls.size());
  EXPECT_EQ(pageSurface.Lines(), viewSurface.Lines());
  EXPECT_EQ(pageSurface.Rectangles(), viewSurface.Rectangles());
  EXPECT_EQ(pageSurface.Texts(), viewSurface.Texts());

  // A hole without data says so, without the ground of the hole whose frame the view borrows
  // for it (a page "Hole 1" would show hole 3); the course page draws the course plan.
  CRecordingSurface empty(true);
  DrawPagePicture(empty, course, {.hole = 0, .title = "Hole 1"}, PrepareViewSurface(empty, client),
                  preferences);
  EXPECT_EQ(empty.Texts(), std::vector<std::string>{"This hole has no data yet."});
  EXPECT_TRUE(empty.Rectangles().empty());
  CRecordingSurface plan(true);
  DrawPagePicture(plan, course, {.wholeCourse = true}, PrepareViewSurface(plan, client),
                  preferences);
  // Of the three holes just the last has markers, so its number is the one text on the plan.
  EXPECT_EQ(plan.Texts(), std::vector<std::string>{"3"});
}

}  // namespace
