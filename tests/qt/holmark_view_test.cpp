/*
 * Draws a small hole in a real course view and checks the pixels, the readout texts and the
 * picture put on the clipboard. The fixture joins a real document, application object and view
 * with fakes for the windows, files and readouts around them. Tests act through mouse events,
 * command ids and update hints, then grab the view again and look for the colours of the marker
 * types. Pixel positions in the tests rely on the view being 400 by 300.
 */
#include "qt/holmark_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>

#include "app/command_table.h"
#include "app/holmark_app.h"
#include "document/holmark_doc.h"
#include "fake_document_host.h"
#include "fake_file_dialogs.h"
#include "fake_message_box.h"
#include "fake_readout_sink.h"
#include "fake_recent_file_list.h"
#include "fake_set_height_window.h"
#include "hole_builder.h"
#include "memory_settings_backend.h"
#include "model/course.h"
#include "qt/qt_clipboard.h"
#include "view/course_view_logic.h"
#include "view/draw_layout.h"

namespace {

QRgb Rgb(SRgb c) {
  // qRgb sets the alpha to 255, which is also what pixel() gives for an RGB32 image, so the two
  // can be compared directly.
  return qRgb(c.r, c.g, c.b);
}

QRgb TypeColour(MarkerType type) {
  return Rgb(MarkerTypeInfo(type).colour);
}

// The pixels of one colour: how many, and their middle.
struct ColourArea {
  int count = 0;
  QPoint centre;
};

ColourArea FindColour(const QImage& image, QRgb colour) {
  ColourArea area;
  long long sx = 0, sy = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Only exact matches count; edge pixels blended with the background are left out.
      if (image.pixel(x, y) != colour) continue;
      ++area.count;
      sx += x;
      sy += y;
    }
  }
  // With no match the centre stays at (0, 0), so callers check the count first. The mean is cut to
  // whole pixels: columns 10 and 13 give 11.
  if (area.count > 0) area.centre = QPoint(sx / area.count, sy / area.count);
  return area;
}

class CourseViewTest : public ::testing::Test {
 protected:
  // Runs after the members are built, so the view exists already while the hole is filled: a
  // reference, a target 120 away from it, and a flood-filled water area with corners at 20 and 50
  // by 40 and 80.
  CourseViewTest() {
    CHole& hole = *document.GetCourse().GetCurrentHole();
    const CMarker& ref = AddReference(hole);
    AddAt(AddSet(hole, MarkerType::Tgt), ref, 0, 120);
    CMarkerSet& water = AddSet(hole, MarkerType::Wat, DisplayMode::FloodFilled);
    AddAt(water, ref, 20, 40);
    AddAt(water, ref, 50, 40);
    AddAt(water, ref, 50, 80);
    AddAt(water, ref, 20, 80);
    view.resize(400, 300);
    // The scroll bars report themselves visible only when their parent is shown, so BarsVisible
    // depends on this.
    view.show();
  }

  // Grabbing paints the view anew, so the image shows its present state without waiting for a
  // paint event. One fixed format lets whole images be compared with ==.
  QImage Shown() { return view.grab().toImage().convertToFormat(QImage::Format_RGB32); }

  void Mouse(QEvent::Type type, QPoint p, Qt::MouseButtons buttons) {
    // Qt names no causing button for a move. The buttons argument is what is held after the event,
    // so a release passes none.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(p), view.mapToGlobal(QPointF(p)), button, buttons,
                      Qt::NoModifier);
    // Delivered before the call returns, so a test can check the outcome on its next line.
    QApplication::sendEvent(&view, &event);
  }

  bool BarsVisible() const {
    const auto bars = view.findChildren<QScrollBar*>();
    EXPECT_EQ(bars.size(), 2);
    // True only when both bars show; one hidden bar is enough for false.
    return bars.size() == 2 && bars[0]->isVisible() && bars[1]->isVisible();
  }

  // The order of these members matters: the fakes are handed to the document, and the document and
  // application to the view. Members are built from the top and destroyed from the bottom, so the
  // view goes first.
  FakeDocumentHost host;
  FakeMessageBox messages;
  FakeFileDialogs dialogs;
  FakeRecentFileList recent;
  MemorySettingsBackend settings;
  CHolmarkDoc document{{host, messages, dialogs, recent, settings}};
  CHolmarkApp app{settings};
  FakeReadoutSink readouts;
  CQtClipboard clipboard;
  FakeSetHeightWindow heightDialog;
  CHolmarkView view{document, app, readouts, clipboard, heightDialog};
};

