// The view keeps where a hole's markers lie from one fit to the next and brings it up to date
// from what changed; it must always come out as a fit made afresh from the whole hole.
#include "view/hole_plan.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "history/undo_action.h"
#include "history/undo_group.h"
#include "hole_builder.h"
#include "model/hole.h"
#include "model/move_markers.h"
#include "view/hole_transform.h"

namespace {

constexpr SRect kView{0, 0, 640, 480};

std::string Exact(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%a", value);
  return text;
}

// Everything a fit gives the drawing: the places in order, the box, the heights and the
// mapping, every value exactly.
std::string DescribeFit(const CHoleTransform& t) {
  if (!t.IsValid()) return "no fit";
  std::string out = "box " + Exact(t.MinX()) + " " + Exact(t.MaxX()) + " " + Exact(t.MinY()) +
                    " " + Exact(t.MaxY()) + " heights " + Exact(t.MinHeight()) + " " +
                    Exact(t.MaxHeight()) + " turn " + Exact(t.Rotation()) + "\n";
  for (const MarkerType type : kMarkerTypes) {
    out += "type " + std::to_string(NumberOfMarkerType(type)) + " from " +
           std::to_string(t.FirstPlaceOfType(type));
  }
  out += "\n";
  for (const SPlaced& place : t.Places()) {
    out += std::to_string(place.markerId) + " " + Exact(place.x) + " " + Exact(place.y) + " " +
           Exact(place.height) + "\n";
  }
  return out;
}

std::string FreshFit(const CHole& hole) {
  CHoleTransform fresh;
  fresh.FitHole(hole, kView);
  return DescribeFit(fresh);
}

// A hole whose target follows its greens, with lines, areas and points of several types.
class CEditedHole {
 public:
  explicit CEditedHole(unsigned seed) : rng(seed) {
    const CMarker ref = AddReference(hole);
    for (const MarkerType type : {MarkerType::Fway, MarkerType::Grn, MarkerType::Grn,
                                  MarkerType::Sand, MarkerType::Tree, MarkerType::Tee}) {
      const DisplayMode mode = DisplayModeOfNumber(Rand(0, 2));
      CMarkerSet& set = AddSet(hole, type, mode, Chance(0.5));
      for (int m = Rand(3, 8); m > 0; --m) AddAt(set, ref, Rand(-60, 60), Rand(0, 300), Rand(-5, 9));
    }
    hole.PlaceAutomaticTarget();
  }

  // One edit of the kinds the editor makes, or the undo or redo of an earlier one.
  void Edit() {
    std::vector<std::int32_t> all;
    for (const auto& list : hole.typeLists) {
      for (const auto& set : list.sets) {
        for (const CMarker& m : set->markers) all.push_back(m.markerId);
      }
    }
    const auto any = [&] { return all[static_cast<std::size_t>(Rand(0, 100000)) % all.size()]; };
    const double north = Rand(-30, 30), east = Rand(-30, 30), up = Rand(-3, 3);
    const MarkerChange shift = [&](CMarker& m) {
      m.latitude += north * 1e-7;
      m.longitude += east * 1e-7;
      m.altitude += up;
    };
    std::unique_ptr<CUndoAction> action;
    bool redone = false;
    switch (Rand(0, 9)) {
      case 0:
      case 1:
      case 2: {
        // A drag of a few markers, the reference, greens or the target among them now and then.
        std::vector<std::int32_t> ids;
        for (int n = Rand(1, 6); n > 0; --n) ids.push_back(any());
        action = MoveMarkers(hole, ids, shift);
        break;
      }
      case 3: {
        CMarker moved = CMarker::CopyWithSameIdentity(*hole.FindMarker(any()));
        shift(moved);
        hole.MoveMarker(moved, moved.markerId, &action);
        break;
      }
      case 4:
        if (hole.GetTypeList(MarkerType::Grn)->MarkerCount() > 0) {
          std::vector<CMarker*> greens;
          hole.GetTypeList(MarkerType::Grn)->CollectMarkers(greens);
          std::vector<std::int32_t> ids;
          for (const CMarker* m : greens) ids.push_back(m->markerId);
          action = MoveMarkers(hole, ids, shift);
        }
        break;
      case 5: {
        CMarker added = CMarker::CopyWithNewIdentity(hole.GetReferenceMarker());
        shift(added);
        hole.AddMarker(MarkerTypeAt(static_cast<std::size_t>(Rand(2, 9))), added, Chance(0.5), &action);
        break;
      }
      case 6: {
        // Any marker but the reference, whose removal would empty the hole.
        const std::int32_t id = any();
        if (id != hole.GetReferenceMarker().markerId) hole.RemoveMarkers({id}, &action);
        break;
      }
      case 7:
        hole.ChangeMarkerType({any()}, MarkerTypeAt(static_cast<std::size_t>(Rand(2, 9))), &action);
        break;
      case 8:
      case 9:
        if (!done.empty() && Chance(0.5)) {
          done.back()->Execute(ExecuteMode::Undo, done.back());
          undone.push_back(std::move(done.back()));
          done.pop_back();
        } else if (!undone.empty()) {
          std::unique_ptr<CUndoAction> again = std::move(undone.back());
          undone.pop_back();
          action = again->Execute(ExecuteMode::Redo, again);
          redone = true;
        }
        break;
    }
    if (!action || !action->IsWorthKeeping()) return;
    // A new edit ends what could be redone, as in the editor's history.
    if (!redone) undone.clear();
    done.push_back(std::move(action));
  }

