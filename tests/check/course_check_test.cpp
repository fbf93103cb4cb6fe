#include "check/course_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "hole_shapes.h"
#include "formats/course_file.h"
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
  std::function<std::vector<std::int32_t>(CHole&)> build;
  bool flagged;
  // A piece of the message, when it matters.
  const char* says = "";
  Named named = Named::AsBuilt;
};

std::vector<SCourseProblem> Found(const CHole& hole, ProblemCode code,
                                  const CUnits& units = CUnits(false)) {
  std::vector<SCourseProblem> found;
  for (SCourseProblem& problem : CheckHole(hole, 4, units).problems) {
    if (problem.code == code) found.push_back(std::move(problem));
  }
  return found;
}

void RunCases(ProblemCode code, const std::vector<SCase>& cases) {
  for (const SCase& c : cases) {
    CHole hole;
    const std::vector<std::int32_t> involved = c.build(hole);
    const auto found = Found(hole, code);
    if (!c.flagged) {
      EXPECT_TRUE(found.empty()) << c.name << ": " << (found.empty() ? "" : found[0].message);
      continue;
    }
    ASSERT_EQ(found.size(), 1u) << c.name;
    const SCourseProblem& problem = found[0];
    EXPECT_EQ(problem.hole, 4) << c.name;
    EXPECT_EQ(problem.severity, SeverityOf(code)) << c.name;
    EXPECT_THAT(problem.message, HasSubstr("Hole 4: ")) << c.name;
    EXPECT_THAT(problem.message, HasSubstr(c.says)) << c.name;
    if (c.named == Named::Some) {
      EXPECT_FALSE(problem.markerIds.empty()) << c.name;
      for (const std::int32_t id : problem.markerIds) {
        EXPECT_NE(hole.FindMarker(id), nullptr) << c.name;
      }
    } else {
      EXPECT_THAT(problem.markerIds, UnorderedElementsAreArray(involved))
          << c.name << ": " << problem.message;
    }
  }
}

std::vector<std::int32_t> IdsOf(const CMarkerSet& set) {
  std::vector<std::int32_t> ids;
  for (const CMarker& m : set.markers) ids.push_back(m.markerId);
  return ids;
}