TEST_F(CourseViewTest, DrawsTheHoleInItsColours) {
  const QImage shown = Shown();
  ASSERT_EQ(shown.size(), QSize(400, 300));
  // More than half of the 120000 pixels, that is over 60000.
  EXPECT_GT(FindColour(shown, Rgb(kBackgroundColour)).count, 400 * 300 / 2);
  EXPECT_GT(FindColour(shown, TypeColour(MarkerType::Wat)).count, 100);
  EXPECT_GT(FindColour(shown, TypeColour(MarkerType::Ref)).count, 0);
  EXPECT_GT(FindColour(shown, TypeColour(MarkerType::Tgt)).count, 0);
  EXPECT_EQ(readouts.courseOffset, "Course offset: N=0yd, E=0yd, Alt=0.0ft");
  EXPECT_EQ(readouts.holeOffset, "Hole offset: N=0yd, E=0yd, Alt=0.0ft");

  // A preference change redraws: with markers shown every symbol gets a black cross.
  EXPECT_EQ(FindColour(shown, qRgb(0, 0, 0)).count, FindColour(Shown(), qRgb(0, 0, 0)).count);
  // Two drawings with unchanged preferences were just found to hold equally many black pixels, so
  // a rise over this number comes from the preference.
  const int blackBefore = FindColour(shown, qRgb(0, 0, 0)).count;
  app.OnPreferenceCommand(ID_SHOW_MARKERS);
  // The test passes the update hint on itself, after the preference has changed.
  view.Logic().OnUpdate(UpdateHint::Preferences);
  EXPECT_GT(FindColour(Shown(), qRgb(0, 0, 0)).count, blackBefore);
}

TEST_F(CourseViewTest, PointerMoveFillsThePositionAndPointerReadouts) {
  // The place of the reference is taken from the picture, so the test needs no knowledge of the
  // view's scale.
  const ColourArea ref = FindColour(Shown(), TypeColour(MarkerType::Ref));
  ASSERT_GT(ref.count, 0);
  Mouse(QEvent::MouseMove, ref.centre, Qt::NoButton);
  EXPECT_NEAR(readouts.latitude, kTestLatitude, 1e-6);
  EXPECT_NEAR(readouts.longitude, kTestLongitude, 1e-6);
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(readouts.position.rfind("Lat: ", 0), 0u) << readouts.position;
  // The pointer is on the reference, hence 0yd. The target stands 120 metres off, which is 131.2
  // yards and is shown as 131.
  EXPECT_EQ(readouts.pointer, "From Ref: 0yd To Tgt: 131yd");
}

TEST_F(CourseViewTest, MeasureLineIsShownWhileTheButtonIsHeld) {
  const QImage before = Shown();
  Mouse(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton);
  // A drag straight to the right on a picture with north at the top, hence the bearing of 90
  // degrees below.
  Mouse(QEvent::MouseMove, {300, 100}, Qt::LeftButton);
  const QImage measuring = Shown();
  // Halfway between the press and the pointer, so the point lies on the line.
  EXPECT_EQ(measuring.pixel(200, 100), qRgb(20, 0, 20));
  EXPECT_EQ(readouts.pointer.rfind("Distance: ", 0), 0u) << readouts.pointer;
  EXPECT_NE(readouts.pointer.find("Bearing: 90deg"), std::string::npos) << readouts.pointer;
  Mouse(QEvent::MouseButtonRelease, {300, 100}, Qt::NoButton);
  // The whole picture is compared, so no trace of the line may stay.
  EXPECT_EQ(Shown(), before);
}

TEST_F(CourseViewTest, ZoomInShowsTheScrollBarsAndZoomRightOutHidesThem) {
  Shown();
  EXPECT_FALSE(BarsVisible());
  SCommandState state;
  ASSERT_TRUE(view.OnUpdateCommand(ID_ZOOM_IN, state));
  EXPECT_TRUE(state.enabled);
  EXPECT_TRUE(view.OnCommand(ID_ZOOM_IN));
  EXPECT_TRUE(BarsVisible());
  // Zooming in keeps the middle of the picture, and both bars stand at 50 for it.
  for (const QScrollBar* bar : view.findChildren<QScrollBar*>()) EXPECT_EQ(bar->value(), 50);
  // The picture gives way to the bars along the right and bottom edges.
  const QImage zoomed = Shown();
  EXPECT_NE(zoomed.pixel(399, 100), Rgb(kBackgroundColour));
  EXPECT_NE(zoomed.pixel(100, 299), Rgb(kBackgroundColour));
  // Column 380 still belongs to the picture, so the bar takes fewer than 20 columns on the right.
  EXPECT_EQ(zoomed.pixel(380, 100), Rgb(kBackgroundColour));

  EXPECT_TRUE(view.OnCommand(ID_ZOOM_RIGHT_OUT));
  EXPECT_FALSE(BarsVisible());
  EXPECT_EQ(Shown().pixel(399, 100), Rgb(kBackgroundColour));
}

TEST_F(CourseViewTest, ScrollBarMovesThePicture) {
  view.OnCommand(ID_ZOOM_IN);
  const QImage centred = Shown();
  QScrollBar* horizontal = nullptr;
  // Chosen by orientation, so the test does not depend on the order in which the view creates its
  // bars.
  for (QScrollBar* bar : view.findChildren<QScrollBar*>()) {
    if (bar->orientation() == Qt::Horizontal) horizontal = bar;
  }
  ASSERT_NE(horizontal, nullptr);
  // Acts like a click on the bar's arrow; one step is 10, from 50 to 60.
  horizontal->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(horizontal->value(), 60);
  const QImage scrolled = Shown();
  EXPECT_NE(scrolled, centred);
  // Scrolled to the right, the picture's content moves left.
  EXPECT_LT(FindColour(scrolled, TypeColour(MarkerType::Wat)).centre.x(),
            FindColour(centred, TypeColour(MarkerType::Wat)).centre.x());
}

