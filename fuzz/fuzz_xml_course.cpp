// Reads any text as an XML course file; a course that reads must have come from well-formed XML
// and must write and read back the same, apart from the line ends that XML itself normalises on
// loading.
#include <cstdio>
#include <cstdlib>

#include "formats/course_file.h"
#include "formats/xml_course_reader.h"
#include "formats/xml_limits.h"
#include "memory_meter.h"
#include "model/course.h"
#include "model_compare.h"

namespace {

// What a second read makes of a text the first read gave: the reader folds CR LF, LF CR and a
// lone CR into LF in attribute values and CDATA sections.
std::string ParsedLineEnds(const std::string& text) {
  std::string out;
  AppendFoldingLineEnds(out, text);
  return out;
}

std::string CrLfToLf(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' || i + 1 == text.size() || text[i + 1] != '\n') out += text[i];
  }
  return out;
}

std::string LfToCrLf(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// What a course read from XML becomes after one more save and load. A CR can only come from a
// character reference such as &#13;, which the writer does not produce.
void ExpectSavedLineEnds(CCourse& course) {
  course.name = ParsedLineEnds(course.name);
  course.comment = ParsedLineEnds(course.comment);
  for (auto& hole : course.holes) {
    hole->name = ParsedLineEnds(hole->name);
    hole->comment = LfToCrLf(ParsedLineEnds(CrLfToLf(hole->comment)));
  }
}

// Markers in the written layout are read straight from the text, a grammar of their own beside
// the parser's; any text must come out of that as out of the parser alone, message and
// identities included.
void ExpectSameOnBothMarkerPaths(const std::vector<std::uint8_t>& bytes) {
  CCourse plain;
  CCourse parsed;
  std::string plainReason;
  std::string parsedReason;
  const bool plainRead = ReadXmlCourseBytes(bytes, plain, "title", XmlMarkerPath::Plain,
                                            &plainReason);
  const bool parsedRead = ReadXmlCourseBytes(bytes, parsed, "title", XmlMarkerPath::Parser,
                                             &parsedReason);
  // A course without a time is stamped with the clock's, which may have moved on.
  parsed.modificationTime = plain.modificationTime;
  std::string difference;
  if (plainRead != parsedRead || plainReason != parsedReason) {
    difference = "\"" + plainReason + "\" against \"" + parsedReason + "\"";
  } else if (difference = CompareCourses(plain, parsed); difference.empty()) {
    difference = CompareIdentityOrder(plain, parsed);
  }
  if (!difference.empty()) {
    std::fprintf(stderr, "the plain marker path differs from the parser's: %s\n",
                 difference.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  ExpectSameOnBothMarkerPaths(bytes);
  CCourse course;
  std::size_t used = 0;
  {
    CMemoryMeter meter;
    const bool read = ReadCourseBytes(CourseFileFormat::Xml, bytes, course, "title");
    used = meter.PeakBytes();
    if (!read) return 0;
  }
  // Markers read straight from the text must not let through what the parser refuses token by
  // token. A zero-byte tail is no part of the text.
  std::size_t textSize = size;
  while (textSize > 0 && data[textSize - 1] == 0) --textSize;
  if (MeasureXml(reinterpret_cast<const char*>(data), textSize).fault != XmlFault::None) {
    std::fprintf(stderr, "a course was read from text that is no well-formed XML\n");
    std::abort();
  }
  if (used > ReadMemoryBudget(size)) {
    std::fprintf(stderr, "reading %zu bytes took %zu bytes of memory\n", size, used);
    std::abort();
  }
  std::vector<std::uint8_t> text;
  if (!WriteCourseBytes(CourseFileFormat::Xml, course, text)) std::abort();
  CCourse back;
  if (!ReadCourseBytes(CourseFileFormat::Xml, text, back, "title")) std::abort();
  // Floats travel as their bit patterns, so every value agrees exactly.
  ExpectSavedLineEnds(course);
  const std::string difference = CompareCourses(course, back);
  if (!difference.empty()) {
    std::fprintf(stderr, "round trip differs: %s\n", difference.c_str());
    std::abort();
  }
  return 0;
}
