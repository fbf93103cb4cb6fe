#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formats/xml_pull_parser.h"
#include "model/marker.h"

class CHole;
class CXmlHolesAhead;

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
  ~CXmlCourseReader();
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
  // A marker element as the writer prints it in the bit-pattern mode, read straight from the
  // text where the next token is looked for: false, with nothing read, for anything else, which
  // the parser then reads as it reads every element.
  bool ReadPlainMarker(double& lat, double& lon, double& alt);
  // The text and CDATA sections straight inside the element just started, joined, with line
  // ends folded; reads to its end tag. False when it holds none.
  bool ReadText(std::string& out);

  bool bitPatternFloats = false;
  // Reading ahead on another thread: holes and markers are made without identities, which the
  // reader hands out in reading order when it takes them over, as the counter is not shared.
  bool identitiesLater = false;
  std::int32_t NewIdentity() const { return identitiesLater ? 0 : CMarker::NewIdentity(); }
  // Why the first course element that was refused was refused.
  std::string courseFault;

  // The memory the course takes as it grows; each throws SXmlCourseTooBig past the budget.
  void AddHole();
  void AddSet();
  void AddMarker();
  std::size_t Spent() const { return spent_; }

  // Reading ahead on other threads (see CXmlHolesAhead): the text is read in up to `parts`
  // parts at once, which ReadHolesAhead starts once the first course element's number mode is
  // known. TakeHolesReadAhead, at a hole's start tag inside a course element, adds the holes
  // read ahead from there, and the reader goes on after them; false when there are none.
  // StopReadingAhead waits for every thread, and must come before the text goes.
  void ReadAheadIn(std::size_t parts) { aheadParts_ = parts; }
  void ReadHolesAhead();
  bool TakeHolesReadAhead(std::vector<std::unique_ptr<CHole>>& holes);
  void StopReadingAhead();
  // Runs started, and runs whose holes were taken over.
  std::size_t RunsReadAhead() const;
  std::size_t RunsTakenOver() const { return runsTaken_; }

  // Where a set's markers gather before they move into a block of their own of just their
  // size: no block is grown, copied and left half empty on the way.
  std::vector<CMarker>& MarkerScratch() { return markerScratch_; }

 private:
  void Spend(std::size_t bytes);

  CXmlPullParser& parser_;
  std::size_t spent_;
  std::size_t budget_;
  std::vector<CMarker> markerScratch_;
  std::size_t aheadParts_ = 1;
  std::unique_ptr<CXmlHolesAhead> ahead_;
  std::size_t runsTaken_ = 0;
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
