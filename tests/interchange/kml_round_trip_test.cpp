// The KML export read back by the editor's own Google Earth dialog: every placemark of the sample
// course (a set of separate markers is one placemark of several points), imported as the set it
// came from, gives the same markers within a millimetre.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "export_fixture.h"
#include "hole_builder.h"
#include "import/google_earth_dlg.h"
#include "import_editor.h"
#include "interchange/course_features.h"
#include "interchange/kml_exporter.h"
#include "model/marker.h"

namespace {

// The set one placemark came from, separate markers and all.
struct SOrigin {
  const CMarkerSet* set;
  MarkerType type;
  std::vector<const CMarker*> markers;
};

// The placemarks of each hole and type in the order the export writes and numbers them.
std::map<std::pair<int, MarkerType>, std::vector<SOrigin>> Origins(const CCourse& course) {
  std::map<std::pair<int, MarkerType>, std::vector<SOrigin>> origins;
  for (const SWalkedSet& walked : SetsInOrder(course)) {
    SOrigin origin{walked.set, walked.type, {}};
    for (const auto& m : walked.set->markers) origin.markers.push_back(&m);
    origins[{walked.holeNumber, walked.type}].push_back(origin);
  }
  return origins;
}

// A placemark's name is its marker type, followed by its number among the hole's placemarks of
// that type when there are several.
const SOrigin* OriginOf(const std::map<std::pair<int, MarkerType>, std::vector<SOrigin>>& origins,
                        int hole, std::string name) {
  std::size_t index = 0;
  const std::size_t blank = name.rfind(' ');
  if (blank != std::string::npos && std::isdigit(static_cast<unsigned char>(name[blank + 1]))) {
    index = std::stoul(name.substr(blank + 1)) - 1;
    name.resize(blank);
  }
  for (const MarkerType type : kMarkerTypes) {
    if (name != MarkerTypeName(type)) continue;
    const auto it = origins.find({hole, type});
    if (it == origins.end() || index >= it->second.size()) return nullptr;
    return &it->second[index];
  }
  return nullptr;
}

class KmlRoundTrip : public ImportEditor {
 protected:
  // Ticks what a user would tick for the set the placemark came from.
  void Choose(CGoogleEarthDlg& dialog, const SOrigin& origin) {
    for (const auto& button : kTypeButtons) {
      if (button.value == origin.type) dialog.Click(button.id);
    }
    if (origin.markers.size() < 2) return;
    DisplayMode display = origin.set->displayMode;
    // Two markers cannot be filled; the export writes such a set as a line.
    if (display == DisplayMode::FloodFilled && origin.markers.size() < 3)
      display = DisplayMode::Joined;
    for (const auto& button : kDisplayButtons) {
      if (button.value == display) dialog.Click(button.id);
    }
    if (dialog.Panel().Control(IDC_CLOSED).ticked != origin.set->IsClosedRing()) {
      dialog.Click(IDC_CLOSED);
    }
  }

  // The markers of the type now in the hole, and the one set they form when they are not
  // separate.
  void ExpectSameAs(const SOrigin& origin, const std::string& name) {
    SCOPED_TRACE(name);
    const CHole& hole = Hole(0);
    std::vector<const CMarker*> imported;
    for (const auto& set : hole.GetTypeList(origin.type)->sets) {
      for (const auto& m : set->markers) imported.push_back(&m);
    }
    ASSERT_EQ(imported.size(), origin.markers.size());
    for (std::size_t i = 0; i < imported.size(); ++i) {
      EXPECT_LT(GroundDistance(*origin.markers[i], *imported[i]), 1e-3) << "marker " << i;
      EXPECT_NEAR(imported[i]->altitude, origin.markers[i]->altitude, 1e-3) << "marker " << i;
    }
    if (origin.markers.size() >= 3 && origin.set->displayMode != DisplayMode::Individual) {
      const auto layout = hole.GetTypeList(origin.type)->GetLayout();
      ASSERT_EQ(layout.size(), 1u);
      EXPECT_EQ(layout[0].displayMode, origin.set->displayMode);
      if (origin.set->displayMode == DisplayMode::Joined) {
        EXPECT_EQ(layout[0].closed, origin.set->closed);
      }
    }
  }
};

TEST_F(KmlRoundTrip, EveryPlacemarkOfTheSampleImportsBackThroughTheGoogleEarthDialog) {
  CCourse sample;
  LoadSampleCourse(sample);
  // The sample has no closed line: a ring of out-of-bounds stakes behind the first tee, whose
  // export repeats its first position at the end.
  CHole& first = *sample.holes[0];
  CMarkerSet& stakes = AddSet(first, MarkerType::OOB, DisplayMode::Joined, true);
  for (const auto& [east, north] : {std::pair{-40.0, -30.0}, {40.0, -30.0}, {40.0, -60.0}}) {
    AddAt(stakes, first.GetReferenceMarker(), east, north, 1.25);
  }
  std::string text;
  ASSERT_TRUE(CKmlExporter().Export(sample, text));
  fileDialogs.answers.push_back(WriteFile("heathmoor.kml", text));
  commands.OnCommand(ID_GOOGLE_EARTH_IMPORT);
  ASSERT_NE(dialogs.logic, nullptr);
  CGoogleEarthDlg& dialog = *dialogs.logic;
  ASSERT_TRUE(messages.Silent());

  const auto origins = Origins(sample);
  std::size_t expected = 0;
  for (const auto& [key, list] : origins) expected += list.size();
  std::size_t imported = 0;
  int closedRings = 0;
  // Placemarks of several separate markers: the sample has 32, trees in every hole among them.
  int pointGroups = 0;
  ASSERT_EQ(dialog.Tree()->children.size(), 18u);
  for (const SImportItem& folder : dialog.Tree()->children) {
    // Folders are named by the hole's number first.
    const int hole = std::stoi(folder.text);
    for (const SImportItem& placemark : folder.children) {
      const SOrigin* origin = OriginOf(origins, hole, placemark.text);
      ASSERT_NE(origin, nullptr) << folder.text << " / " << placemark.text;
      Hole(0).Clear();
      if (origin->type != MarkerType::Ref) AddReference(Hole(0));
      dialog.SelectItem(&placemark);
      Choose(dialog, *origin);
      dialog.Import();
      ExpectSameAs(*origin, folder.text + " / " + placemark.text);
      closedRings += origin->set->IsClosedRing() && origin->markers.size() >= 2;
      pointGroups +=
          origin->set->displayMode == DisplayMode::Individual && origin->markers.size() >= 2;
      ++imported;
    }
  }
  EXPECT_EQ(imported, expected);
  EXPECT_EQ(closedRings, 1);
  EXPECT_EQ(pointGroups, 32);
  EXPECT_TRUE(messages.Silent());
}

}  // namespace
