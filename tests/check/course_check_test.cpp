/*
 * Tests the checks of a hole and of a whole course by drawing small holes and comparing the
 * problems reported for them. Builders draw a hole and return the marker ids its problem must
 * name; RunCases runs each builder on a fresh hole, narrows the result to one problem code through
 * Found, and compares count, hole number, severity, text and ids. Because of that narrowing, a
 * case says nothing about problems of other codes that the same hole may raise. The later tests
 * run CheckCourse over several holes, for order, numbering, yardages and the rule that a check
 * leaves the course as it was.
 */
#include "check/course_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "formats/course_file.h"
#include "hole_shapes.h"
#include "model/course.h"

namespace {

using ::testing::HasSubstr;
using ::testing::UnorderedElementsAreArray;

// Which markers a flagged problem must name.
enum class Named {
  // Those the case's builder handed back (none for a problem of the whole hole).
  AsBuilt,
  // Some, where the outline meets itself in more than one place and either may be named.
  Some,
};

// A small hole for one check: built by `build`, which hands back the markers the problem must
// name, and flagged or not.
struct SCase {
  const char* name;
  // The ids may come in any order, and they are not compared when the case is not flagged.
  std::function<std::vector<std::int32_t>(CHole&)> build;
  // True asks for exactly one problem of the code under test, false for none of that code.
  bool flagged;
  // A piece of the message, when it matters.
  const char* says = "";
  Named named = Named::AsBuilt;
};

// Checks the hole as number 4 and keeps the problems with the given code. A target dragged 3 km
// away, for instance, is also far off its green, and a far-marker case must not fail over that
// second problem. CUnits(false) gives messages in metres, CUnits(true) in yards.
std::vector<SCourseProblem> Found(const CHole& hole, ProblemCode code,
                                  const CUnits& units = CUnits(false)) {
  std::vector<SCourseProblem> found;
  // The range names a member of the returned temporary, which keeps the whole result alive until
  // the loop ends. The loop variable is a non-const reference so that matching problems can be
  // moved out of it.
  for (SCourseProblem& problem : CheckHole(hole, 4, units).problems) {
    if (problem.code == code) found.push_back(std::move(problem));
  }
  return found;
}

// Runs one table of cases against one code. A flagged case must give a single problem, so a check
// that reported each bad marker separately would fail here even if each report were right.
void RunCases(ProblemCode code, const std::vector<SCase>& cases) {
  for (const SCase& c : cases) {
    CHole hole;
    // The builder fills the hole and tells the expected ids in one step, since ids exist only once
    // the markers are made; it has to run before the check.
    const std::vector<std::int32_t> involved = c.build(hole);
    const auto found = Found(hole, code);
    if (!c.flagged) {
      EXPECT_TRUE(found.empty()) << c.name << ": " << (found.empty() ? "" : found[0].message);
      continue;
    }
    // An ASSERT returns from RunCases, so a wrong count ends the table and later cases are not
    // run. It has to stop here, because the next line reads found[0].
    ASSERT_EQ(found.size(), 1u) << c.name;
    const SCourseProblem& problem = found[0];
    EXPECT_EQ(problem.hole, 4) << c.name;
    EXPECT_EQ(problem.severity, SeverityOf(code)) << c.name;
    EXPECT_THAT(problem.message, HasSubstr("Hole 4: ")) << c.name;
    EXPECT_THAT(problem.message, HasSubstr(c.says)) << c.name;
    // Where several pairs of edges meet, the check may name whichever it finds, so the test asks
    // only for some ids and that each belongs to a marker of this hole.
    if (c.named == Named::Some) {
      EXPECT_FALSE(problem.markerIds.empty()) << c.name;
      for (const std::int32_t id : problem.markerIds) {
        EXPECT_NE(hole.FindMarker(id), nullptr) << c.name;
      }
    } else {
      // Compares as a set with counts: an id missing, added or named twice fails, while a
      // different order passes.
      EXPECT_THAT(problem.markerIds, UnorderedElementsAreArray(involved))
          << c.name << ": " << problem.message;
    }
  }
}

// Keeps the order of the set's markers, which RepeatsAt relies on when it picks ids by position.
std::vector<std::int32_t> IdsOf(const CMarkerSet& set) {
  std::vector<std::int32_t> ids;
  for (const CMarker& m : set.markers) ids.push_back(m.markerId);
  return ids;
}

using Ids = std::vector<std::int32_t>;
using Build = std::function<Ids(CHole&)>;

// A hole whose problem names no markers.
Build NamingNone(const std::function<void(CHole&)>& build) {
  // The lambda holds its own copy of the builder, since the returned Build runs later, inside
  // RunCases. The empty list makes RunCases insist that the problem names no marker at all.
  return [build](CHole& h) {
    build(h);
    return Ids{};
  };
}

// The playable hole with one set more; the problem names every marker of that set.
Build PlayableWith(MarkerType type, DisplayMode mode, bool closed, const Shape& shape) {
  // Captures by value, because the shape is usually a temporary that is gone by the time RunCases
  // calls the builder.
  return [=](CHole& h) {
    BuildPlayableHole(h);
    // Draw hands back the set it drew, so the reference, green and target of the playable hole are
    // not among the expected ids.
    return IdsOf(Draw(h, type, mode, closed, shape));
  };
}

// A reference and the green drawn as given, with the automatic target following it.
Build GreenDrawn(DisplayMode mode, bool closed, const Shape& shape) {
  return [=](CHole& h) {
    AddReference(h);
    // The ids are taken before the target is placed, so they are those of the green set alone.
    const Ids ids = IdsOf(Draw(h, MarkerType::Grn, mode, closed, shape));
    // Has to come after the green is drawn, because the automatic target takes its place from the
    // green's markers.
    h.PlaceAutomaticTarget();
    return ids;
  };
}

// A reference, the greens as areas and a target placed by hand, which the problem names.
Build TargetAmongGreens(const std::vector<Shape>& greens, SPt target) {
  return [=](CHole& h) {
    AddReference(h);
    // Each shape becomes a green set of its own, so two shapes make two separate greens and not
    // one green of eight corners.
    for (const Shape& green : greens) Area(h, MarkerType::Grn, green);
    return Ids{PlaceTarget(h, target)};
  };
}

// Takes the shape by value, so the caller's outline stays as it was. For n corners the repeat
// lands at index n: a square of four gets its copy at index 4.
Shape WithFirstRepeated(Shape shape) {
  shape.push_back(shape.front());
  return shape;
}

TEST(CourseCheck, CodesAndSeveritiesAreFixed) {
  // Pins the code names and severities. STREQ compares the text and not the pointers, so changing
  // a name or moving a code between error and warning fails here and has to be a deliberate
  // change.
  const struct {
    ProblemCode code;
    const char* name;
    ProblemSeverity severity;
  } table[] = {
      {ProblemCode::NoReference, "no-reference", ProblemSeverity::Error},
      {ProblemCode::NoTarget, "no-target", ProblemSeverity::Error},
      {ProblemCode::NoGreen, "no-green", ProblemSeverity::Warning},
      {ProblemCode::FarMarker, "far-marker", ProblemSeverity::Warning},
      {ProblemCode::DuplicateMarker, "duplicate-marker", ProblemSeverity::Warning},
      {ProblemCode::SelfIntersectingArea, "self-intersecting-area", ProblemSeverity::Error},
      {ProblemCode::DegenerateArea, "degenerate-area", ProblemSeverity::Warning},
      {ProblemCode::TargetOffGreen, "target-off-green", ProblemSeverity::Warning},
  };
  for (const auto& row : table) {
    EXPECT_STREQ(ProblemCodeName(row.code), row.name);
    EXPECT_EQ(SeverityOf(row.code), row.severity) << row.name;
  }
  EXPECT_STREQ(SeverityName(ProblemSeverity::Error), "error");
  EXPECT_STREQ(SeverityName(ProblemSeverity::Warning), "warning");
}

// A reference is asked for once the hole holds any marker, even a lone tree. An empty hole is not
// flagged, which lets a course keep holes nobody has drawn yet.
TEST(CourseCheck, NoReference) {
  RunCases(ProblemCode::NoReference,
           {
               {"a green and a target but no reference", NamingNone([](CHole& h) {
                  Area(h, MarkerType::Grn, StandardGreen());
                  PlaceTarget(h, {0, 350});
                }),
                true, "no reference marker"},
               {"a tree alone", NamingNone([](CHole& h) {
                  Draw(h, MarkerType::Tree, DisplayMode::Individual, false, {{5, 5}});
                }),
                true},
               {"an empty hole", NamingNone([](CHole&) {}), false},
               {"a reference alone", NamingNone([](CHole& h) { AddReference(h); }), false},
               {"a playable hole", NamingNone(BuildPlayableHole), false},
           });
}

// A target is asked for when there is a reference but neither a target nor green markers to work
// one out from. Two loose green points are enough to pass, as the automatic target can follow
// them. Without a reference this code stays silent and the hole is left to the no-reference check.
TEST(CourseCheck, NoTarget) {
  RunCases(ProblemCode::NoTarget,
           {
               {"a reference alone", NamingNone([](CHole& h) { AddReference(h); }), true,
                "no target marker"},
               {"a reference and a fairway", NamingNone([](CHole& h) {
                  AddReference(h);
                  Area(h, MarkerType::Fway, Square(0, 200, 20));
                }),
                true},
               {"green points for the target to follow, no target yet", NamingNone([](CHole& h) {
                  AddReference(h);
                  Draw(h, MarkerType::Grn, DisplayMode::Individual, false, {{0, 340}, {0, 360}});
                }),
                false},
               {"a placed target and no green", NamingNone([](CHole& h) {
                  AddReference(h);
                  PlaceTarget(h, {0, 350});
                }),
                false},
               {"markers without a reference: no target is asked for",
                NamingNone([](CHole& h) { Area(h, MarkerType::Fway, Square(0, 200, 20)); }), false},
           });
}

// What counts as a green here is an outline with an inside: a filled area or a closed line. Loose
// points and an open line do not, even when the automatic target can follow them. The rule applies
// only to a hole with a reference.
TEST(CourseCheck, NoGreen) {
  RunCases(
      ProblemCode::NoGreen,
      {
          {"a reference and a target only", NamingNone([](CHole& h) {
             AddReference(h);
             PlaceTarget(h, {0, 350});
           }),
           true, "no green"},
          {"separate green points", NamingNone([](CHole& h) {
             // GreenDrawn returns a builder, which is called at once on h. Its ids are dropped,
             // since a missing green is a problem of the whole hole and names no markers.
             GreenDrawn(DisplayMode::Individual, false, {{0, 340}, {0, 360}, {5, 350}})(h);
           }),
           true, "no green drawn as an area or a closed line"},
          {"the green drawn as an open line",
           NamingNone([](CHole& h) { GreenDrawn(DisplayMode::Joined, false, StandardGreen())(h); }),
           true},
          {"a filled green", NamingNone(BuildPlayableHole), false},
          {"the green drawn as a closed line",
           NamingNone([](CHole& h) { GreenDrawn(DisplayMode::Joined, true, StandardGreen())(h); }),
           false},
          {"a hole of separate greens", NamingNone([](CHole& h) {
             // The inner call draws the greens and places the target at the middle of the second
             // one; the id it returns is not needed.
             TargetAmongGreens({Square(-30, 350, 10), Square(30, 350, 10)}, {30, 350})(h);
           }),
           false},
          {"no reference: nothing is measured to the green", NamingNone([](CHole& h) {
             PlaceTarget(h, {0, 350});
           }),
           false},
      });
}

// Distances are taken from the reference, which AddReference puts at the origin, and the limit is
// 1500 m: a tree at 1400 m passes and one at 1600 m does not. Far markers of one set are gathered
// into one problem, with a different wording for one marker, for several and for the target.
TEST(CourseCheck, FarMarker) {
  RunCases(ProblemCode::FarMarker,
           {
               {"a tree 1600 m east",
                PlayableWith(MarkerType::Tree, DisplayMode::Individual, false, {{1600, 0}}), true,
                "marker 1 of tree points 1 is 1600m from the reference"},
               {"a target dragged 3 km away", TargetAmongGreens({StandardGreen()}, {0, 3000}), true,
                "the target is 3000m from the reference"},
               {"three of a water line beyond the limit, one problem",
                [](CHole& h) {
                  // Distances are 1000, 1400, 1600, 1700 and about 2900 m. The last marker is 5 m
                  // west as well, which adds less than a centimetre, so the message still says
                  // 2900m.
                  const Ids water =
                      PlayableWith(MarkerType::Wat, DisplayMode::Joined, false,
                                   {{0, 1000}, {0, 1400}, {0, 1600}, {0, 1700}, {-5, 2900}})(h);
                  // Skips the two markers within the limit; the three left are the ones the
                  // problem must name and count.
                  return Ids(water.begin() + 2, water.end());
                },
                true,
                "3 markers of water line 1 are further than 1500m from the reference "
                "(the farthest 2900m)"},
               {"a tree 1400 m east",
                PlayableWith(MarkerType::Tree, DisplayMode::Individual, false, {{1400, 0}}), false},
               {"no reference to measure from", NamingNone([](CHole& h) {
                  // Without a reference there is nothing to measure from, so even a tree 5 km out
                  // raises no far-marker problem.
                  Area(h, MarkerType::Grn, StandardGreen());
                  Draw(h, MarkerType::Tree, DisplayMode::Individual, false, {{5000, 0}});
                }),
                false},
           });
}

TEST(CourseCheck, FarMarkerSpeaksTheDisplayUnits) {
  CHole hole;
  // Two trees are needed, because the message states the limit only when several markers are too
  // far.
  PlayableWith(MarkerType::Tree, DisplayMode::Individual, false, {{1600, 0}, {1700, 0}})(hole);
  const auto found = Found(hole, ProblemCode::FarMarker, CUnits(true));
  ASSERT_EQ(found.size(), 1u);
  // Both numbers are converted from metres: 1500 / 0.9144 is 1640.4 and 1700 / 0.9144 is 1859.1,
  // shown as whole yards.
  EXPECT_THAT(found[0].message, HasSubstr("further than 1640yd"));
  EXPECT_THAT(found[0].message, HasSubstr("the farthest 1859yd"));
}

// The markers of the set the builder drew at the given places (the repeats to delete).
Build RepeatsAt(const Build& build, std::vector<std::size_t> places) {
  // Places count from 0 while messages count markers from 1, so place 2 is the marker a message
  // calls 3. Each place must be inside the set, since the lookup is not range checked.
  return [=](CHole& h) {
    const Ids all = build(h);
    Ids repeats;
    for (const std::size_t place : places) repeats.push_back(all[place]);
    return repeats;
  };
}

// Neighbours less than 1 cm apart are duplicates, and the later one of a pair is named, as it is
// the one to delete: 5 mm is flagged, 2 cm is not. Two pairs in one set still give one problem
// naming both later markers. The last marker is compared with the first only where the set closes,
// so an open line may end where it began, and loose points have no neighbours at all.
TEST(CourseCheck, DuplicateMarker) {
  // The green's four corners and a copy of the first, so the marker to delete is the last one, at
  // ring.size() - 1.
  const Shape ring = WithFirstRepeated(StandardGreen());
  RunCases(
      ProblemCode::DuplicateMarker,
      {
          {"line neighbours 5 mm apart",
           RepeatsAt(PlayableWith(MarkerType::Wat, DisplayMode::Joined, false,
                                  {{0, 100}, {20, 100}, {20.005, 100}, {40, 110}}),
                     {2}),
           true, "markers 2 and 3 of water line 1 are less than 1 cm apart"},
          {"area neighbours at one place",
           RepeatsAt(PlayableWith(MarkerType::Sand, DisplayMode::FloodFilled, false,
                                  {{10, 300}, {20, 300}, {20, 300}, {20, 310}, {10, 310}}),
                     {2}),
           true},
          {"a closed ring with its first position repeated",
           RepeatsAt(GreenDrawn(DisplayMode::Joined, true, ring), {ring.size() - 1}), true,
           "the last marker of green ring 1 repeats its first"},
          {"a filled area with its first position repeated",
           RepeatsAt(PlayableWith(MarkerType::Sand, DisplayMode::FloodFilled, false,
                                  WithFirstRepeated(Square(20, 330, 4))),
                     {4}),
           true, "the last marker of sand area 1 repeats its first"},
          {"three in a row at one place",
           RepeatsAt(PlayableWith(MarkerType::OOB, DisplayMode::Joined, false,
                                  {{-60, 0}, {-60, 50}, {-60, 50}, {-60, 50}}),
                     {2, 3}),
           true, "out of bounds line 1 has 2 pairs of neighbouring markers"},
          {"separate points at one place",
           PlayableWith(MarkerType::Tree, DisplayMode::Individual, false, {{30, 100}, {30, 100}}),
           false},
          {"an open line ending where it began",
           PlayableWith(MarkerType::Wat, DisplayMode::Joined, false,
                        {{0, 100}, {20, 100}, {20, 120}, {0, 100}}),
           false},
          {"neighbours 2 cm apart",
           PlayableWith(MarkerType::Wat, DisplayMode::Joined, false, {{0, 100}, {0.02, 100}}),
           false},
      });
}

// Filled sets count as areas although they are drawn with closed set to false, and a joined green
// counts when it is closed; a closed out of bounds line does not. The bow tie's edges 1-2 and 3-4
// cross at (15, 115), so all four markers are named and the builder's full list fits. A repeated
// first position, a straight run through a corner and an outline lying on one line are not
// crossings.
TEST(CourseCheck, SelfIntersectingArea) {
  RunCases(
      ProblemCode::SelfIntersectingArea,
      {
          // The loops cross between corners 16-1 (through the centre going north) and 8-9
          // (through it going south).
          {"a figure-of-eight green",
           RepeatsAt(GreenDrawn(DisplayMode::FloodFilled, false, FigureOfEight(0, 350)),
                     {15, 0, 7, 8}),
           true, "the outline of green area 1 crosses itself, between markers 8-9 and 16-1"},
          {"a bow-tie pond",
           PlayableWith(MarkerType::Wat, DisplayMode::FloodFilled, false,
                        {{0, 100}, {30, 130}, {30, 100}, {0, 130}}),
           true, "water area 1"},
          {"a green ring looping through one corner twice",
           GreenDrawn(DisplayMode::Joined, true,
                      {{0, 350}, {10, 360}, {0, 370}, {-10, 360}, {0, 350}, {10, 340}, {0, 330}}),
           true, "green ring 1", Named::Some},
          // The fold's tip also lies on the edge it came along.
          {"an edge folding back along its neighbour",
           PlayableWith(MarkerType::Sand, DisplayMode::FloodFilled, false,
                        {{0, 200}, {10, 200}, {10, 210}, {10, 204}, {0, 210}}),
           true, "sand area 1", Named::Some},
          {"a square green", NamingNone(BuildPlayableHole), false},
          {"a closed ring with its first position repeated",
           GreenDrawn(DisplayMode::Joined, true, WithFirstRepeated(StandardGreen())), false},
          {"a kidney green with a straight run through a corner",
           GreenDrawn(
               DisplayMode::FloodFilled, false,
               {{-15, 340}, {0, 340}, {15, 340}, {15, 360}, {5, 352}, {-5, 352}, {-15, 360}}),
           false},
          {"a crossing closed line that is no area",
           PlayableWith(MarkerType::OOB, DisplayMode::Joined, true,
                        {{0, 100}, {30, 130}, {30, 100}, {0, 130}}),
           false},
          {"an area on one line is degenerate, not crossing",
           PlayableWith(MarkerType::Sand, DisplayMode::FloodFilled, false,
                        {{0, 100}, {10, 100}, {5, 100}, {20, 100}}),
           false},
      });
}

// An area needs three markers and some width, and the two failures have their own messages. The
// limits are pinned from both sides: a strip 50 m long and 5 mm wide (0.25 square metres) is
// flagged, one half a metre wide (25 square metres) is not. Offsets of about a centimetre from a
// common line must still count as no area.
TEST(CourseCheck, DegenerateArea) {
  RunCases(
      ProblemCode::DegenerateArea,
      {
          {"a filled area of two markers, as a file may hold it",
           PlayableWith(MarkerType::Sand, DisplayMode::FloodFilled, false, {{0, 100}, {5, 105}}),
           true, "sand area 1 has only two markers"},
          {"markers on one line",
           PlayableWith(MarkerType::Wat, DisplayMode::FloodFilled, false,
                        {{0, 100}, {10, 110}, {30, 130}, {20, 120}}),
           true, "water area 1 encloses no area"},
          {"markers on one line, each a centimetre or so off it as a binary file keeps them",
           PlayableWith(MarkerType::Wat, DisplayMode::FloodFilled, false,
                        {{0, 100}, {10, 100.012}, {30, 99.99}, {20, 100.011}, {5, 99.988}}),
           true, "water area 1 encloses no area"},
          {"a triangle closed by repeating its first corner, one short",
           PlayableWith(MarkerType::Sand, DisplayMode::FloodFilled, false,
                        {{0, 100}, {8, 100}, {0, 100}}),
           true},
          {"a sliver 5 mm wide",
           PlayableWith(MarkerType::Fway, DisplayMode::FloodFilled, false,
                        {{0, 100}, {50, 100}, {50, 100.005}, {0, 100.005}}),
           true},
          {"a closed green line of two markers",
           GreenDrawn(DisplayMode::Joined, true, {{0, 340}, {0, 360}}), true,
           "green ring 1 has only two markers"},
          {"a triangle",
           PlayableWith(MarkerType::Sand, DisplayMode::FloodFilled, false,
                        {{0, 100}, {8, 100}, {4, 106}}),
           false},
          {"a thin but real strip, half a metre wide",
           PlayableWith(MarkerType::Fway, DisplayMode::FloodFilled, false,
                        {{0, 100}, {50, 100}, {50, 100.5}, {0, 100.5}}),
           false},
          {"an open green line of two markers is no area",
           PlayableWith(MarkerType::Grn, DisplayMode::Joined, false, {{0, 340}, {0, 360}}), false},
      });
}

// A target placed by hand may lie a little off the green: 4 m passes and 10 m is flagged. The
// standard green spans 12 m each way around (0, 350), so a target at northing 328 is 10 m short of
// its edge at 338, and one at easting 16 is 4 m beside it.
TEST(CourseCheck, TargetOffGreen) {
  // The greens reach from -40 to -20 and from 20 to 40 east, so a target at easting 0 is 20 m from
  // both, and one at (33, 345) is on the second.
  const std::vector<Shape> separate = {Square(-30, 350, 10), Square(30, 350, 10)};
  RunCases(
      ProblemCode::TargetOffGreen,
      {
          {"placed 10 m short of the green", TargetAmongGreens({StandardGreen()}, {0, 328}), true,
           "the target is 10m outside the green"},
          {"placed between separate greens", TargetAmongGreens(separate, {0, 350}), true,
           "the target is 20m outside every green"},
          {"placed 4 m beside the green", TargetAmongGreens({StandardGreen()}, {16, 350}), false},
          {"placed in a lobe of a figure-of-eight green",
           TargetAmongGreens({FigureOfEight(0, 350)}, {0, 362}), false},
          {"placed on the second of separate greens", TargetAmongGreens(separate, {33, 345}),
           false},
          {"the automatic target between separate greens follows them",
           NamingNone([separate](CHole& h) {
             // Written out rather than built with TargetAmongGreens, which places its target by
             // hand: only a hand-placed target is held to this rule, and this one may fall between
             // the greens.
             AddReference(h);
             for (const Shape& green : separate) Area(h, MarkerType::Grn, green);
             h.PlaceAutomaticTarget();
           }),
           false},
          {"a placed target and no green area to be on", NamingNone([](CHole& h) {
             AddReference(h);
             // A single loose point makes no area, so there is no edge to measure the target's
             // distance from.
             Draw(h, MarkerType::Grn, DisplayMode::Individual, false, {{0, 350}});
             PlaceTarget(h, {0, 300});
           }),
           false},
      });
}

// Builds the course as each hole gives it.
void BuildCourse(CCourse& course, const std::vector<std::function<void(CHole&)>>& holes) {
  // Starts from an empty course, so that the hole at index i comes from builder i and is reported
  // as hole i + 1.
  course.Clear();
  for (const auto& build : holes) {
    course.holes.push_back(std::make_unique<CHole>());
    build(*course.holes.back());
  }
}

// Guards against taking a green drawn on two holes for a fault: each hole is checked and measured
// by its own markers.
TEST(CourseCheck, TwoHolesSharingAGreenAreEachInOrder) {
  // Hole 1 comes up from the south and hole 2 from the east to the same green; each holds its
  // own copy of it, as the editor keeps them, with targets on different parts of it.
  CCourse course;
  BuildCourse(course, {
                          [](CHole& h) {
                            AddReference(h);
                            Area(h, MarkerType::Grn, StandardGreen());
                            PlaceTarget(h, {-6, 345});
                          },
                          [](CHole& h) {
                            // The reference goes 300 m east of the origin, level with the green's
                            // middle, so AddReference cannot be used here.
                            Draw(h, MarkerType::Ref, DisplayMode::Individual, false, {{300, 350}});
                            Area(h, MarkerType::Grn, StandardGreen());
                            PlaceTarget(h, {6, 355});
                          },
                      });
  const SCourseCheck check = CheckCourse(course, CUnits(false));
  // The streamed text is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(check.problems.empty()) << check.problems.front().message;
  ASSERT_EQ(check.holes.size(), 2u);
  EXPECT_EQ(check.holes[0].hole, 1);
  EXPECT_EQ(check.holes[1].hole, 2);
  // Hole 2 runs west to the green: it enters at its east edge, 288 m from the tee.
  ASSERT_TRUE(check.holes[1].greenFront);
  // The green's east edge is at easting 12, and 300 - 12 is 288. The line to the target drifts 5 m
  // north over 294 m, which lengthens this by only about 4 cm, well within the tolerance.
  EXPECT_NEAR(*check.holes[1].greenFront, 288, 0.5);
}

TEST(CourseCheck, ProblemsComeHoleByHoleAndCount) {
  CCourse course;
  // Hole 1 is in order, hole 2 has a tree but no reference, hole 3 is empty and hole 4 has a tree
  // beyond the limit.
  BuildCourse(course, {
                          BuildPlayableHole,
                          [](CHole& h) {
                            Draw(h, MarkerType::Tree, DisplayMode::Individual, false, {{5, 5}});
                          },
                          [](CHole&) {},
                          [](CHole& h) {
                            BuildPlayableHole(h);
                            Draw(h, MarkerType::Tree, DisplayMode::Individual, false, {{1600, 0}});
                          },
                      });
  const SCourseCheck check = CheckCourse(course, CUnits(false));
  ASSERT_EQ(check.problems.size(), 2u);
  EXPECT_EQ(check.problems[0].hole, 2);
  EXPECT_EQ(check.problems[0].code, ProblemCode::NoReference);
  EXPECT_EQ(check.problems[1].hole, 4);
  EXPECT_EQ(check.problems[1].code, ProblemCode::FarMarker);
  EXPECT_EQ(check.problems[1].markerType, MarkerType::Tree);
  // The index counts from 0 within the marker type, while the message calls the same set number 1.
  EXPECT_EQ(check.problems[1].setIndex, 0);
  // The missing reference is the error and the far tree the warning, so both counts are 1.
  EXPECT_EQ(check.Count(ProblemSeverity::Error), 1);
  EXPECT_EQ(check.Count(ProblemSeverity::Warning), 1);
  EXPECT_TRUE(check.HasErrors());
  // Only holes that can be measured get an entry: 2 lacks a reference and 3 is empty. The list
  // position is therefore not the hole number, which must be read from the entry.
  ASSERT_EQ(check.holes.size(), 2u);
  EXPECT_EQ(check.holes[0].hole, 1);
  EXPECT_EQ(check.holes[1].hole, 4);
}

TEST(CourseCheck, CheckingTakesNoIdentityAndChangesNothing) {
  CCourse course;
  // The second hole has green points but no target, so the check must work out the automatic
  // target, the step most likely to create a marker or alter the hole.
  BuildCourse(course, {BuildPlayableHole, [](CHole& h) {
                         AddReference(h);
                         Draw(h, MarkerType::Grn, DisplayMode::Individual, false,
                              {{0, 340}, {0, 360}});
                       }});
  // Drawing the holes marks the course as modified; without this reset the later expectation could
  // not tell the check's changes from the builders'.
  course.ClearModified();
  const std::int32_t before = CMarker::NewIdentity();
  CheckCourse(course, CUnits(true));
  // Each call to NewIdentity uses up one number itself, so a difference of exactly 1 shows that
  // the check took none in between.
  EXPECT_EQ(CMarker::NewIdentity(), before + 1);
  EXPECT_FALSE(course.IsModifiedDeep());
  // The target worked out for measuring must not be left in the hole.
  EXPECT_FALSE(course.holes[1]->HasTarget());
}

TEST(CourseCheck, TheSampleCourseIsInOrder) {
  std::vector<std::uint8_t> bytes;
  // ASSERT and not EXPECT, because bytes that could not be read would make what follows
  // meaningless.
  ASSERT_TRUE(ReadCourseFileBytes(HOLMARK_SAMPLE_COURSE, CourseFileFormat::Binary, bytes));
  CCourse course;
  ASSERT_TRUE(ReadCourseBytes(CourseFileFormat::Binary, bytes, course, "heathmoor"));
  const SCourseCheck check = CheckCourse(course, CUnits(false));
  EXPECT_TRUE(check.problems.empty()) << check.problems.front().message;
  ASSERT_EQ(check.holes.size(), 18u);
  // Hole 1 is laid out 365 m to the middle of a green about 34 m deep.
  const SHoleYardage& first = check.holes[0];
  EXPECT_NEAR(first.length, 365, 2);
  // Tests that the three distances are present, not that they are non-zero, before they are
  // dereferenced below.
  ASSERT_TRUE(first.greenFront && first.greenCentre && first.greenBack);
  EXPECT_NEAR(*first.greenCentre, 365, 2);
  // Back minus front is the depth along the line of play; the bounds leave some metres around 34
  // for an outline that is not square to that line.
  EXPECT_GT(*first.greenBack - *first.greenFront, 28);
  EXPECT_LT(*first.greenBack - *first.greenFront, 38);
}

}  // namespace