TEST_F(CourseViewTest, ZoomRectangleDraggedWithTheMouseZoomsAndReturnsToMeasuring) {
  Shown();
  view.OnCommand(ID_ZOOM_AREA);
  SCommandState zoomTool;
  ASSERT_TRUE(view.OnUpdateCommand(ID_ZOOM_AREA, zoomTool));
  EXPECT_TRUE(zoomTool.checked);
  // The rectangle is 200 by 150, half the view each way and of the same proportions.
  Mouse(QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton);
  Mouse(QEvent::MouseMove, {250, 200}, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, {250, 200}, Qt::NoButton);
  EXPECT_TRUE(BarsVisible());
  SCommandState measure;
  // The zoom tool serves for one rectangle; after the release the measuring tool is the checked
  // one again.
  ASSERT_TRUE(view.OnUpdateCommand(ID_MEASURE, measure));
  EXPECT_TRUE(measure.checked);
  // A new hole resets the zoom.
  view.Logic().OnUpdate(UpdateHint::Hole);
  EXPECT_FALSE(BarsVisible());
}

}  // namespace

namespace {

QImage ClipboardImage() {
  // This format keeps the alpha, which tells an unfilled background from a drawn one.
  return QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_ARGB32);
}

TEST_F(CourseViewTest, PictureOnTheClipboardFollowsTheImageOptions) {
  // Emptied first, so that a picture left by another test cannot satisfy the checks.
  QGuiApplication::clipboard()->clear();
  ASSERT_TRUE(view.OnCommand(ID_IMAGE_TO_CLIPBOARD));
  // The clipboard owns this object and replaces it with the next copy, so it is read before the
  // second command.
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  const QByteArray svg = data->data("image/svg+xml");
  EXPECT_TRUE(svg.contains("<svg")) << "a vector picture for programs that take one";
  QImage picture = ClipboardImage();
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), QSize(400, 300));
  // No background fill: the program it is pasted into decides.
  EXPECT_EQ(qAlpha(picture.pixel(2, 2)), 0);
  // Counts fully opaque pixels of one exact colour. The colour is read from an RGB32 copy and the
  // alpha from the image itself, since the copy has lost it.
  const auto opaque = [](const QImage& image, QRgb colour) {
    QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (qAlpha(image.pixel(x, y)) == 255 && rgb.pixel(x, y) == colour) ++n;
      }
    }
    return n;
  };
  EXPECT_GT(opaque(picture, TypeColour(MarkerType::Wat)), 100);
  EXPECT_EQ(opaque(picture, TypeColour(MarkerType::Ref)), 0)
      << "reference and target only when asked";

  app.OnPreferenceCommand(ID_IMAGE_WITH_TGT_REF);
  ASSERT_TRUE(view.OnCommand(ID_IMAGE_TO_CLIPBOARD));
  // The clipboard is read again here, because the picture above was taken before the option
  // changed.
  EXPECT_GT(opaque(ClipboardImage(), TypeColour(MarkerType::Ref)), 0);
}

TEST_F(CourseViewTest, PicturePastesAtTheSizeAndWithTheTextOfTheScreen) {
  // The scale is switched on for its label, whose font size is checked at the end.
  app.OnPreferenceCommand(ID_IMAGE_WITH_SCALE);
  ASSERT_TRUE(view.OnCommand(ID_IMAGE_TO_CLIPBOARD));
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  const QString svg = QString::fromUtf8(data->data("image/svg+xml"));
  // Returns the first number written for an attribute, with or without mm, or -1 when there is
  // none, which none of the checks below would accept. For width and height the first match is the
  // one in the opening svg element.
  const auto attribute = [&svg](const QString& name) {
    const QRegularExpressionMatch match =
        QRegularExpression(QString(R"(\b%1="([0-9.]+)(mm)?")").arg(name)).match(svg);
    return match.hasMatch() ? match.captured(1).toDouble() : -1.0;
  };
  // Millimetres from the screen's own resolution.
  const double dpi = view.screen()->physicalDotsPerInch();
  // At 96 dots per inch, for example, 400 pixels are 105.8 mm and 300 pixels are 79.4 mm.
  EXPECT_NEAR(attribute("width"), 400 / dpi * 25.4, 0.5) << svg.left(300).toStdString();
  EXPECT_NEAR(attribute("height"), 300 / dpi * 25.4, 0.5);
  // The scale label in the view's font size, in pixels.
  EXPECT_EQ(attribute("font-size"), -TenPointBoldFont(view.logicalDpiY()).height)
      << svg.toStdString();
}

}  // namespace
