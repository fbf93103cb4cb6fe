/*
 * Generates benchmark courses from plain arithmetic on running counters, with no random source, so
 * equal counts give equal courses. One builder writes coordinates straight into 18 holes; another
 * places markers by metre offsets from a fixed origin. The multi-hole builder runs that second one
 * on a scratch course per hole and moves the result out.
 */
#include "big_course.h"

#include <cmath>
#include <memory>
#include <string>

#include "model/course.h"

void BuildBigCourse(CCourse& course, std::size_t markerCount) {
  course.ResetToDefault();
  course.name = "Benchmark Links";
  course.comment = "A large generated course\r\nfor measuring.";
  const std::size_t perHole = markerCount / 18;
  std::size_t placed = 0;
  for (std::size_t h = 0; h < 18; ++h) {
    CHole& hole = *course.holes[h];
    hole.name = "Hole " + std::to_string(h + 1);
    // The last hole takes what the division leaves over: 1,000,000 markers give 55,555 to each of
    // 17 holes and 55,565 to the last.
    const std::size_t count = h == 17 ? markerCount - placed : perHole;
    // Sets of up to 50 markers, cycling types and modes.
    std::size_t inHole = 0;
    int turn = 0;
    while (inHole < count) {
      // Indices run from 2 to 9, so types 0 and 1 get no markers here.
      const MarkerType type = MarkerTypeAt(static_cast<std::size_t>(2 + turn % 8));
      const DisplayMode mode = DisplayModeOfNumber(turn % 3);
      const std::size_t size = std::min<std::size_t>(50, count - inHole);
      CMarkerSet* set = hole.typeLists[type].CreateSet(DisplayMode::Individual);
      // A short final set falls back to Individual: 55,555 markers end in a set of 5, which keeps
      // its mode, but a remainder of 1 or 2 would not.
      set->displayMode = size >= 3 ? mode : DisplayMode::Individual;
      set->closed = mode == DisplayMode::Joined && turn % 2 == 0;
      for (std::size_t k = 0; k < size; ++k) {
        const double t = static_cast<double>(inHole + k);
        set->markers.emplace_back(0.9 + t * 1e-7 + static_cast<double>(h) * 1e-4,
                                  -0.02 + t * 1.3e-7, 20 + static_cast<double>(k % 7));
      }
      inHole += size;
      ++turn;
    }
    placed += count;
  }
}

void BuildBigHole(CCourse& course, std::size_t markerCount) {
  course.Clear();
  course.holes.push_back(std::make_unique<CHole>());
  CHole& hole = *course.holes.back();
  const CMarker origin(0.9, -0.02, 20);
  auto place = [&origin](double east, double north, double up) {
    CMarker marker;
    marker.PlaceFromLocal(origin, 0, {east, north, up});
    return marker;
  };
  hole.GetTypeList(MarkerType::Ref)->CreateSet(DisplayMode::Individual)->Append(place(0, 0, 0));
  hole.GetTypeList(MarkerType::Tgt)->CreateSet(DisplayMode::Individual)->Append(place(40, 550, 4));
  std::size_t placed = 0;
  for (int turn = 0; placed < markerCount; ++turn) {
    CMarkerSet* set = hole.GetTypeList(MarkerTypeAt(static_cast<std::size_t>(2 + turn % 8)))
                          ->CreateSet(DisplayMode::Individual);
    // The total advances in here, so the last set stops exactly at the requested count. The
    // reference and target come on top of it.
    for (int k = 0; k < 50 && placed < markerCount; ++k, ++placed) {
      const double t = static_cast<double>(placed);
      // East stays in -150 to 150, north in 0 to 600 and up in -3 to 5; marker 1000 lands at east
      // -80, north 6.1.
      set->Append(place(std::fmod(t * 0.37, 300) - 150, std::fmod(t * 0.0061, 600),
                        static_cast<double>(k % 9) - 3));
    }
    set->displayMode = DisplayModeOfNumber(turn % 3);
    set->closed = turn % 2 == 0;
  }
}

void BuildBigHoleCourse(CCourse& course, int holes, std::size_t markerCount) {
  course.Clear();
  const auto count = static_cast<std::size_t>(holes);
  for (std::size_t h = 0; h < count; ++h) {
    CCourse one;
    // The first holes take the remainder, one each: 10 markers over 3 holes become 4, 3 and 3.
    BuildBigHole(one, markerCount / count + (h < markerCount % count ? 1 : 0));
    one.holes.front()->name = "Hole " + std::to_string(h + 1);
    course.holes.push_back(std::move(one.holes.front()));
  }
  course.currentHole = 0;
}
