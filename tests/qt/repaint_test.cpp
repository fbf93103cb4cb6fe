#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTest>
#include <algorithm>
#include <map>
#include <vector>

#include "app/command_table.h"
#include "application_fixture.h"
#include "hole_builder.h"
#include "qt/holmark_view.h"
#include "qt/main_frame.h"
#include "qt/thumbnail_view.h"

namespace {

// Records every paint of every widget of the application, with the part it repainted.
class PaintLog : public QObject {
 public:
  PaintLog() { QApplication::instance()->installEventFilter(this); }
  ~PaintLog() override { QApplication::instance()->removeEventFilter(this); }
  PaintLog(const PaintLog&) = delete;
  PaintLog& operator=(const PaintLog&) = delete;

  std::vector<std::pair<QObject*, QRect>> paints;

  std::vector<QRect> Of(const QObject* widget) const {
    std::vector<QRect> rects;
    for (const auto& [painted, rect] : paints) {
      if (painted == widget) rects.push_back(rect);
    }
    return rects;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      paints.emplace_back(watched, static_cast<QPaintEvent*>(event)->rect());
    }
    return false;
  }
};

class Repaint : public Application {
 protected:
  // An editor with a hole of a reference, a target and a sand area, shown and painted.
  std::unique_ptr<CHolmarkApplication> StartWithHole() {
    CCourse course;
    course.ResetToDefault();
    CHole& hole = *course.GetHole(0);
    const CMarker& ref = AddReference(hole);
    AddAt(AddSet(hole, MarkerType::Tgt), ref, 0, 300);
    CMarkerSet& sand = AddSet(hole, MarkerType::Sand, DisplayMode::FloodFilled);
    for (const auto& [east, north] : {std::pair{20, 100}, {60, 100}, {60, 150}, {20, 150}}) {
      AddAt(sand, ref, east, north);
    }
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(WriteCourseBytes(CourseFileFormat::Binary, course, bytes));
    const std::string path = (folder.path / "hole.pvs").string();
    EXPECT_TRUE(WriteFileSafely(path, bytes));
    auto app = Start({path});
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&app->Frame()));
    Flush(app->Frame());
    return app;
  }

  static void Move(QWidget& widget, QPoint at, Qt::MouseButtons buttons = Qt::NoButton) {
    QMouseEvent event(QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
    Flush(widget);
  }

  // Lets the window paint all that the last event left to paint: a read-out repaints in steps
  // that take more than one turn of the event loop.
  static void Flush(QWidget&) { QTest::qWait(50); }

  static std::map<QLabel*, QString> ReadoutTexts(CMainFrame& frame) {
    std::map<QLabel*, QString> texts;
    for (const int control : {CMainFrame::kPositionReadout, CMainFrame::kPointerReadout,
                              CMainFrame::kCourseOffsetReadout, CMainFrame::kHoleOffsetReadout,
                              CMainFrame::kMarkerReadout}) {
      auto* label = frame.findChild<QLabel*>(QString("readout%1").arg(control));
      texts[label] = label->text();
    }
    return texts;
  }
};

// A pointer moving over the hole changes the position and distance read-outs and nothing of
// the picture: the read-outs whose texts changed are repainted, and no other widget.
TEST_F(Repaint, PointerMovesRepaintOnlyTheReadoutsTheyChange) {
  auto app = StartWithHole();
  CMainFrame& frame = app->Frame();
  CHolmarkView& view = app->CourseView();
  Move(view, {view.width() / 2, view.height() / 2});
  for (const QPoint step : {QPoint(1, 0), QPoint(2, 0), QPoint(0, 30), QPoint(-40, -10), QPoint(0, 0)}) {
    const QPoint at = QPoint(view.width() / 2, view.height() / 2) + step;
    const std::map<QLabel*, QString> before = ReadoutTexts(frame);
    const PaintLog log;
    Move(view, at);
    const std::map<QLabel*, QString> after = ReadoutTexts(frame);
    std::vector<QObject*> changed;
    for (const auto& [label, text] : after) {
      if (before.at(label) != text) changed.push_back(label);
    }
    std::vector<QObject*> painted;
    for (const auto& [widget, rect] : log.paints) {
      if (std::find(painted.begin(), painted.end(), widget) == painted.end()) {
        painted.push_back(widget);
      }
    }
    std::sort(changed.begin(), changed.end());
    std::sort(painted.begin(), painted.end());
    const auto names = [](const std::vector<QObject*>& widgets) {
      std::string text;
      for (const QObject* widget : widgets) {
        text += std::string(widget->metaObject()->className()) + " " +
                widget->objectName().toStdString() + "; ";
      }
      return text;
    };
    EXPECT_EQ(painted, changed) << "move by " << step.x() << "," << step.y() << ": painted "
                                << names(painted) << "changed " << names(changed);
    if (step != QPoint(0, 0)) {
      EXPECT_FALSE(changed.empty()) << "the position follows the pointer";
    }
  }
}

// Feedback drawn while the button is down, the measuring line here, shows at once, and the
// view repaints the part of its picture the line took, not all of it.
TEST_F(Repaint, DragFeedbackRepaintsTheFiguresPartOfTheView) {
  auto app = StartWithHole();
  CHolmarkView& view = app->CourseView();
  app->Frame().RunCommand(ID_MEASURE);
  const QPoint start(view.width() / 2, view.height() / 2);
  Move(view, start);
  QMouseEvent press(QEvent::MouseButtonPress, start, view.mapToGlobal(start), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&view, &press);
  Flush(view);
  const PaintLog log;
  const QPoint end = start + QPoint(30, 20);
  Move(view, end, Qt::LeftButton);
  const std::vector<QRect> repainted = log.Of(&view);
  ASSERT_FALSE(repainted.empty()) << "the measuring line is shown";
  QRect all;
  for (const QRect& rect : repainted) all |= rect;
  EXPECT_TRUE(all.contains(QRect(start, end).normalized()));
  EXPECT_LT(all.width() * all.height(), view.width() * view.height() / 4);
  EXPECT_TRUE(log.Of(&app->HoleList()).empty());
}

}  // namespace
