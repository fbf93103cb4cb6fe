#include "qt/thumbnail_view.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTest>

#include "app/command_table.h"
#include "document/clipboard_archive.h"
#include "editor_fixture.h"
#include "hole_builder.h"
#include "holelist/thumbnail_pane.h"
#include "qt/qt_clipboard.h"

namespace {

TEST(ThumbnailView, ClickMakesTheHoleCurrentAndUndoNamesIt) {
  Editor editor("A");
  editor.Activate();
  QTest::mouseClick(&editor.view, Qt::LeftButton, {}, Editor::Thumbnail(2));
  EXPECT_EQ(editor.doc.GetCourse().currentHole, 2);
  const SCommandState undo = editor.State(editor.doc, ID_EDIT_UNDO);
  EXPECT_TRUE(undo.enabled);
  EXPECT_EQ(undo.text, "Undo 'change hole'");

  QTest::keyClick(&editor.view, Qt::Key_Down);
  EXPECT_EQ(editor.doc.GetCourse().currentHole, 3);
  QTest::keyClick(&editor.view, Qt::Key_Insert);
  EXPECT_EQ(editor.doc.GetCourse().GetHoleCount(), 19);
  EXPECT_EQ(editor.State(editor.doc, ID_EDIT_UNDO).text, "Undo 'add hole'");
}

// Qt offers a key to the focused widget before it triggers a shortcut. The action stays
// untriggered only if the list claims Delete at that point; the key then removes the hole instead.
TEST(ThumbnailView, ListKeysWinOverWindowShortcuts) {
  Editor editor("A");
  QAction deleteMarkers("Delete");
  deleteMarkers.setShortcut(QKeySequence(Qt::Key_Delete));
  int triggered = 0;
  QObject::connect(&deleteMarkers, &QAction::triggered, [&triggered] { ++triggered; });
  editor.view.addAction(&deleteMarkers);
  editor.Activate();
  QTest::mouseClick(&editor.view, Qt::LeftButton, {}, Editor::Thumbnail(1));
  QTest::keyClick(&editor.view, Qt::Key_Delete);
  EXPECT_EQ(triggered, 0);
  EXPECT_EQ(editor.doc.GetCourse().GetHoleCount(), 17);
  // With hole 1 gone, the holes behind it move up by one, so "A2" is found at index 1.
  EXPECT_EQ(editor.doc.GetCourse().GetHole(1)->name, "A2");
}

TEST(ThumbnailView, ScrollBarFollowsTheList) {
  Editor editor("A");
  editor.Activate();
  auto* bar = editor.view.findChild<QScrollBar*>();
  ASSERT_NE(bar, nullptr);
  // 18 holes in a pane of 600: the list is 15 * 19 + 160 * 18 = 3165 high.
  EXPECT_TRUE(bar->isEnabled());
  EXPECT_EQ(bar->pageStep(), 600);
  EXPECT_EQ(bar->maximum(), 3165 - 600 + 1);
  // The steps depend on the height of the list, not of the pane: 316 is a tenth of 3165 and 791 a
  // quarter, both rounded down. The page jump is therefore longer than the bar's own pageStep of
  // 600.
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(bar->value(), 316);
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(bar->value(), 316 + 791);
  // The thumbnails moved with the bar: this click lands on hole 6.
  QTest::mouseClick(&editor.view, Qt::LeftButton, {}, QPoint(50, 15 + 175 * 6 + 80 - 1107));
  // The click was at y = 1145 - 1107 = 38, the middle of hole 6 after scrolling. In an unscrolled
  // list the same point lies on hole 0.
  EXPECT_EQ(editor.doc.GetCourse().currentHole, 6);
}

TEST(ThumbnailView, CopyAndPasteActOnHolesOnlyWhileTheListIsActive) {
  Editor source("A");
  AddReference(*source.doc.GetCourse().GetHole(5));
  source.doc.GetCourse().currentHole = 5;
  QGuiApplication::clipboard()->clear();
  // Not active: Copy and Paste belong to the course view, Export stays off.
  EXPECT_FALSE(source.view.OnCommand(ID_EDIT_COPY));
  SCommandState state;
  EXPECT_FALSE(source.view.OnUpdateCommand(ID_EDIT_PASTE, state));
  EXPECT_FALSE(source.State(source.view, ID_EXPORT_HOLES).enabled);

  source.Activate();
  EXPECT_TRUE(source.State(source.view, ID_EDIT_COPY).enabled);
  EXPECT_TRUE(source.view.OnCommand(ID_EDIT_COPY));
  EXPECT_TRUE(CQtClipboard().HasFormat(kHoleClipboardFormat));

  // A second editor takes the hole from the system clipboard.
  Editor target("B");
  target.Activate();
  target.doc.GetCourse().currentHole = 7;
  EXPECT_TRUE(target.State(target.view, ID_EDIT_PASTE).enabled);
  EXPECT_TRUE(target.view.OnCommand(ID_EDIT_PASTE));
  EXPECT_EQ(target.doc.GetCourse().GetHole(7)->name, "A5");
  EXPECT_TRUE(target.doc.GetCourse().GetHole(7)->HasReference());
  EXPECT_EQ(target.State(target.doc, ID_EDIT_UNDO).text, "Undo 'replace hole'");
}

}  // namespace

