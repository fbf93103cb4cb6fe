/*
 * Passes holes and courses through CClipboardArchive, once over the system clipboard and once over
 * drop data, and checks what arrives. Writing goes from the model into the archive's writer and
 * then to the clipboard; reading asks the archive for a reader, which is null when the format is
 * not there. The clipboard is shared by the whole process, so each test puts its own content there
 * before looking.
 */
#include "qt/qt_clipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "document/clipboard_archive.h"
#include "hole_builder.h"
#include "model/course.h"

namespace {

// Every private format goes through the real clipboard under its own MIME type and comes back
// as written; another program's editor finds it under the same name.
TEST(QtClipboard, PrivateFormatsRoundTripThroughTheSystemClipboard) {
  // The MIME types are spelled out instead of being asked of MimeTypeOfFormat, so a changed name
  // fails here.
  const struct {
    const char* format;
    const char* mimeType;
  } cases[] = {
      {kMarkerClipboardFormat,
       "application/x-qt-windows-mime;value=\"{65595E3B-D0D5-4eb1-BA85-41E8A181EFEC}\""},
      {kHoleClipboardFormat,
       "application/x-qt-windows-mime;value=\"{79042571-C376-441c-BD39-766FC5FEDBA1}\""},
      {kHoleDragFormat,
       "application/x-qt-windows-mime;value=\"{BF431225-543E-4c1b-9D23-1711B6D35A94}\""},
  };
  CHole hole;
  hole.name = "Island green";
  hole.comment = "Carry 140\r\nOver water";
  const CMarker& ref = AddReference(hole);
  AddAt(AddSet(hole, MarkerType::Wat, DisplayMode::FloodFilled), ref, 30, 80, -2);
  hole.offset.SetOffsetValues(0, 0, 4);

  for (const auto& c : cases) {
    CQtClipboard writing;
    CClipboardArchive out(writing, c.format);
    ASSERT_TRUE(hole.WriteBinary(out.BeginWriting()));
    ASSERT_TRUE(out.PutOnClipboard()) << c.format;

    // The list must hold exactly one entry: an additional format on the clipboard fails as well.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->formats(), QStringList{QString::fromUtf8(c.mimeType)});
    for (const auto& other : cases) {
      EXPECT_EQ(writing.HasFormat(other.format), other.format == c.format) << other.format;
    }

    // A second clipboard object does the reading, so the hole has to come from the system
    // clipboard and not from something the writing object kept.
    CQtClipboard reading;
    CClipboardArchive in(reading, c.format);
    ASSERT_TRUE(in.IsAvailable());
    CByteReader* reader = in.BeginReading();
    ASSERT_NE(reader, nullptr);
    CHole read;
    ASSERT_TRUE(read.ReadBinary(*reader, 5));
    EXPECT_EQ(read.name, hole.name);
    EXPECT_EQ(read.comment, hole.comment);
    ASSERT_EQ(read.typeLists[MarkerType::Wat].sets.size(), 1u);
    EXPECT_EQ(read.typeLists[MarkerType::Wat].sets[0]->displayMode, DisplayMode::FloodFilled);
    EXPECT_NEAR(read.offset.altitude, 4, 0.05);
  }
}

TEST(QtClipboard, OtherContentIsNoHole) {
  QGuiApplication::clipboard()->setText("12.5, 55.1, 3");
  CQtClipboard clipboard;
  EXPECT_FALSE(clipboard.HasFormat(kHoleClipboardFormat));
  EXPECT_FALSE(clipboard.GetData(kHoleClipboardFormat).has_value());
  CClipboardArchive archive(clipboard, kHoleClipboardFormat);
  EXPECT_EQ(archive.BeginReading(), nullptr);
}

TEST(QtClipboard, DropDataIsReadByFormatName) {
  // Index 3 is the fourth hole. It is written alone, so the course read back has one hole, now at
  // index 0.
  CCourse course;
  course.ResetToDefault();
  course.GetHole(3)->name = "Fourth";
  std::vector<std::uint8_t> block;
  CByteWriter writer(block);
  ASSERT_TRUE(course.WriteBinary(writer, {course.GetHole(3)}));
  QMimeData mime;
  // The size is passed along because the binary block may contain zero bytes, at which a plain C
  // string would end.
  mime.setData(MimeTypeOfFormat(kHoleDragFormat),
               QByteArray(reinterpret_cast<const char*>(block.data()),
                          static_cast<qsizetype>(block.size())));

  CQtMimeData data(&mime);
  CClipboardArchive archive(data, kHoleDragFormat);
  CByteReader* in = archive.BeginReading();
  ASSERT_NE(in, nullptr);
  CCourse dropped;
  ASSERT_TRUE(dropped.ReadBinary(*in));
  ASSERT_EQ(dropped.GetHoleCount(), 1);
  EXPECT_EQ(dropped.GetHole(0)->name, "Fourth");
  EXPECT_FALSE(CQtMimeData(nullptr).HasFormat(kHoleDragFormat));
}

}  // namespace