  int Rand(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng); }

  CHole hole;

 private:
  std::mt19937 rng;
  std::vector<std::unique_ptr<CUndoAction>> done;
  std::vector<std::unique_ptr<CUndoAction>> undone;
};

TEST(HolePlan, KeptFitsComeOutAsFreshOnesAfterEveryKindOfEdit) {
  for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    CEditedHole edited(seed);
    CHoleTransform kept;
    for (int step = 0; step < 300; ++step) {
      // Now and then several edits between two fits, and the places asked for between them.
      for (int n = edited.Chance(0.3) ? edited.Rand(2, 4) : 1; n > 0; --n) edited.Edit();
      if (edited.Chance(0.2)) kept.Places();
      kept.FitHole(edited.hole, kView);
      ASSERT_EQ(DescribeFit(kept), FreshFit(edited.hole)) << "seed " << seed << ", step " << step;
    }
  }
}

TEST(HolePlan, MovesAreFollowedWithoutMeasuringTheOtherMarkers) {
  CHole hole;
  const CMarker ref = AddReference(hole);
  CMarkerSet& set = AddSet(hole, MarkerType::Sand);
  const CMarker moved = AddAt(set, ref, 10, 20);
  const CMarker still = AddAt(set, ref, -10, 40);
  hole.SetModified();
  CHoleTransform t;
  t.FitHole(hole, kView);
  const std::string before = DescribeFit(t);
  // A change the hole was not told of stays unseen while only the moves it noted are followed:
  // the kept places are not measured again.
  hole.FindMarker(still.markerId)->latitude += 1e-5;
  MoveMarkers(hole, std::vector<std::int32_t>{moved.markerId},
              [](CMarker& m) { m.longitude += 2e-6; });
  t.FitHole(hole, kView);
  EXPECT_NE(DescribeFit(t), before);
  EXPECT_NE(DescribeFit(t), FreshFit(hole));
  // Any other change makes it measure the whole hole again.
  hole.SetModified();
  t.FitHole(hole, kView);
  EXPECT_EQ(DescribeFit(t), FreshFit(hole));
}

TEST(HolePlan, TheMovedExtremeMarkerLetsTheBoxShrink) {
  CHole hole;
  const CMarker ref = AddReference(hole);
  CMarkerSet& set = AddSet(hole, MarkerType::Tree);
  AddAt(set, ref, 5, 50, 2);
  const CMarker far = AddAt(set, ref, 200, 400, 30);
  hole.SetModified();
  CHoleTransform t;
  t.FitHole(hole, kView);
  const double wide = t.MaxX() - t.MinX();
  MoveMarkers(hole, std::vector<std::int32_t>{far.markerId}, [&ref](CMarker& m) {
    m.latitude = ref.latitude;
    m.longitude = ref.longitude;
    m.altitude = ref.altitude;
  });
  t.FitHole(hole, kView);
  EXPECT_EQ(DescribeFit(t), FreshFit(hole));
  EXPECT_LT(t.MaxX() - t.MinX(), wide);
  EXPECT_EQ(t.MaxHeight(), 2);
}

}  // namespace
