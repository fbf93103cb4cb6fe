// The hole list keeps each thumbnail's markers as a picture and draws it again only when its
// hole changed: after every kind of change the editor makes, the list must look as a list
// drawn afresh from the course.
#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "application_fixture.h"
#include "document/update_hint.h"
#include "history/undo_group.h"
#include "hole_builder.h"
#include "holelist/thumbnail_list.h"
#include "model/course.h"
#include "model/move_markers.h"
#include "paint/painter_surface.h"
#include "qt/thumbnail_view.h"

namespace {

// A course of four holes, each with a reference, a target, a green area, a fairway line and
// some trees, laid out differently from hole to hole.
void FillCourse(CCourse& course) {
  course.ResetToDefault();
  course.holes.resize(4);
  for (std::size_t h = 0; h < course.holes.size(); ++h) {
    CHole& hole = *course.holes[h];
    const CMarker ref = AddReference(hole);
    const double length = 150 + 60.0 * static_cast<double>(h);
    AddAt(AddSet(hole, MarkerType::Tgt), ref, 10, length);
    CMarkerSet& green = AddSet(hole, MarkerType::Grn, DisplayMode::FloodFilled);
    for (const auto& [east, north] : {std::pair{-10.0, 0.0}, {10.0, 0.0}, {10.0, 25.0}}) {
      AddAt(green, ref, east, length - 15 + north);
    }
    CMarkerSet& fairway = AddSet(hole, MarkerType::Fway, DisplayMode::Joined, true);
    for (int k = 0; k < 12; ++k) AddAt(fairway, ref, -25 + 4.0 * k, 40 + 8.0 * k);
    CMarkerSet& trees = AddSet(hole, MarkerType::Tree);
    for (int k = 0; k < 20; ++k) AddAt(trees, ref, 30 + 2.5 * k, 20 + 7.0 * k * k / 10);
  }
}

class KeptThumbnails : public Application {
 protected:
  void SetUp() override {
    CCourse course;
    FillCourse(course);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(WriteCourseBytes(CourseFileFormat::Binary, course, bytes));
    const std::string path = (folder.path / "four.pvs").string();
    ASSERT_TRUE(WriteFileSafely(path, bytes));
    app = Start({path});
  }

  CThumbnailView& List() { return app->HoleList(); }
  CCourse& Course() { return app->Document().GetCourse(); }

  // What the list shows beside its scroll bar, and the same list drawn afresh from the course,
  // every marker drawn; "" when they agree.
  std::string Difference() {
    QApplication::processEvents();
    const QImage shown = List().grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int width = List().width() - List().findChild<QScrollBar*>()->width();
    CThumbnailList fresh;
    fresh.client = {0, 0, width, List().height()};
    fresh.Attach(Course());
    // Every step here leaves the current hole selected: a click selects it, and a rebuild
    // selects the current hole. The list may have scrolled to show it.
    fresh.thumbnails[static_cast<std::size_t>(Course().ClampCurrentHole())]->selected = true;
    fresh.scrollBar.SetPosition(List().findChild<QScrollBar*>()->value());
    fresh.Layout(true);
    QImage drawn(shown.size(), QImage::Format_RGB32);
    // Hole numbers come out at the screen's size, as in the list's own image.
    drawn.setDotsPerMeterX(static_cast<int>(List().logicalDpiX() / 0.0254 + 0.5));
    drawn.setDotsPerMeterY(static_cast<int>(List().logicalDpiY() / 0.0254 + 0.5));
    drawn.fill(List().palette().color(QPalette::Window));
    {
      // On a recorder's terms: nothing kept, every marker drawn.
      CPainterSurface surface(drawn, SPictureStyle{.antialiased = false, .recorded = true});
      fresh.Paint(surface, Course());
    }
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < width; ++x) {
        if (shown.pixel(x, y) != drawn.pixel(x, y)) {
          return "pixel " + std::to_string(x) + "," + std::to_string(y);
        }
      }
    }
    return "";
  }

  void Press(int key) {
    QTest::keyClick(&List(), static_cast<Qt::Key>(key));
  }
  // A click in the middle of the thumbnail, the list at its top.
  void Click(int index) {
    const int width = List().width() - List().findChild<QScrollBar*>()->width();
    const int height = width * 8 / 5;
    QTest::mouseClick(&List(), Qt::LeftButton, {},
                      QPoint(width / 2, 15 + index * (height + 15) + height / 2));
  }

  std::unique_ptr<CHolmarkApplication> app;
};

TEST_F(KeptThumbnails, TheListLooksDrawnAfreshAfterEveryKindOfChange) {
  ASSERT_EQ(Difference(), "") << "at the start";
  struct SStep {
    const char* what;
    std::function<void()> run;
  };
  const std::vector<SStep> steps = {
      {"an edit of the current hole",
       [this] {
         CHole& hole = *Course().GetCurrentHole();
         std::vector<CMarker*> greens;
         hole.GetTypeList(MarkerType::Grn)->CollectMarkers(greens);
         std::vector<std::int32_t> ids;
         for (const CMarker* m : greens) ids.push_back(m->markerId);
         app->Document().Commit(
             MoveMarkers(hole, ids, [](CMarker& m) { m.latitude += 3e-6; }), UpdateHint::ViewEdit);
       }},
      {"undo", [this] { app->Frame().RunCommand(ID_EDIT_UNDO); }},
      {"redo", [this] { app->Frame().RunCommand(ID_EDIT_REDO); }},
      {"a click on another hole", [this] { Click(2); }},
      {"an edit of that hole",
       [this] {
         CHole& hole = *Course().GetCurrentHole();
         std::vector<CMarker*> trees;
         hole.GetTypeList(MarkerType::Tree)->CollectMarkers(trees);
         std::unique_ptr<CUndoAction> action;
         hole.RemoveMarkers({trees[3]->markerId, trees[7]->markerId}, &action);
         app->Document().Commit(std::move(action), UpdateHint::ViewEdit);
       }},
      {"a hole inserted", [this] { Press(Qt::Key_Insert); }},
      {"undo of the insert", [this] { app->Frame().RunCommand(ID_EDIT_UNDO); }},
      {"a hole deleted",
       [this] {
         Click(1);
         Press(Qt::Key_Delete);
       }},
      {"undo of the delete", [this] { app->Frame().RunCommand(ID_EDIT_UNDO); }},
      {"markers shown", [this] { app->Frame().RunCommand(ID_SHOW_MARKERS); }},
      {"imperial units", [this] { app->Frame().RunCommand(ID_IMPERIAL_UNITS); }},
      {"the whole course", [this] { app->Frame().RunCommand(ID_WHOLE_COURSE); }},
      {"a hole again", [this] { Click(0); }},
  };
  for (const SStep& step : steps) {
    step.run();
    EXPECT_EQ(Difference(), "") << "after " << step.what;
  }
  // The changes reached the model: the list did not merely stay as it was.
  EXPECT_EQ(Course().GetHoleCount(), 4);
  EXPECT_EQ(Course().holes[2]->GetTypeList(MarkerType::Tree)->MarkerCount(), 18);
}

}  // namespace
