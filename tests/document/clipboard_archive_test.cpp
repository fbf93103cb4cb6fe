/*
 * Sends binary records of holes and courses through CClipboardArchive and reads them back, with a
 * clipboard, a drag source and drop data held in memory. An archive is tied to one format when it
 * is built. To send, BeginWriting gives a byte writer, and PutOnClipboard or StartDrag then hands
 * over what was written. To receive, BeginReading gives a byte reader, or null when the format is
 * not there.
 */
#include "document/clipboard_archive.h"

#include <gtest/gtest.h>

#include "hole_builder.h"
#include "memory_clipboard.h"
#include "model/course.h"

namespace {

// A hole with a name, a comment, a line of two fairway markers, a target flag and an offset.
void FillHole(CHole& hole) {
  hole.name = "Dogleg";
  hole.comment = "Mind the pond\r\n";
  // The reference comes first because the two markers are placed relative to it.
  const CMarker& ref = AddReference(hole);
  CMarkerSet& line = AddSet(hole, MarkerType::Fway, DisplayMode::Joined);
  AddAt(line, ref, 10, 100);
  AddAt(line, ref, -5, 180);
  hole.targetSet = true;
  hole.offset.SetOffsetValues(1e-6, -2e-6, 1.5);
}

void ExpectSameHole(const CHole& read, const CHole& written) {
  EXPECT_EQ(read.name, written.name);
  EXPECT_EQ(read.comment, written.comment);
  EXPECT_EQ(read.targetSet, written.targetSet);
  EXPECT_TRUE(read.HasReference());
  // The sizes are asserted before the elements are used. A failure here leaves this helper, and
  // the calling test goes on.
  ASSERT_EQ(read.typeLists[MarkerType::Fway].sets.size(), 1u);
  EXPECT_EQ(read.typeLists[MarkerType::Fway].sets[0]->displayMode, DisplayMode::Joined);
  ASSERT_EQ(read.typeLists[MarkerType::Fway].sets[0]->markers.size(), 2u);
  // The record may round the coordinates, so latitude may differ by 3e-9 and altitude by 0.05.
  EXPECT_NEAR(read.typeLists[MarkerType::Fway].sets[0]->markers[1].latitude,
              written.typeLists[MarkerType::Fway].sets[0]->markers[1].latitude, 3e-9);
  // Compares with the altitude set in FillHole, so this helper suits holes filled there.
  EXPECT_NEAR(read.offset.altitude, 1.5, 0.05);
}

TEST(ClipboardArchive, HoleRecordRoundTripsThroughTheClipboard) {
  MemoryClipboard clipboard;
  clipboard.SetData("text/plain", {'x'});
  CHole hole;
  FillHole(hole);
  {
    // The block ends the writing archive before a second one reads, so the hole can travel through
    // the clipboard alone.
    CClipboardArchive archive(clipboard, kHoleClipboardFormat);
    ASSERT_TRUE(hole.WriteBinary(archive.BeginWriting()));
    ASSERT_TRUE(archive.PutOnClipboard());
  }
  // The hole replaces whatever the clipboard held.
  EXPECT_FALSE(clipboard.HasFormat("text/plain"));
  EXPECT_FALSE(clipboard.HasFormat(kMarkerClipboardFormat));

  CClipboardArchive archive(clipboard, kHoleClipboardFormat);
  ASSERT_TRUE(archive.IsAvailable());
  CByteReader* in = archive.BeginReading();
  ASSERT_NE(in, nullptr);
  CHole read;
  ASSERT_TRUE(read.ReadBinary(*in, 5));
  ExpectSameHole(read, hole);
  // The reader must use exactly the bytes that the writer produced.
  EXPECT_EQ(in->Remaining(), 0u);
}

TEST(ClipboardArchive, RecordInALongerBlockReadsAndLeavesTheRest) {
  CHole hole;
  FillHole(hole);
  std::vector<std::uint8_t> block;
  CByteWriter out(block);
  ASSERT_TRUE(hole.WriteBinary(out));
  // Noted before the block is padded. The record has to be shorter than 4096 bytes, or the resize
  // would cut it.
  const std::size_t recordSize = block.size();
  // Blocks of another program's clipboard come in whole pages, the tail unspecified.
  block.resize(4096, 0xCD);

  MemoryClipboard clipboard;
  clipboard.SetData(kHoleClipboardFormat, block);
  CClipboardArchive archive(clipboard, kHoleClipboardFormat);
  CByteReader* in = archive.BeginReading();
  ASSERT_NE(in, nullptr);
  CHole read;
  ASSERT_TRUE(read.ReadBinary(*in, 5));
  ExpectSameHole(read, hole);
  EXPECT_EQ(in->Position(), recordSize);
}

TEST(ClipboardArchive, FormatsAreKeptApart) {
  MemoryClipboard clipboard;
  clipboard.SetData(kMarkerClipboardFormat, {1, 2, 3});
  CClipboardArchive holes(clipboard, kHoleClipboardFormat);
  EXPECT_FALSE(holes.IsAvailable());
  EXPECT_EQ(holes.BeginReading(), nullptr);
  CClipboardArchive markers(clipboard, kMarkerClipboardFormat);
  EXPECT_TRUE(markers.IsAvailable());
  // Checks just that a reader is given; the three bytes are not read as a marker.
  ASSERT_NE(markers.BeginReading(), nullptr);
}

TEST(ClipboardArchive, FailedTransfersReportFalse) {
  MemoryClipboard clipboard;
  clipboard.refuse = true;
  CClipboardArchive refused(clipboard, kHoleClipboardFormat);
  refused.BeginWriting().WriteU8(1);
  EXPECT_FALSE(refused.PutOnClipboard());

  clipboard.refuse = false;
  // Nothing written, or a writer in error: nothing goes on the clipboard.
  CClipboardArchive unwritten(clipboard, kHoleClipboardFormat);
  EXPECT_FALSE(unwritten.PutOnClipboard());
  CClipboardArchive broken(clipboard, kHoleClipboardFormat);
  broken.BeginWriting().Fail();
  EXPECT_FALSE(broken.PutOnClipboard());
  // Confirms that none of the failed attempts left data behind.
  EXPECT_FALSE(clipboard.HasFormat(kHoleClipboardFormat));

  // The data of a drop can only be read.
  MemoryTransferData drop;
  CClipboardArchive dropped(drop, kHoleDragFormat);
  dropped.BeginWriting().WriteU8(1);
  EXPECT_FALSE(dropped.PutOnClipboard());
  EXPECT_EQ(dropped.StartDrag(), DropEffect::None);
}

TEST(ClipboardArchive, DragCarriesACourseRecordOfTheChosenHoles) {
  CCourse course;
  course.ResetToDefault();
  course.name = "Links";
  // Names the holes by number from 1, so the hole at index 6 is "7" and the one at index 2 is "3".
  for (int i = 0; i < course.GetHoleCount(); ++i) course.GetHole(i)->name = std::to_string(i + 1);

  ScriptedDragSource drag;
  // Plays the drop target; StartDrag gives back the effect returned here.
  drag.script = [](const MemoryTransferData&) { return DropEffect::Move; };
  CClipboardArchive archive(drag, kHoleDragFormat);
  // The holes are written in the order of the list, not of the course, so "7" is read before "3".
  ASSERT_TRUE(course.WriteBinary(archive.BeginWriting(), {course.GetHole(6), course.GetHole(2)}));
  EXPECT_EQ(archive.StartDrag(), DropEffect::Move);

  ASSERT_EQ(drag.offered.size(), 1u);
  CClipboardArchive drop(drag.offered[0], kHoleDragFormat);
  CByteReader* in = drop.BeginReading();
  ASSERT_NE(in, nullptr);
  CCourse read;
  ASSERT_TRUE(read.ReadBinary(*in));
  EXPECT_EQ(read.name, "Links");
  ASSERT_EQ(read.GetHoleCount(), 2);
  EXPECT_EQ(read.GetHole(0)->name, "7");
  EXPECT_EQ(read.GetHole(1)->name, "3");
}

}  // namespace