TEST(CourseCheck, CodesAndSeveritiesAreFixed) {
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

TEST(CourseCheck, NoReference) {
  RunCases(ProblemCode::NoReference,
           {
               {"a green and a target but no reference",
                [](CHole& h) {
                  Area(h, Grn, StandardGreen());
                  PlaceTarget(h, {0, 350});
                  return std::vector<std::int32_t>{};
                },
                true, "no reference marker"},
               {"a tree alone",
                [](CHole& h) {
                  Draw(h, Tree, Individual, false, {{5, 5}});
                  return std::vector<std::int32_t>{};
                },
                true},
               {"an empty hole", [](CHole&) { return std::vector<std::int32_t>{}; }, false},
               {"a reference alone",
                [](CHole& h) {
                  AddReference(h);
                  return std::vector<std::int32_t>{};
                },
                false},
               {"a playable hole",
                [](CHole& h) {
                  BuildPlayableHole(h);
                  return std::vector<std::int32_t>{};
                },
                false},
           });
}

TEST(CourseCheck, NoTarget) {
  RunCases(ProblemCode::NoTarget,
           {
               {"a reference alone",
                [](CHole& h) {
                  AddReference(h);
                  return std::vector<std::int32_t>{};
                },
                true, "no target marker"},
               {"a reference and a fairway",
                [](CHole& h) {
                  AddReference(h);
                  Area(h, Fway, Square(0, 200, 20));
                  return std::vector<std::int32_t>{};
                },
                true},
               {"green points for the target to follow, no target yet",
                [](CHole& h) {
                  AddReference(h);
                  Draw(h, Grn, Individual, false, {{0, 340}, {0, 360}});
                  return std::vector<std::int32_t>{};
                },
                false},
               {"a placed target and no green",
                [](CHole& h) {
                  AddReference(h);
                  PlaceTarget(h, {0, 350});
                  return std::vector<std::int32_t>{};
                },
                false},
               {"markers without a reference: no target is asked for",
                [](CHole& h) {
                  Area(h, Fway, Square(0, 200, 20));
                  return std::vector<std::int32_t>{};
                },
                false},
           });
}

TEST(CourseCheck, NoGreen) {
  RunCases(ProblemCode::NoGreen,
           {
               {"a reference and a target only",
                [](CHole& h) {
                  AddReference(h);
                  PlaceTarget(h, {0, 350});
                  return std::vector<std::int32_t>{};
                },
                true, "no green"},
               {"separate green points",
                [](CHole& h) {
                  AddReference(h);
                  Draw(h, Grn, Individual, false, {{0, 340}, {0, 360}, {5, 350}});
                  h.PlaceAutomaticTarget();
                  return std::vector<std::int32_t>{};
                },
                true, "no green drawn as an area or a closed line"},
               {"the green drawn as an open line",
                [](CHole& h) {
                  AddReference(h);
                  Draw(h, Grn, Joined, false, StandardGreen());
                  h.PlaceAutomaticTarget();
                  return std::vector<std::int32_t>{};
                },
                true},
               {"a filled green",
                [](CHole& h) {
                  BuildPlayableHole(h);
                  return std::vector<std::int32_t>{};
                },
                false},
               {"the green drawn as a closed line",
                [](CHole& h) {
                  AddReference(h);
                  Draw(h, Grn, Joined, true, StandardGreen());
                  h.PlaceAutomaticTarget();
                  return std::vector<std::int32_t>{};
                },
                false},
               {"a hole of separate greens",
                [](CHole& h) {
                  AddReference(h);
                  Area(h, Grn, Square(-30, 350, 10));
                  Area(h, Grn, Square(30, 350, 10));
                  PlaceTarget(h, {30, 350});
                  return std::vector<std::int32_t>{};
                },
                false},
               {"no reference: nothing is measured to the green",
                [](CHole& h) {
                  PlaceTarget(h, {0, 350});
                  return std::vector<std::int32_t>{};
                },
                false},
           });
}

TEST(CourseCheck, FarMarker) {
  RunCases(ProblemCode::FarMarker,
           {
               {"a tree 1600 m east",
                [](CHole& h) {
                  BuildPlayableHole(h);
                  return IdsOf(Draw(h, Tree, Individual, false, {{1600, 0}}));
                },
                true, "marker 1 of tree points 1 is 1600m from the reference"},
               {"a target dragged 3 km away",
                [](CHole& h) {
                  AddReference(h);
                  Area(h, Grn, StandardGreen());
                  return std::vector<std::int32_t>{PlaceTarget(h, {0, 3000})};
                },
                true, "the target is 3000m from the reference"},
               {"three of a water line beyond the limit, one problem",
                [](CHole& h) {
                  BuildPlayableHole(h);
                  const CMarkerSet& water = Draw(
                      h, Wat, Joined, false, {{0, 1000}, {0, 1400}, {0, 1600}, {0, 1700}, {-5, 2900}});
                  return std::vector<std::int32_t>{water.markers[2].markerId,
                                                   water.markers[3].markerId,
                                                   water.markers[4].markerId};
                },
                true, "3 markers of water line 1 are further than 1500m from the reference "
                      "(the farthest 2900m)"},
               {"a tree 1400 m east",
                [](CHole& h) {
                  BuildPlayableHole(h);
                  Draw(h, Tree, Individual, false, {{1400, 0}});
                  return std::vector<std::int32_t>{};
                },
                false},
               {"no reference to measure from",
                [](CHole& h) {
                  Area(h, Grn, StandardGreen());
                  Draw(h, Tree, Individual, false, {{5000, 0}});
                  return std::vector<std::int32_t>{};
                },
                false},
           });
}

TEST(CourseCheck, FarMarkerSpeaksTheDisplayUnits) {
  CHole hole;
  BuildPlayableHole(hole);
  Draw(hole, Tree, Individual, false, {{1600, 0}, {1700, 0}});
  const auto found = Found(hole, ProblemCode::FarMarker, CUnits(true));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_THAT(found[0].message, HasSubstr("further than 1640yd"));
  EXPECT_THAT(found[0].message, HasSubstr("the farthest 1859yd"));
}

TEST(CourseCheck, DuplicateMarker) {
  RunCases(
      ProblemCode::DuplicateMarker,
      {
          {"line neighbours 5 mm apart",
           [](CHole& h) {
             BuildPlayableHole(h);
             const CMarkerSet& line =
                 Draw(h, Wat, Joined, false, {{0, 100}, {20, 100}, {20.005, 100}, {40, 110}});
             return std::vector<std::int32_t>{line.markers[2].markerId};
           },
           true, "markers 2 and 3 of water line 1 are less than 1 cm apart"},
          {"area neighbours at one place",
           [](CHole& h) {
             BuildPlayableHole(h);
             const CMarkerSet& sand =
                 Area(h, Sand, {{10, 300}, {20, 300}, {20, 300}, {20, 310}, {10, 310}});
             return std::vector<std::int32_t>{sand.markers[2].markerId};
           },
           true},
          {"a closed ring with its first position repeated",
           [](CHole& h) {
             AddReference(h);
             Shape ring = StandardGreen();
             ring.push_back(ring.front());
             const CMarkerSet& green = Draw(h, Grn, Joined, true, ring);
             h.PlaceAutomaticTarget();
             return std::vector<std::int32_t>{green.markers.back().markerId};
           },
           true, "the last marker of green ring 1 repeats its first"},
          {"a filled area with its first position repeated",
           [](CHole& h) {
             BuildPlayableHole(h);
             Shape bunker = Square(20, 330, 4);
             bunker.push_back(bunker.front());
             return std::vector<std::int32_t>{Area(h, Sand, bunker).markers.back().markerId};
           },
           true, "the last marker of sand area 1 repeats its first"},
          {"three in a row at one place",
           [](CHole& h) {
             BuildPlayableHole(h);
             const CMarkerSet& line =
                 Draw(h, OOB, Joined, false, {{-60, 0}, {-60, 50}, {-60, 50}, {-60, 50}});
             return std::vector<std::int32_t>{line.markers[2].markerId, line.markers[3].markerId};
           },
           true, "out of bounds line 1 has 2 pairs of neighbouring markers"},
          {"separate points at one place",
           [](CHole& h) {
             BuildPlayableHole(h);
             Draw(h, Tree, Individual, false, {{30, 100}, {30, 100}});
             return std::vector<std::int32_t>{};
           },
           false},
          {"an open line ending where it began",
           [](CHole& h) {
             BuildPlayableHole(h);
             Draw(h, Wat, Joined, false, {{0, 100}, {20, 100}, {20, 120}, {0, 100}});
             return std::vector<std::int32_t>{};
           },
           false},
          {"neighbours 2 cm apart",
           [](CHole& h) {
             BuildPlayableHole(h);
             Draw(h, Wat, Joined, false, {{0, 100}, {0.02, 100}});
             return std::vector<std::int32_t>{};
           },
           false},
      });
}

TEST(CourseCheck, SelfIntersectingArea) {
  RunCases(ProblemCode::SelfIntersectingArea,
           {
               {"a figure-of-eight green",
                [](CHole& h) {
                  AddReference(h);
                  const CMarkerSet& green = Area(h, Grn, FigureOfEight(0, 350));
                  h.PlaceAutomaticTarget();
                  // The loops cross between corners 16-1 (through the centre going north) and
                  // 8-9 (through it going south).
                  return std::vector<std::int32_t>{green.markers[15].markerId,
                                                   green.markers[0].markerId,
                                                   green.markers[7].markerId,
                                                   green.markers[8].markerId};
                },
                true, "the outline of green area 1 crosses itself, between markers 8-9 and 16-1"},
               {"a bow-tie pond",
                [](CHole& h) {
                  BuildPlayableHole(h);
                  return IdsOf(Area(h, Wat, {{0, 100}, {30, 130}, {30, 100}, {0, 130}}));
                },
                true, "water area 1"},
               {"a green ring looping through one corner twice",
                [](CHole& h) {
                  AddReference(h);
                  const CMarkerSet& green = Draw(
                      h, Grn, Joined, true,
                      {{0, 350}, {10, 360}, {0, 370}, {-10, 360}, {0, 350}, {10, 340}, {0, 330}});
                  h.PlaceAutomaticTarget();
                  return IdsOf(green);
                },
                true, "green ring 1", Named::Some},
               {"an edge folding back along its neighbour",
                [](CHole& h) {
                  BuildPlayableHole(h);
                  // The fold's tip also lies on the edge it came along.
                  return IdsOf(
                      Area(h, Sand, {{0, 200}, {10, 200}, {10, 210}, {10, 204}, {0, 210}}));
                },
                true, "sand area 1", Named::Some},
               {"a square green", [](CHole& h) {
                  BuildPlayableHole(h);
                  return std::vector<std::int32_t>{};
                }, false},
               {"a closed ring with its first position repeated",
                [](CHole& h) {
                  AddReference(h);
                  Shape ring = StandardGreen();
                  ring.push_back(ring.front());
                  Draw(h, Grn, Joined, true, ring);
                  h.PlaceAutomaticTarget();
                  return std::vector<std::int32_t>{};
                },
                false},
               {"a kidney green with a straight run through a corner",
                [](CHole& h) {
                  AddReference(h);
                  Area(h, Grn,
                       {{-15, 340}, {0, 340}, {15, 340}, {15, 360}, {5, 352}, {-5, 352}, {-15, 360}});
                  h.PlaceAutomaticTarget();
                  return std::vector<std::int32_t>{};
                },
                false},
               {"a crossing closed line that is no area",
                [](CHole& h) {
                  BuildPlayableHole(h);
                  Draw(h, OOB, Joined, true, {{0, 100}, {30, 130}, {30, 100}, {0, 130}});
                  return std::vector<std::int32_t>{};
                },
                false},
               {"an area on one line is degenerate, not crossing",
                [](CHole& h) {
                  BuildPlayableHole(h);
                  Area(h, Sand, {{0, 100}, {10, 100}, {5, 100}, {20, 100}});
                  return std::vector<std::int32_t>{};
                },
                false},
           });
}

TEST(CourseCheck, DegenerateArea) {
  RunCases(ProblemCode::DegenerateArea,
           {
               {"a filled area of two markers, as a file may hold it",
                [](CHole& h) {
                  BuildPlayableHole(h);
                  return IdsOf(Area(h, Sand, {{0, 100}, {5, 105}}));
                },
                true, "sand area 1 has only two markers"},
               {"markers on one line",
                [](CHole& h) {
                  BuildPlayableHole(h);
                  return IdsOf(Area(h, Wat, {{0, 100}, {10, 110}, {30, 130}, {20, 120}}));
                },
                true, "water area 1 encloses no area"},
               {"a triangle closed by repeating its first corner, one short",
                [](CHole& h) {
                  BuildPlayableHole(h);
                  return IdsOf(Area(h, Sand, {{0, 100}, {8, 100}, {0, 100}}));
                },
                true},
               {"a sliver 5 mm wide",
                [](CHole& h) {
                  BuildPlayableHole(h);
                  return IdsOf(Area(h, Fway, {{0, 100}, {50, 100}, {50, 100.005}, {0, 100.005}}));
                },
                true},
               {"a closed green line of two markers",
                [](CHole& h) {
                  AddReference(h);
                  const auto ids = IdsOf(Draw(h, Grn, Joined, true, {{0, 340}, {0, 360}}));
                  h.PlaceAutomaticTarget();
                  return ids;
                },
                true, "green ring 1 has only two markers"},
               {"a triangle",
                [](CHole& h) {
                  BuildPlayableHole(h);
                  Area(h, Sand, {{0, 100}, {8, 100}, {4, 106}});
                  return std::vector<std::int32_t>{};
                },
                false},
               {"a thin but real strip, half a metre wide",
                [](CHole& h) {
                  BuildPlayableHole(h);
                  Area(h, Fway, {{0, 100}, {50, 100}, {50, 100.5}, {0, 100.5}});
                  return std::vector<std::int32_t>{};
                },
                false},
               {"an open green line of two markers is no area",
                [](CHole& h) {
                  BuildPlayableHole(h);
                  Draw(h, Grn, Joined, false, {{0, 340}, {0, 360}});
                  return std::vector<std::int32_t>{};
                },
                false},
           });
}

TEST(CourseCheck, TargetOffGreen) {
  RunCases(ProblemCode::TargetOffGreen,
           {
               {"placed 10 m short of the green",
                [](CHole& h) {
                  AddReference(h);
                  Area(h, Grn, StandardGreen());
                  return std::vector<std::int32_t>{PlaceTarget(h, {0, 328})};
                },
                true, "the target is 10m outside the green"},
               {"placed between separate greens",
                [](CHole& h) {
                  AddReference(h);
                  Area(h, Grn, Square(-30, 350, 10));
                  Area(h, Grn, Square(30, 350, 10));
                  return std::vector<std::int32_t>{PlaceTarget(h, {0, 350})};
                },
                true, "the target is 20m outside every green"},
               {"placed 4 m beside the green",
                [](CHole& h) {
                  AddReference(h);
                  Area(h, Grn, StandardGreen());
                  PlaceTarget(h, {16, 350});
                  return std::vector<std::int32_t>{};
                },
                false},
               {"placed in a lobe of a figure-of-eight green",
                [](CHole& h) {
                  AddReference(h);
                  Area(h, Grn, FigureOfEight(0, 350));
                  PlaceTarget(h, {0, 362});
                  return std::vector<std::int32_t>{};
                },
                false},
               {"placed on the second of separate greens",
                [](CHole& h) {
                  AddReference(h);
                  Area(h, Grn, Square(-30, 350, 10));
                  Area(h, Grn, Square(30, 350, 10));
                  PlaceTarget(h, {33, 345});
                  return std::vector<std::int32_t>{};
                },
                false},
               {"the automatic target between separate greens follows them",
                [](CHole& h) {
                  AddReference(h);
                  Area(h, Grn, Square(-30, 350, 10));
                  Area(h, Grn, Square(30, 350, 10));
                  h.PlaceAutomaticTarget();
                  return std::vector<std::int32_t>{};
                },
                false},
               {"a placed target and no green area to be on",
                [](CHole& h) {
                  AddReference(h);
                  Draw(h, Grn, Individual, false, {{0, 350}});
                  PlaceTarget(h, {0, 300});
                  return std::vector<std::int32_t>{};
                },
                false},
           });
}

// Builds the course as each hole gives it.
void BuildCourse(CCourse& course, const std::vector<std::function<void(CHole&)>>& holes) {
  course.Clear();
  for (const auto& build : holes) {
    course.holes.push_back(std::make_unique<CHole>());
    build(*course.holes.back());
  }
}

TEST(CourseCheck, TwoHolesSharingAGreenAreEachInOrder) {
  // Hole 1 comes up from the south and hole 2 from the east to the same green; each holds its
  // own copy of it, as the editor keeps them, with targets on different parts of it.
  CCourse course;
  BuildCourse(course, {
                          [](CHole& h) {
                            AddReference(h);
                            Area(h, Grn, StandardGreen());
                            PlaceTarget(h, {-6, 345});
                          },
                          [](CHole& h) {
                            Draw(h, Ref, Individual, false, {{300, 350}});
                            Area(h, Grn, StandardGreen());
                            PlaceTarget(h, {6, 355});
                          },
                      });
  const SCourseCheck check = CheckCourse(course, CUnits(false));
  EXPECT_TRUE(check.problems.empty()) << check.problems.front().message;
  ASSERT_EQ(check.holes.size(), 2u);
  EXPECT_EQ(check.holes[0].hole, 1);
  EXPECT_EQ(check.holes[1].hole, 2);
  // Hole 2 runs west to the green: it enters at its east edge, 288 m from the tee.
  ASSERT_TRUE(check.holes[1].greenFront);
  EXPECT_NEAR(*check.holes[1].greenFront, 288, 0.5);
}

TEST(CourseCheck, ProblemsComeHoleByHoleAndCount) {
  CCourse course;
  BuildCourse(course, {
                          BuildPlayableHole,
                          [](CHole& h) { Draw(h, Tree, Individual, false, {{5, 5}}); },
                          [](CHole&) {},
                          [](CHole& h) {
                            BuildPlayableHole(h);
                            Draw(h, Tree, Individual, false, {{1600, 0}});
                          },
                      });
  const SCourseCheck check = CheckCourse(course, CUnits(false));
  ASSERT_EQ(check.problems.size(), 2u);
  EXPECT_EQ(check.problems[0].hole, 2);
  EXPECT_EQ(check.problems[0].code, ProblemCode::NoReference);
  EXPECT_EQ(check.problems[1].hole, 4);
  EXPECT_EQ(check.problems[1].code, ProblemCode::FarMarker);
  EXPECT_EQ(check.problems[1].markerType, Tree);
  EXPECT_EQ(check.problems[1].setIndex, 0);
  EXPECT_EQ(check.Count(ProblemSeverity::Error), 1);
  EXPECT_EQ(check.Count(ProblemSeverity::Warning), 1);
  EXPECT_TRUE(check.HasErrors());
  ASSERT_EQ(check.holes.size(), 2u);
  EXPECT_EQ(check.holes[0].hole, 1);
  EXPECT_EQ(check.holes[1].hole, 4);
}

TEST(CourseCheck, CheckingTakesNoIdentityAndChangesNothing) {
  CCourse course;
  BuildCourse(course, {BuildPlayableHole, [](CHole& h) {
                         AddReference(h);
                         Draw(h, Grn, Individual, false, {{0, 340}, {0, 360}});
                       }});
  course.ClearModified();
  const std::int32_t before = CMarker::NewIdentity();
  CheckCourse(course, CUnits(true));
  EXPECT_EQ(CMarker::NewIdentity(), before + 1);
  EXPECT_FALSE(course.IsModifiedDeep());
  EXPECT_FALSE(course.holes[1]->HasTarget());
}

TEST(CourseCheck, TheSampleCourseIsInOrder) {
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(ReadCourseFileBytes(HOLMARK_SAMPLE_COURSE, CourseFileFormat::Binary, bytes));
  CCourse course;
  ASSERT_TRUE(ReadCourseBytes(CourseFileFormat::Binary, bytes, course, "heathmoor"));
  const SCourseCheck check = CheckCourse(course, CUnits(false));
  EXPECT_TRUE(check.problems.empty()) << check.problems.front().message;
  ASSERT_EQ(check.holes.size(), 18u);
  // Hole 1 is laid out 365 m to the middle of a green about 34 m deep.
  const SHoleYardage& first = check.holes[0];
  EXPECT_NEAR(first.length, 365, 2);
  ASSERT_TRUE(first.greenFront && first.greenCentre && first.greenBack);
  EXPECT_NEAR(*first.greenCentre, 365, 2);
  EXPECT_GT(*first.greenBack - *first.greenFront, 28);
  EXPECT_LT(*first.greenBack - *first.greenFront, 38);
}

}  // namespace
