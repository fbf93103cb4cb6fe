#include "formats/xml_chunk_printer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/course.h"

namespace {

// A course with a comment longer than the smaller chunks, so that pieces of every length pass.
void FillSample(CCourse& course) {
  course.ResetToDefault();
  course.name = "Gorse & Heather";
  course.comment = std::string(300, 'c') + "]]>" + std::string(40, 'd');
  for (std::size_t h = 0; h < course.holes.size(); ++h) {
    CMarkerSet* set = course.holes[h]->typeLists[Fway].CreateSet(Joined);
    for (int i = 0; i < 5; ++i) {
      set->Append(CMarker(0.9 + h * 1e-4, -0.02 - i * 1e-5, i * 1.5));
    }
  }
}

struct SPrinted {
  std::string text;
  std::vector<std::size_t> pieces;
  bool ok = false;
};

SPrinted PrintInChunks(CCourse& course, std::size_t chunkSize) {
  SPrinted out;
  CXmlChunkPrinter printer(
      [&out](const char* data, std::size_t size) {
        out.text.append(data, size);
        out.pieces.push_back(size);
        return true;
      },
      chunkSize);
  out.ok = course.WriteXml(printer) && printer.Finish();
  return out;
}

TEST(XmlChunkPrinter, PrintsWhatTheWholeDocumentPrinterPrints) {
  CCourse course;
  FillSample(course);
  tinyxml2::XMLPrinter whole;
  ASSERT_TRUE(course.WriteXml(whole));
  const std::string expected = whole.CStr();
  const std::int32_t stamped = course.modificationTime;
  for (const std::size_t chunk :
       {std::size_t{1}, std::size_t{7}, std::size_t{64}, std::size_t{4096}, std::size_t{1} << 20}) {
    const SPrinted printed = PrintInChunks(course, chunk);
    ASSERT_TRUE(printed.ok) << chunk;
    // The modification time is stamped on each write; within one second it is the same.
    if (course.modificationTime != stamped) GTEST_SKIP() << "the clock moved on between writes";
    EXPECT_EQ(printed.text, expected) << chunk;
    if (chunk == 4096) {
      // Every write of this course is shorter than the chunk, so no piece is longer.
      EXPECT_GT(printed.pieces.size(), 3u);
      for (const std::size_t piece : printed.pieces) EXPECT_LE(piece, chunk);
    }
  }
  const SPrinted large = PrintInChunks(course, std::size_t{1} << 20);
  EXPECT_EQ(large.pieces.size(), 1u) << "a small file goes on in one piece";
}

TEST(XmlChunkPrinter, RefusedPieceStopsTheOutput) {
  CCourse course;
  FillSample(course);
  std::size_t accepted = 0;
  std::size_t calls = 0;
  CXmlChunkPrinter printer(
      [&](const char*, std::size_t size) {
        ++calls;
        if (calls > 2) return false;
        accepted += size;
        return true;
      },
      256);
  course.WriteXml(printer);
  EXPECT_FALSE(printer.Finish());
  EXPECT_TRUE(printer.Failed());
  EXPECT_EQ(calls, 3u) << "nothing is offered after the first refusal";
  EXPECT_GT(accepted, 0u);
}

}  // namespace
