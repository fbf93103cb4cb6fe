#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/xml_plain_marker.h"
#include "formats/xml_pull_parser.h"
#include "model/marker.h"

// Thrown when the course being read would take more memory than a file of its size may.
struct SXmlCourseTooBig {};

// What the course's elements read through: the parser, the number mode of the course element
// being read, and the memory the course has taken so far, which must stay within what a file of
// this size may take. Each element's ReadXml starts at its start tag and returns after its end
// tag.
class CXmlCourseReader {
 public:
  // `budget` is the memory the file's bytes and the course may take together.
  CXmlCourseReader(CXmlPullParser& parser, std::size_t fileSize, std::size_t budget);
  CXmlCourseReader(const CXmlCourseReader&) = delete;
  CXmlCourseReader& operator=(const CXmlCourseReader&) = delete;

  // The next child element of the element open at `depth`, at its start tag; false once that
  // element has ended or the text turned out malformed.
  bool NextChild(std::size_t depth);
  // Passes over the rest of the element whose start tag was just read.
  void SkipElement();
  bool IsNamed(std::string_view name) const { return parser_.Name() == name; }
  std::size_t Depth() const { return parser_.Depth(); }
  const CXmlPullParser& Parser() const { return parser_; }

  // Attributes of the start tag just read. Integers read as the C library reads them (leading
  // blanks, a sign, digits); floating values by the number mode.
  std::int32_t IntAttribute(std::string_view name, std::int32_t missing) const;
  bool BoolAttribute(std::string_view name) const { return IntAttribute(name, 0) != 0; }
  // Decoded, line ends folded; empty when missing.
  std::string TextAttribute(std::string_view name) const;
  // The lat, long and alt attributes; a missing one gives 0.
  void ReadFloatTriple(double& lat, double& lon, double& alt) const;
  // The next marker element read straight from the text (ReadPlainMarker), where the number
  // mode and the marker path let it be and it stands as the writer prints it: false, with
  // nothing read, otherwise.
  bool NextPlainMarker(double& lat, double& lon, double& alt) {
    return bitPatternFloats && markerPath == XmlMarkerPath::Plain &&
           ReadPlainMarker(parser_, lat, lon, alt);
  }
  // The text and CDATA sections straight inside the element just started, joined, with line
  // ends folded; reads to its end tag. False when it holds none.
  bool ReadText(std::string& out);

  bool bitPatternFloats = false;
  XmlMarkerPath markerPath = XmlMarkerPath::Plain;
  // Why the first course element that was refused was refused.
  std::string courseFault;

  // The memory the course takes as it grows; each throws SXmlCourseTooBig past the budget.
  void AddHole();
  void AddSet();
  void AddMarker();
  std::size_t Spent() const { return spent_; }

  // Where a set's markers gather before they move into a block of their own of just their
  // size: no block is grown, copied and left half empty on the way.
  std::vector<CMarker>& MarkerScratch() { return markerScratch_; }

 private:
  void Spend(std::size_t bytes);

  CXmlPullParser& parser_;
  std::size_t spent_;
  std::size_t budget_;
  std::vector<CMarker> markerScratch_;
};

// Line ends as the course files have always been read: CR LF, LF CR and a lone CR each become
// one LF, paired from left to right. A NUL ends the text, as it always ended a name or comment.
void AppendFoldingLineEnds(std::string& out, std::string_view text);

// A decimal integer at the start of the text, read as the C library reads one; text without a
// number gives 0 and values beyond the range saturate. Reads up to the first byte that is no
// digit, which the caller's text must have.
std::int64_t LeadingInteger(const char* text);

// What reading holes, sets and markers costs in memory, the same whether counted as a course is
// built or over a whole file afterwards.
std::size_t XmlHoleCost();
std::size_t XmlSetCost();
std::size_t XmlMarkerCost();
