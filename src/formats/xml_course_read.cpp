// Reading the XML course file: one element per course, hole, marker type, marker set, marker and
// offset, built as the parser goes through the text. Floating values are the decimal form of
// their 64-bit patterns when the course says so ("lbfd"), plain decimals otherwise.
#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "formats/binary_encoding.h"
#include "formats/xml_course_reader.h"
#include "model/course.h"

namespace {

std::string LfToCrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The attributes of one course element; false, with the reason kept when it is the first,
// when its signature or version is wrong.
bool ReadCourseAttributes(CCourse& course, CXmlCourseReader& in, const std::string& defaultName) {
  const SXmlAttribute* guid = in.Parser().Attribute("guid");
  std::string guidText;
  if (guid) CXmlPullParser::AppendDecoded(guidText, guid->value);
  const SXmlAttribute* version = in.Parser().Attribute("version");
  std::string fault;
  if (!guid || guidText != binary::kSignatureText) {
    fault = "bad signature";
  } else if (!version) {
    fault = "no version";
  }
  in.bitPatternFloats = in.BoolAttribute("lbfd");
  course.version = static_cast<std::uint32_t>(in.IntAttribute("version", -1));
  if (fault.empty() && course.version > binary::kCurrentVersion) {
    std::string text;
    CXmlPullParser::AppendDecoded(text, version->value);
    fault = "version " + text + " not supported";
  }
  const std::string name = in.TextAttribute("name");
  course.name = name.empty() ? defaultName : name;
  const std::int32_t time = in.IntAttribute("modificationtime", -1);
  course.modificationTime = time == -1 ? binary::CurrentModificationTime() : time;
  if (!fault.empty() && in.courseFault.empty()) in.courseFault = fault;
  return fault.empty();
}

// A markertype element into the hole's list of that type; the list is only made when a set
// comes.
void ReadTypeList(CXmlCourseReader& in, CTypeListArray& lists, MarkerType type) {
  const std::size_t depth = in.Depth();
  while (in.NextChild(depth)) {
    if (!in.IsNamed("markerset")) {
      in.SkipElement();
      continue;
    }
    in.AddSet();
    lists[type].CreateSet(DisplayMode::Individual)->ReadXml(in);
  }
}

}  // namespace

void COffsetHistory::ReadXml(CXmlCourseReader& in) {
  in.ReadFloatTriple(latitude, longitude, altitude);
  in.SkipElement();
}

void CMarkerSet::ReadXml(CXmlCourseReader& in) {
  displayMode =
      DisplayModeOfNumber(in.IntAttribute("type", NumberOfDisplayMode(DisplayMode::Individual)));
  closed = in.BoolAttribute("closed");
  const std::size_t depth = in.Depth();
  std::vector<CMarker>& read = in.MarkerScratch();
  read.clear();
  double lat = 0, lon = 0, alt = 0;
  // The markers take their identities, in the order read, as they move into the set.
  for (;;) {
    while (in.NextPlainMarker(lat, lon, alt)) {
      in.AddMarker();
      read.push_back(CMarker::Unnumbered(lat, lon, alt));
    }
    if (!in.NextChild(depth)) break;
    if (in.IsNamed("marker")) {
      in.ReadFloatTriple(lat, lon, alt);
      in.AddMarker();
      read.push_back(CMarker::Unnumbered(lat, lon, alt));
    }
    in.SkipElement();
  }
  markers.reserve(markers.size() + read.size());
  auto identity =
      static_cast<std::uint32_t>(CMarker::NewIdentities(static_cast<std::uint32_t>(read.size())));
  for (CMarker& marker : read) {
    // Numbered where it lands: a number written into the marker just before it is copied would
    // hold the copy up.
    markers.push_back(std::move(marker));
    markers.back().markerId = static_cast<std::int32_t>(identity++);
  }
}

void CHole::ReadXml(CXmlCourseReader& in) {
  Clear();
  comment.clear();
  name = in.TextAttribute("name");
  targetSet = in.BoolAttribute("targetset");
  std::size_t typeIndex = 0;
  std::string joined;
  const std::size_t depth = in.Depth();
  while (in.NextChild(depth)) {
    if (in.IsNamed("comment")) {
      in.ReadText(joined);
      comment = LfToCrLf(joined);
    } else if (in.IsNamed("markertype")) {
      // The type is given by position only; lists beyond the known types are ignored.
      if (typeIndex < typeLists.size()) {
        ReadTypeList(in, typeLists, MarkerTypeAt(typeIndex));
      } else {
        in.SkipElement();
      }
      ++typeIndex;
    } else if (in.IsNamed("offset")) {
      offset.ReadXml(in);
    } else {
      in.SkipElement();
    }
  }
}

bool CCourse::ReadXml(CXmlCourseReader& in, const std::string& defaultName) {
  Clear();
  bool result = true;
  bool anyCourse = false;
  std::string text;
  while (in.NextChild(0)) {
    if (!in.IsNamed("course")) {
      in.SkipElement();
      continue;
    }
    anyCourse = true;
    if (!ReadCourseAttributes(*this, in, defaultName)) result = false;
    const std::size_t depth = in.Depth();
    while (in.NextChild(depth)) {
      if (in.IsNamed("comment")) {
        if (in.ReadText(text)) comment = text;
      } else if (in.IsNamed("hole")) {
        in.AddHole();
        holes.push_back(std::make_unique<CHole>());
        holes.back()->ReadXml(in);
      } else if (in.IsNamed("offset")) {
        offset.ReadXml(in);
        offset.ClearModified();
      } else {
        in.SkipElement();
      }
    }
  }
  // A document without any course element carries no signature and is no course file.
  if (!anyCourse) {
    result = false;
    if (in.courseFault.empty()) in.courseFault = "no course element";
  }
  if (!result) ResetToDefault();
  return result;
}
