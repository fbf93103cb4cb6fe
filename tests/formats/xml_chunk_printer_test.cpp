#include "formats/xml_chunk_printer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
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
    CMarkerSet* set = course.holes[h]->typeLists[MarkerType::Fway].CreateSet(DisplayMode::Joined);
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

// One step of printing; kEmpty is an empty element with integer attributes, which the chunk
// printer writes whole and tinyxml2's own printer element by element.
struct SStep {
  enum Kind { kDeclaration, kOpen, kAttribute, kClose, kCdata, kEmpty } kind;
  const char* name = "";
  std::vector<CXmlChunkPrinter::SIntegerAttribute> numbers = {};
};

SStep Open(const char* name) {
  return {SStep::kOpen, name};
}
SStep Close() {
  return {SStep::kClose};
}
SStep Point(std::int64_t lat, std::int64_t lon, std::int64_t alt) {
  return {SStep::kEmpty, "marker", {{"lat", lat}, {"long", lon}, {"alt", alt}}};
}

void PrintSteps(tinyxml2::XMLPrinter& printer, CXmlChunkPrinter* chunked,
                const std::vector<SStep>& steps) {
  for (const SStep& step : steps) {
    switch (step.kind) {
      case SStep::kDeclaration:
        printer.PushDeclaration(R"(xml version="1.0")");
        break;
      case SStep::kOpen:
        printer.OpenElement(step.name);
        break;
      case SStep::kAttribute:
        printer.PushAttribute("name", step.name);
        break;
      case SStep::kClose:
        printer.CloseElement();
        break;
      case SStep::kCdata:
        printer.PushText(step.name, true);
        break;
      case SStep::kEmpty:
        if (chunked) {
          // The printer takes the attributes as a list written at the call.
          if (step.numbers.empty()) {
            chunked->PushEmptyElement(step.name, {});
          } else {
            chunked->PushEmptyElement(step.name,
                                      {step.numbers[0], step.numbers[1], step.numbers[2]});
          }
        } else {
          printer.OpenElement(step.name);
          for (const auto& number : step.numbers) printer.PushAttribute(number.name, number.value);
          printer.CloseElement();
        }
        break;
    }
  }
}

std::vector<SStep> Nested(int depth, std::vector<SStep> inner) {
  std::vector<SStep> steps(static_cast<std::size_t>(depth), Open("markertype"));
  steps.insert(steps.end(), inner.begin(), inner.end());
  steps.insert(steps.end(), static_cast<std::size_t>(depth), Close());
  return steps;
}

constexpr std::int64_t kLowest = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kHighest = std::numeric_limits<std::int64_t>::max();

// The whole-line marker writing must keep tinyxml2's layout and state in every position, and
// survive chunks shorter than a line or ending anywhere inside one.
TEST(XmlChunkPrinter, WholeLineElementsPrintAsTinyxml2Does) {
  const struct {
    const char* what;
    std::vector<SStep> steps;
  } cases[] = {
      {"first child of an element just opened", {Open("markerset"), Point(1, 2, 3), Close()}},
      {"siblings, then the parent closed",
       {Open("markerset"), Point(1, 2, 3), Point(-4, 5, -6), Point(7, -8, 9), Close()}},
      {"after a sibling with children",
       {Open("hole"), Open("markerset"), Point(1, 2, 3), Close(), Point(4, 5, 6), Close()}},
      {"after a sibling holding CDATA",
       {Open("hole"),
        Open("comment"),
        {SStep::kCdata, "a <b> & c"},
        Close(),
        Point(1, 2, 3),
        Close()}},
      {"followed by an element with attributes",
       {Open("hole"),
        Point(1, 2, 3),
        Open("markerset"),
        {SStep::kAttribute, "A&B"},
        Point(4, 5, 6),
        Close(),
        Close()}},
      {"extreme values",
       {Open("markerset"), Point(kLowest, kHighest, 0), Point(-1, kLowest, kLowest), Close()}},
      {"no attributes", {Open("markertype"), {SStep::kEmpty, "marker"}, Close()}},
      {"indented deeper than the printer's row of blanks", Nested(21, {Point(1, 2, 3)})},
      {"first thing in the document", {Point(1, 2, 3), Open("course"), Close()}},
      {"at the top level after a declaration",
       {{SStep::kDeclaration},
        Point(1, 2, 3),
        Point(4, 5, 6),
        Open("course"),
        Point(7, 8, 9),
        Close()}},
  };
  for (const auto& c : cases) {
    tinyxml2::XMLPrinter reference;
    PrintSteps(reference, nullptr, c.steps);
    const std::string expected = reference.CStr();
    // Every chunk size up to past the longest line, so the end of a chunk falls at every
    // place inside one, and one that holds everything.
    std::vector<std::size_t> sizes;
    for (std::size_t size = 1; size <= 200; ++size) sizes.push_back(size);
    sizes.push_back(std::size_t{1} << 16);
    for (const std::size_t size : sizes) {
      std::string text;
      bool noEmptyPiece = true;
      CXmlChunkPrinter printer(
          [&](const char* data, std::size_t n) {
            text.append(data, n);
            noEmptyPiece = noEmptyPiece && n > 0;
            return true;
          },
          size);
      PrintSteps(printer, &printer, c.steps);
      ASSERT_TRUE(printer.Finish()) << c.what << ", chunk " << size;
      EXPECT_TRUE(noEmptyPiece) << "empty piece: " << c.what << ", chunk " << size;
      ASSERT_EQ(text, expected) << c.what << ", chunk " << size;
    }
  }
}

// A refused piece among marker lines: what went before is the start of the file, untouched, and
// nothing more is offered, whether lines are shorter or longer than the chunk.
TEST(XmlChunkPrinter, RefusalAmongMarkerLinesStopsTheOutput) {
  std::vector<SStep> steps{Open("markerset")};
  for (std::int64_t i = 0; i < 200; ++i) steps.push_back(Point(i * 997, -i, kLowest + i));
  steps.push_back(Close());
  tinyxml2::XMLPrinter reference;
  PrintSteps(reference, nullptr, steps);
  const std::string whole = reference.CStr();
  for (const std::size_t chunk : {std::size_t{7}, std::size_t{90}, std::size_t{1000}}) {
    for (const std::size_t refusedCall : {std::size_t{1}, std::size_t{2}, std::size_t{9}}) {
      std::string accepted;
      std::size_t calls = 0;
      CXmlChunkPrinter printer(
          [&](const char* data, std::size_t size) {
            if (++calls >= refusedCall) return false;
            accepted.append(data, size);
            return true;
          },
          chunk);
      PrintSteps(printer, &printer, steps);
      EXPECT_FALSE(printer.Finish()) << chunk << " " << refusedCall;
      EXPECT_EQ(calls, refusedCall) << chunk << " " << refusedCall;
      EXPECT_EQ(accepted, whole.substr(0, accepted.size())) << chunk << " " << refusedCall;
    }
  }
}

}  // namespace
