#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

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
#include "holelist/thumbnail_pane.h"
#include "memory_settings_backend.h"
#include "model/course.h"
#include "qt/holmark_view.h"
#include "qt/qt_clipboard.h"
#include "qt/thumbnail_view.h"
#include "view/course_view_logic.h"
#include "view/hole_transform.h"

// One editor's document with its hole list and course view, as the application puts them
// together.
class Editor : public FakeDocumentHost {
 public:
  explicit Editor(const std::string& prefix) {
    CCourse& course = doc.GetCourse();
    for (int i = 0; i < course.GetHoleCount(); ++i) {
      course.GetHole(i)->name = prefix + std::to_string(i);
    }
    // Thumbnails 100 pixels wide, beside the scroll bar.
    view.resize(100 + view.findChild<QScrollBar*>()->sizeHint().width(), 600);
    courseView.resize(400, 300);
    // The document's views, as the application adds them.
    doc.AddView(view.Pane());
    doc.AddView(courseView.Logic());
  }

  // Gives the hole a reference and, unless it has some, a flooded area of four sand markers;
  // makes it the current hole and shows it in the course view.
  void ShowHoleWithSand(int index) {
    CCourse& course = doc.GetCourse();
    CHole& hole = *course.GetHole(index);
    if (!hole.HasReference()) AddReference(hole);
    if (hole.GetTypeList(MarkerType::Sand)->MarkerCount() == 0) {
      CMarkerSet& area = AddSet(hole, MarkerType::Sand, DisplayMode::FloodFilled);
      for (const auto& [east, north] : {std::pair{20, 30}, {40, 30}, {40, 50}, {20, 50}}) {
        AddAt(area, hole.GetReferenceMarker(), east, north);
      }
    }
    course.currentHole = index;
    doc.UpdateAllViews(UpdateHint::Hole);
    courseView.grab();
    courseView.OnCommand(ID_SELECT);
  }
  // Ctrl-clicks every sand marker of the current hole with the select tool.
  void SelectSand() {
    CHole& hole = *doc.GetCourse().GetCurrentHole();
    CHoleTransform fit;
    fit.FitHole(hole, {0, 0, courseView.width(), courseView.height()});
    for (const auto& set : hole.GetTypeList(MarkerType::Sand)->sets) {
      for (const auto& marker : set->markers) {
        const SPoint p = fit.ToPixel(marker);
        QTest::mouseClick(&courseView, Qt::LeftButton, Qt::ControlModifier, QPoint(p.x, p.y));
      }
    }
  }
  // "4 2": how many sand markers the hole holds and the display mode of its first set.
  std::string SandIn(int index) {
    const CMarkerTypeList& sand = *doc.GetCourse().GetHole(index)->GetTypeList(MarkerType::Sand);
    const int mode = sand.sets.empty() ? -1 : NumberOfDisplayMode(sand.sets.front()->displayMode);
    return std::to_string(sand.MarkerCount()) + " " + std::to_string(mode);
  }

  SCommandState State(CCommandTarget& target, int id) {
    SCommandState state;
    EXPECT_TRUE(target.OnUpdateCommand(id, state)) << id;
    return state;
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& hole : doc.GetCourse().holes) names.push_back(hole->name);
    return names;
  }
  // The middle of thumbnail i while the list is at its top: 100 pixels wide, 160 high.
  static QPoint Thumbnail(int i) { return {50, 15 + 175 * i + 80}; }
  // The middle of gap i, above thumbnail i.
  static QPoint Gap(int i) { return {50, 175 * i + 7}; }
  // Gives the hole list the keyboard focus. On a shared display the focus moves between the
  // windows of several programs through events that may still be on their way, so it is asked
  // for again until it stays.
  void Activate() {
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const bool focused = QTest::qWaitFor(
        [this] {
          view.activateWindow();
          view.setFocus();
          QTest::qWait(20);
          return QApplication::focusWidget() == &view;
        },
        5000);
    ASSERT_TRUE(focused);
  }

  FakeMessageBox messages;
  FakeFileDialogs dialogs;
  FakeRecentFileList recentFiles;
  MemorySettingsBackend settings;
  CHolmarkDoc doc{DocumentServices{*this, messages, dialogs, recentFiles, settings}};
  CQtClipboard clipboard;
  CThumbnailView view{doc, clipboard, dialogs, settings};
  CHolmarkApp app{settings};
  FakeReadoutSink readouts;
  FakeSetHeightWindow heightDialog;
  CHolmarkView courseView{doc, app, readouts, clipboard, heightDialog};
};
