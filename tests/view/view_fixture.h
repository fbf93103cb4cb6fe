#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/command_table.h"
#include "app/holmark_app.h"
#include "document/document_view.h"
#include "document/holmark_doc.h"
#include "fake_document_host.h"
#include "fake_file_dialogs.h"
#include "fake_message_box.h"
#include "fake_picture_clipboard.h"
#include "fake_readout_sink.h"
#include "fake_recent_file_list.h"
#include "fake_set_height_window.h"
#include "fake_view_window.h"
#include "hole_builder.h"
#include "memory_clipboard.h"
#include "memory_settings_backend.h"
#include "recording_surface.h"
#include "view/course_view_logic.h"

// A pointer released near a marker: how far off it, with which keys, and whether the marker
// placed or dragged there should land on it.
struct SnapCase {
  const char* name;
  int dx, dy;
  SPointerKeys keys;
  bool snapped;
};

// Whether every inverted line drawn on the surface was drawn an even number of times, so that
// the picture is as it was.
inline bool InvertedLinesErased(const CRecordingSurface& surface) {
  // Inverting the same pixels twice restores them, so a line drawn twice is gone and one drawn
  // three times is still visible. The key keeps the end points in order, so a line redrawn from
  // its other end counts as a different one.
  std::map<std::tuple<int, int, int, int>, int> counts;
  for (const SDrawCall& call : surface.Calls(DrawOp::LineTo)) {
    if (!call.invert) continue;
    ++counts[{call.points[0].x, call.points[0].y, call.points[1].x, call.points[1].y}];
  }
  for (const auto& [line, count] : counts) {
    if (count % 2 != 0) return false;
  }
  return true;
}

// InvertedLinesErased is also true when nothing was drawn, so this count lets a test prove that
// there were lines to erase.
inline int InvertedLineCount(const CRecordingSurface& surface) {
  int n = 0;
  for (const SDrawCall& call : surface.Calls(DrawOp::LineTo)) n += call.invert ? 1 : 0;
  return n;
}

// A document and the course view's logic on fakes of everything around them, 400 by 300
// pixels. The current hole is hole 0; tests fill it and call Paint to fit it.
class ViewFixture : public ::testing::Test {
 protected:
  // The course view's logic is the document's first view, as in the application.
  ViewFixture() { document.AddView(logic); }
  CHole& Hole() { return *document.GetCourse().GetCurrentHole(); }
  void Paint() {
    surface.Clear();
    logic.Paint(surface, client);
    window.redraws = 0;
    window.bars.clear();
  }
  SPoint PixelOf(const CMarker& marker) const { return logic.Transform().ToPixel(marker); }
  SCommandState State(int id) {
    SCommandState state;
    EXPECT_TRUE(logic.OnUpdateCommand(id, state)) << id;
    return state;
  }
  bool Run(int id) { return logic.OnCommand(id); }
  void Press(SPoint p, SPointerKeys keys = {}) { logic.PointerPress(p, keys, surface); }
  void MoveTo(SPoint p, SPointerKeys keys = {}) { logic.PointerMove(p, keys, surface); }
  void Release(SPoint p, SPointerKeys keys = {}) { logic.PointerRelease(p, keys, surface); }
  void Click(SPoint p, SPointerKeys keys = {}) {
    Press(p, keys);
    Release(p, keys);
  }
  void DragTo(SPoint from, SPoint to, SPointerKeys keys = {}) {
    Press(from, keys);
    MoveTo({(from.x + to.x) / 2, (from.y + to.y) / 2});
    MoveTo(to);
    Release(to, keys);
  }
  const std::vector<std::int32_t>& Selected() const { return logic.Selection().Ids(); }
  std::string UndoText() { return document.GetUndoHistory().GetUndoDescription(); }
  int UndoCount() { return document.GetUndoHistory().GetUndoCount(); }
  void UseImperial(bool on) {
    if (app.Imperial() != on) app.OnPreferenceCommand(ID_IMPERIAL_UNITS);
  }
  void ShowHeightLines() {
    if (!app.ShowHeightLines()) app.OnPreferenceCommand(ID_SHOW_HEIGHT_LINES);
  }

  FakeDocumentHost host;
  FakeMessageBox messages;
  FakeFileDialogs dialogs;
  FakeRecentFileList recent;
  MemorySettingsBackend settings;
  CHolmarkDoc document{{host, messages, dialogs, recent, settings}};
  CHolmarkApp app{settings};
  FakeReadoutSink readouts;
  FakeViewWindow window;
  MemoryClipboard clipboard;
  FakeSetHeightWindow heightDialog;
  FakePictureClipboard pictures;
  CRecordingSurface surface;
  SRect client{0, 0, 400, 300};
  CCourseViewLogic logic{document, {app, readouts, window, clipboard, heightDialog, pictures}};
};
