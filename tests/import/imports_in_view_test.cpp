#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/holmark_app.h"
#include "fake_picture_clipboard.h"
#include "fake_readout_sink.h"
#include "fake_set_height_window.h"
#include "fake_view_window.h"
#include "hole_builder.h"
#include "import/google_earth_dlg.h"
#include "import_editor.h"
#include "import_fixtures.h"
#include "memory_clipboard.h"
#include "model/marker.h"
#include "recording_surface.h"
#include "view/course_view_logic.h"

namespace {

// The import commands beside the course view of the same document, both hearing every hint.
// Hole 1 has its reference beside the survey's first hole and one bunker, selected in a view
// zoomed in two steps.
class ImportsInViewTest : public ImportEditor {
 protected:
  ImportsInViewTest() {
    doc.AddView(view);
    const CMarker origin(51.0 * kDegreesToRadiansText, -2.0155 * kDegreesToRadiansText, 4);
    AddAt(AddSet(Hole(0), MarkerType::Ref), origin, 0, 0);
    bunker = CMarkerHandle(Hole(0), AddAt(AddSet(Hole(0), MarkerType::Sand), origin, 30, 40));
    view.Paint(surface, client);
    view.OnCommand(ID_ZOOM_IN);
    view.OnCommand(ID_ZOOM_IN);
    view.Paint(surface, client);
    view.OnCommand(ID_SELECT);
    const SPoint p = view.Transform().ToPixel(*bunker);
    view.PointerPress(p, {}, surface);
    view.PointerRelease(p, {}, surface);
    hints.clear();
    window.redraws = 0;
  }

  // Imports the survey's fairway line with the type and display buttons given.
  void ImportFairwayFromGoogleEarth(ImportControl type, ImportControl display) {
    fileDialogs.answers.push_back(WriteFile("survey.kml", kSurveyKml));
    commands.OnCommand(ID_GOOGLE_EARTH_IMPORT);
    ASSERT_NE(dialogs.logic, nullptr);
    CGoogleEarthDlg& dialog = *dialogs.logic;
    const SImportItem* folder = nullptr;
    for (const SImportItem& child : dialog.Tree()->children) {
      if (child.text == "Hole 1") folder = &child;
    }
    ASSERT_NE(folder, nullptr);
    for (const SImportItem& child : folder->children) {
      if (child.text == "Fairway 1") dialog.SelectItem(&child);
    }
    dialog.Click(type);
    dialog.Click(display);
    dialog.Import();
  }

  CHolmarkApp app{settings};
  FakeReadoutSink readouts;
  FakeViewWindow window;
  MemoryClipboard viewClipboard;
  FakeSetHeightWindow heightDialog;
  FakePictureClipboard pictures;
  CCourseViewLogic view{doc, {app, readouts, window, viewClipboard, heightDialog, pictures}};
  CRecordingSurface surface;
  SRect client{0, 0, 400, 300};
  CMarkerHandle bunker;
};

TEST_F(ImportsInViewTest, EveryImportKeepsTheZoomAndTheSelection) {
  ASSERT_EQ(view.Zoom().zoom, 1.56);
  ASSERT_EQ(view.Selection().Ids(), std::vector<std::int32_t>{bunker.Id()});
  const std::string shown = readouts.marker;
  ASSERT_FALSE(shown.empty());

  const int fairwaysBefore = Hole(0).GetTypeList(MarkerType::Fway)->MarkerCount();
  clipboard.text = "-2.0150,51.0001,4 -2.0149,51.0002,4";
  dialogs.answers.push_back(SImportChoice{MarkerType::Fway, DisplayMode::Joined, false});
  commands.OnCommand(ID_CLIPBOARD_IMPORT);
  EXPECT_EQ(Hole(0).GetTypeList(MarkerType::Fway)->MarkerCount(), fairwaysBefore + 2);

  ImportFairwayFromGoogleEarth(IDC_FAIRWAY, IDC_JOINED);
  EXPECT_EQ(Hole(0).GetTypeList(MarkerType::Fway)->MarkerCount(), fairwaysBefore + 5);

  // Every view is told of the changed hole as of an edit in view, not of another hole.
  EXPECT_EQ(hints, (std::vector<UpdateHint>{UpdateHint::ViewEdit, UpdateHint::ViewEdit}));
  EXPECT_EQ(window.redraws, 2);
  EXPECT_EQ(view.Zoom().zoom, 1.56);
  EXPECT_EQ(view.Selection().Ids(), std::vector<std::int32_t>{bunker.Id()});
  EXPECT_EQ(readouts.marker, shown);
}

TEST_F(ImportsInViewTest, AnImportThatMovesTheReferenceShowsTheSelectionFromItsNewPlace) {
  const std::string shown = readouts.marker;
  ASSERT_EQ(shown, "Marker(s): X=33yd, Y=44yd, Z=0.0ft");
  // The fairway's first position, 0.0055 degrees of longitude east of the reference and a metre
  // above it: about 385 m.
  ImportFairwayFromGoogleEarth(IDC_REFERENCE, IDC_INDIVIDUAL);
  EXPECT_EQ(UndoText(), "Undo 'move marker'");
  EXPECT_EQ(view.Selection().Ids(), std::vector<std::int32_t>{bunker.Id()});
  // The bunker, 30 m east of the old reference, is 355 m west of the new one and a metre below.
  EXPECT_EQ(readouts.marker, "Marker(s): X=-388yd, Y=44yd, Z=-3.3ft");
}

}  // namespace