namespace {

QColor ToQColor(SRgb c) {
  return QColor(c.r, c.g, c.b);
}

// Counts exact matches only, so blended edge pixels are left out. QRect's bottom and right are the
// last row and column inside it, hence the inclusive loops.
int CountPixels(const QImage& image, const QRect& area, const QColor& colour) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) count += image.pixelColor(x, y) == colour;
  }
  return count;
}

// A reference, a target 200 m ahead and a square water area between them.
void AddWaterHole(CHole& hole) {
  const CMarker& ref = AddReference(hole);
  CMarkerSet& area = AddSet(hole, MarkerType::Wat, DisplayMode::FloodFilled);
  for (const auto& [east, north] :
       {std::pair{-40.0, 60.0}, {40.0, 60.0}, {40.0, 140.0}, {-40.0, 140.0}}) {
    AddAt(area, ref, east, north);
  }
  AddAt(AddSet(hole, MarkerType::Tgt), ref, 0, 200);
}

TEST(ThumbnailView, PaintsFramesNumbersAndMarkers) {
  Editor editor("A");
  CCourse& course = editor.doc.GetCourse();
  CHole& hole = *course.GetHole(1);
  AddWaterHole(hole);
  editor.Activate();
  QTest::mouseClick(&editor.view, Qt::LeftButton, {}, Editor::Thumbnail(1));
  const QImage image = editor.view.grab().toImage();

  const QColor background(235, 255, 235);
  const QColor water = ToQColor(MarkerTypeInfo(MarkerType::Wat).colour);
  const QRect first(0, 15, 100, 160);
  const QRect second(0, 190, 100, 160);
  EXPECT_EQ(image.pixelColor(5, 30), background);
  // Only the selected thumbnail has a green frame.
  EXPECT_EQ(image.pixelColor(0, 15), background);
  EXPECT_EQ(image.pixelColor(0, 190), QColor(0, 255, 0));
  EXPECT_EQ(image.pixelColor(99, 349), QColor(0, 255, 0));
  // The gaps show the pane.
  EXPECT_EQ(image.pixelColor(50, 182), editor.view.palette().color(QPalette::Window));
  // The area and the current hole's red number are in the second thumbnail only.
  EXPECT_EQ(CountPixels(image, first, water), 0);
  EXPECT_GT(CountPixels(image, second, water), 1000);
  EXPECT_EQ(CountPixels(image, first, QColor(255, 0, 0)), 0);
  EXPECT_GT(CountPixels(image, second, QColor(255, 0, 0)), 10);
}

TEST(ThumbnailView, AWiderListShowsTheHolesLargerInTheSameProportions) {
  Editor editor("A");
  CHole& hole = *editor.doc.GetCourse().GetHole(0);
  AddWaterHole(hole);
  editor.view.Pane().OnUpdate(UpdateHint::Course);
  const int bar = editor.view.findChild<QScrollBar*>()->sizeHint().width();
  const QColor water = ToQColor(MarkerTypeInfo(MarkerType::Wat).colour);
  const QColor background(235, 255, 235);
  const QColor frame(0, 255, 0);
  struct Case {
    int width;  // of the thumbnails, the list's scroll bar aside
  };
  int narrowWater = 0;
  for (const Case c : {Case{100}, Case{300}, Case{101}}) {
    SCOPED_TRACE(c.width);
    editor.view.resize(c.width + bar, 600);
    const QImage image = editor.view.grab().toImage();
    // As wide as the list and 8/5 of that high, under the first gap: the frame of the current
    // hole, which the rebuild framed, runs along its edges.
    const int height = c.width * 8 / 5;
    EXPECT_EQ(image.pixelColor(c.width - 1, 15), frame);
    EXPECT_EQ(image.pixelColor(c.width - 1, 15 + height - 1), frame);
    EXPECT_EQ(image.pixelColor(c.width - 2, 15 + height - 2), background);
    EXPECT_EQ(image.pixelColor(c.width / 2, 15 + height + 7),
              editor.view.palette().color(QPalette::Window))
        << "the second gap";
    // The hole is drawn at the thumbnail's size: three times as wide, nine times the area.
    const int count = CountPixels(image, QRect(0, 15, c.width, height), water);
    if (c.width == 100) narrowWater = count;
    if (c.width == 300) {
      EXPECT_GT(count, narrowWater * 8);
      EXPECT_LT(count, narrowWater * 10);
    }
  }
  EXPECT_GT(narrowWater, 1000);
}

}  // namespace
