/*
 * Checks the basic behaviour of courses, holes and markers without an undo history: looking up
 * holes, clearing, copying, identities and modified flags. Most tests build a hole with AddPoint
 * and then look at it through the lookup methods. Several call ClearModified between steps,
 * because a flag left by an earlier step would make the next check pass for the wrong reason.
 */
#include "model/course.h"

#include <gtest/gtest.h>

namespace {

CMarker* AddPoint(CHole& hole, MarkerType type, double lat) {
  // The second argument has the set made when the hole has none of this mode, so set can be used
  // at once on an empty hole.
  CMarkerSet* set = hole.typeLists[type].FindLastSetOfMode(DisplayMode::Individual, true);
  set->Append(CMarker(lat, 0.01, 3));
  // The pointer leads into the set itself, so changes made through it are changes to the hole.
  return &set->markers.back();
}

TEST(Course, HoleLookupClampsAndHandlesEmptyCourse) {
  CCourse course;
  EXPECT_EQ(course.GetHole(0), nullptr);
  course.currentHole = 7;
  // The lookup also corrects the stored index, but only when there are holes: 7 stays 7 here,
  // while 25 becomes 17 further down. ClampCurrentHole, in contrast, sets 0 even for an empty
  // course.
  EXPECT_EQ(course.GetCurrentHole(), nullptr);
  EXPECT_EQ(course.currentHole, 7) << "left alone without holes";
  EXPECT_EQ(course.ClampCurrentHole(), 0);

  course.ResetToDefault();
  ASSERT_EQ(course.GetHoleCount(), 18);
  EXPECT_EQ(course.GetHole(-5), course.holes[0].get());
  EXPECT_EQ(course.GetHole(40), course.holes[17].get());
  course.currentHole = 25;
  EXPECT_EQ(course.GetCurrentHole(), course.holes[17].get());
  EXPECT_EQ(course.currentHole, 17);
  course.currentHole = -2;
  EXPECT_EQ(course.ClampCurrentHole(), 0);
  // Correcting the index does not count as a change to the course.
  EXPECT_FALSE(course.IsModifiedDeep());
}

TEST(Course, ClearEmptiesEverythingButModificationTime) {
  CCourse course;
  course.ResetToDefault();
  course.SetName("Heath");
  course.SetComment("line\r\nline");
  course.modificationTime = 12345;
  course.version = 4;
  course.offset.SetOffsetValues(0.1, 0, 0);
  course.SetFileInfo("/tmp/a.pvs", "a", "pvs");
  // The setters above have flagged the course as modified. Clear must take that flag away along
  // with the contents, while the modification time stays.
  course.Clear();
  EXPECT_EQ(course.GetHoleCount(), 0);
  EXPECT_EQ(course.comment, "");
  EXPECT_EQ(course.name, "");
  EXPECT_EQ(course.version, 0u);
  EXPECT_EQ(course.fileName, "");
  EXPECT_FALSE(course.offset.HasOffset());
  EXPECT_EQ(course.modificationTime, 12345);
  EXPECT_FALSE(course.IsModifiedDeep());
}

TEST(Course, SetFileInfoDerivesFileName) {
  CCourse course;
  course.SetFileInfo("/c/heath.pvsx", "heath", "pvsx");
  EXPECT_EQ(course.fileName, "heath.pvsx");
  // Without an extension no dot is added. Without a path the file name is empty, even when a name
  // and an extension are given.
  course.SetFileInfo("/c/heath", "heath", "");
  EXPECT_EQ(course.fileName, "heath");
  course.SetFileInfo("", "heath", "pvs");
  EXPECT_EQ(course.fileName, "");
}

TEST(Course, SettersReportChangesAndFlagTheCourse) {
  CCourse course;
  // A new course has an empty name, so this sets the value it already has: nothing is reported and
  // no flag is raised.
  EXPECT_FALSE(course.SetName(""));
  EXPECT_FALSE(course.IsModifiedDeep());
  EXPECT_TRUE(course.SetName("Links"));
  EXPECT_TRUE(course.IsModifiedDeep());
  course.ClearModified();
  EXPECT_FALSE(course.SetComment(""));
  EXPECT_TRUE(course.SetComment("x"));
  EXPECT_TRUE(course.IsModified());
}

TEST(Course, DeepModifiedSeesMarkersOffsetsAndHoles) {
  CCourse course;
  course.ResetToDefault();
  CMarker* m = AddPoint(*course.holes[3], MarkerType::Grn, 0.1);
  EXPECT_TRUE(course.IsModifiedDeep());
  // Must reach down to the markers and offsets of every hole. Otherwise the flag raised by the
  // added marker would still be there and the altitude change below would prove nothing.
  course.ClearModified();
  EXPECT_FALSE(course.IsModifiedDeep());
  m->SetAltitude(4);
  EXPECT_TRUE(course.holes[3]->IsModifiedDeep());
  EXPECT_TRUE(course.IsModifiedDeep());
  course.ClearModified();
  course.holes[5]->offset.SetOffsetValues(0, 0, 1);
  EXPECT_TRUE(course.IsModifiedDeep());
  course.ClearModified();
  course.offset.ZeroOffset();
  EXPECT_FALSE(course.IsModifiedDeep()) << "zeroing a zero offset changes nothing";
}

TEST(Hole, ReferenceAndTargetFallBackToOrigin) {
  CHole hole;
  AddPoint(hole, MarkerType::Tgt, 0.3);
  EXPECT_FALSE(hole.HasReference());
  EXPECT_TRUE(hole.HasTarget());
  // Without a reference marker the hole hands out its own fallback marker, whose latitude is 0.
  // The address is compared because the values alone could not tell it from a real marker at 0;
  // callers ask HasReference for that.
  EXPECT_EQ(&hole.GetReferenceMarker(), &hole.fallbackMarker);
  EXPECT_EQ(hole.GetReferenceMarker().latitude, 0);
  EXPECT_EQ(hole.GetTargetMarker().latitude, 0.3);
}

TEST(Hole, TypeListsAreMadeWhenFirstChanged) {
  // A course may hold millions of empty holes: they carry no lists until a marker arrives.
  CHole hole;
  // Reading through a const reference takes the const access, which shows an empty list for each
  // type without making one. Had these reads made lists, the Exists checks below would find more
  // than the Wat list.
  const CHole& view = hole;
  int lists = 0;
  for (const auto& list : view.typeLists) lists += list.sets.empty() ? 1 : 0;
  EXPECT_EQ(lists, kMarkerTypeCount);
  EXPECT_EQ(view.GetTypeList(MarkerType::Wat)->MarkerCount(), 0);
  AddPoint(hole, MarkerType::Wat, 0.1);
  for (const MarkerType type : kMarkerTypes) {
    EXPECT_EQ(hole.typeLists.Exists(type), type == MarkerType::Wat) << NumberOfMarkerType(type);
  }
  // The copy is const as well, so reading its list cannot make one, and it carries over only the
  // lists its source has.
  const CHole copy(hole);
  EXPECT_TRUE(copy.typeLists.Exists(MarkerType::Wat));
  EXPECT_FALSE(copy.typeLists.Exists(MarkerType::Ref));
  EXPECT_EQ(copy.typeLists[MarkerType::Wat].MarkerCount(), 1);
  // Names, comment, the lazy lists, offset history and the lazy marker index.
  EXPECT_LE(sizeof(CHole), 144u);
}

TEST(Hole, CopyContentKeepsCommentAndZeroesOffset) {
  CHole source;
  source.name = "Long";
  source.comment = "source comment";
  source.targetSet = true;
  const CMarker* m = AddPoint(source, MarkerType::Fway, 0.2);
  // Adding the marker flagged the source. The flag is copied along with the content, so it has to
  // go before target can be expected to come out unmodified.
  source.ClearModified();

  CHole target;
  target.comment = "mine";
  target.offset.SetOffsetValues(1, 2, 3);
  // With true the markers keep their identities, so the source's identity finds one in the target.
  // With false, as for fresh below, the copies get new ones and can only be found by type and
  // position.
  target.CopyContentFrom(source, true);
  EXPECT_EQ(target.name, "Long");
  EXPECT_EQ(target.comment, "mine");
  EXPECT_TRUE(target.targetSet);
  EXPECT_FALSE(target.offset.HasOffset());
  ASSERT_NE(target.FindMarker(m->markerId), nullptr);
  EXPECT_FALSE(target.IsModifiedDeep());

  CHole fresh;
  // The other side of the flag's copying: a modified source makes the receiving hole modified.
  source.SetModified();
  fresh.CopyContentFrom(source, false);
  EXPECT_EQ(fresh.FindMarker(m->markerId), nullptr);
  EXPECT_EQ(fresh.GetMarker(MarkerType::Fway, PosFirst)->latitude, 0.2);
  EXPECT_TRUE(fresh.IsModified());
}

TEST(Hole, CopyConstructionKeepsIdentities) {
  CHole source;
  const CMarker* m = AddPoint(source, MarkerType::Sand, 0.2);
  CHole copy(source);
  const CMarker* found = copy.FindMarker(m->markerId);
  ASSERT_NE(found, nullptr);
  // The same identity but another object: the copy owns its markers, so changing one hole leaves
  // the other alone.
  EXPECT_NE(found, m);
}

TEST(Hole, FindTypeOfGivesFlatPosition) {
  CHole hole;
  AddPoint(hole, MarkerType::Wat, 0.1);
  CMarkerSet* line = hole.typeLists[MarkerType::Wat].CreateSet(DisplayMode::Joined);
  line->Append(CMarker());
  line->Append(CMarker());
  // Taken after both appends, so no later append can move the marker away from under the pointer.
  const CMarker* last = &line->markers.back();
  int position = -1;
  EXPECT_EQ(hole.FindTypeOf(last, position), MarkerType::Wat);
  // Positions count through all sets of the type in order: the single point is 0 and the line's
  // markers are 1 and 2. Sets have indexes of their own, 0 for the point set and 1 for the line.
  EXPECT_EQ(position, 2);
  EXPECT_EQ(hole.FindTypeOf(last->markerId, position), MarkerType::Wat);
  EXPECT_EQ(hole.FindSetOf(last), line);
  EXPECT_EQ(hole.FindTypeListOf(last), &hole.typeLists[MarkerType::Wat]);
  // An unknown identity gives None and also sets position, still 2 from the lookup before, back to
  // 0.
  EXPECT_EQ(hole.FindTypeOf(-77, position), MarkerType::None);
  EXPECT_EQ(position, 0);
  EXPECT_EQ(hole.GetTypeList(MarkerType::None), nullptr);
  // A number outside the types still gives a value that can be asked for; the lookup answers null.
  EXPECT_EQ(hole.GetMarker(MarkerTypeOfNumber(-1), PosFirst), nullptr);
  EXPECT_EQ(hole.GetSet(MarkerType::Wat, 2), nullptr);
  EXPECT_EQ(hole.GetSet(MarkerType::Wat, 1), line);
}

TEST(Hole, ClearKeepsComment) {
  CHole hole;
  hole.name = "n";
  hole.comment = "c";
  AddPoint(hole, MarkerType::Ref, 0.1);
  hole.targetSet = true;
  hole.Clear();
  EXPECT_EQ(hole.name, "");
  EXPECT_EQ(hole.comment, "c");
  EXPECT_FALSE(hole.HasReference());
  EXPECT_FALSE(hole.targetSet);
  // Adding the marker had flagged the hole, so Clear has to reset the flag as well as the
  // contents.
  EXPECT_FALSE(hole.IsModifiedDeep());
}

TEST(Marker, IdentitiesAreFreshUnlessKept) {
  CMarker a(0.1, 0.2, 3);
  CMarker b;
  EXPECT_GT(b.markerId, a.markerId);
  // Flags the original first, so that the copy can be seen to take over the flag and not just the
  // values.
  a.SetModified();
  CMarker kept = CMarker::CopyWithSameIdentity(a);
  EXPECT_EQ(kept.markerId, a.markerId);
  EXPECT_TRUE(kept.IsModified());
  CMarker fresh = CMarker::CopyWithNewIdentity(a);
  EXPECT_NE(fresh.markerId, a.markerId);
  EXPECT_EQ(fresh.latitude, 0.1);
  // Puts the position back to zero and drops the modified flag that came with the copy.
  fresh.Reset();
  EXPECT_EQ(fresh.latitude, 0);
  EXPECT_FALSE(fresh.IsModified());
}

TEST(MarkerType, TableHasColoursAndNoTypeRow) {
  EXPECT_EQ(MarkerTypeInfo(MarkerType::Ref).colour, (SRgb{204, 102, 0}));
  // Two types may share a colour, so a colour alone does not always identify a marker's type.
  EXPECT_EQ(MarkerTypeInfo(MarkerType::Tee).colour, MarkerTypeInfo(MarkerType::Grn).colour);
  EXPECT_EQ(MarkerTypeInfo(MarkerType::None).colour, (SRgb{255, 255, 255}));
  // A number outside the table still leads to a row that can be read, one with an empty code, so
  // the lookup needs no range check by its caller.
  EXPECT_STREQ(MarkerTypeInfo(MarkerTypeOfNumber(42)).code, "");
}

}  // namespace
