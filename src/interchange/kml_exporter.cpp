/*
 * Prints a course as KML through a tinyxml2 printer that passes the text on to the sink. Write
 * puts the shared styles first and then a folder for each hole, in which the walker hands the
 * hole's features to the placemark printer. Placemarks refer to the styles by the marker type's
 * code, so both sides must build that id alike. Opened elements are closed in reverse order, and
 * the loop over the holes ends early when the printer reports a failure.
 */
#include "interchange/kml_exporter.h"

#include <array>
#include <cstdio>
#include <string>

#include "interchange/course_features.h"
#include "interchange/number_text.h"
#include "model/course.h"

namespace {

using tinyxml2::XMLPrinter;

constexpr int kDegreeDecimals = 9;
constexpr int kAltitudeDecimals = 3;
// Areas are drawn see-through, so that what lies under them still shows.
constexpr unsigned kAreaOpacity = 0x99;

// XML cannot carry most control characters; they become blanks. Line ends become LF, as any
// XML reader would make them.
std::string XmlText(const std::string& text) {
  const std::string utf8 = TextAsUtf8(text);
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    // The text is UTF-8 by now. Its bytes from 0x80 up may be negative as char, so without the
    // unsigned cast below they would count as control characters and turn into blanks.
    const char c = utf8[i];
    if (c == '\r') {
      // The LF that follows is copied on the next round, so CR LF gives one line end and a lone CR
      // also gives one.
      if (i + 1 < utf8.size() && utf8[i + 1] == '\n') continue;
      out += '\n';
    } else if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') {
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

// <name>text</name>, the text escaped as XML needs.
void PushTextElement(XMLPrinter& out, const char* name, const char* text) {
  out.OpenElement(name);
  out.PushText(text);
  out.CloseElement();
}

// KML colours are written alpha, blue, green, red.
std::string KmlColour(const SRgb& rgb, unsigned alpha) {
  // Eight digits and the closing zero. Red 255, green 128, blue 0 with alpha 0x99 give 990080ff.
  char text[9];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x", alpha, rgb.b, rgb.g, rgb.r);
  return text;
}

void PushStyles(XMLPrinter& out) {
  for (const MarkerType type : kMarkerTypes) {
    const SRgb colour = MarkerTypeInfo(type).colour;
    out.OpenElement("Style");
    // The target of the placemarks' styleUrl, which is this code after a '#'. Attributes have to
    // be pushed straight after OpenElement, while the start tag is still open.
    out.PushAttribute("id", MarkerTypeInfo(type).code);
    out.OpenElement("IconStyle");
    PushTextElement(out, "color", KmlColour(colour, 0xff).c_str());
    out.CloseElement();
    out.OpenElement("LineStyle");
    PushTextElement(out, "color", KmlColour(colour, 0xff).c_str());
    PushTextElement(out, "width", "2");
    out.CloseElement();
    out.OpenElement("PolyStyle");
    PushTextElement(out, "color", KmlColour(colour, kAreaOpacity).c_str());
    out.CloseElement();
    out.CloseElement();
  }
}

void AppendTriple(std::string& text, const SMapPosition& p) {
  AppendFixed(text, p.longitude, kDegreeDecimals);
  text += ',';
  AppendFixed(text, p.latitude, kDegreeDecimals);
  text += ',';
  AppendFixed(text, p.altitude, kAltitudeDecimals);
}

// Numbers padded to the width of the largest, so that names sort as they count.
std::string Padded(int number, int largest) {
  std::string text = std::to_string(number);
  const std::size_t width = std::to_string(largest).size();
  // With 18 holes, 7 becomes 07 and 12 stays as it is.
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

std::string FolderName(int holeNumber, int holeCount, const CHole& hole) {
  std::string name = Padded(holeNumber, holeCount);
  // The name goes in as stored; Write passes the finished folder name through XmlText.
  if (!hole.name.empty()) name += " " + hole.name;
  return name;
}

void PushData(XMLPrinter& out, const char* name, const char* value) {
  out.OpenElement("Data");
  out.PushAttribute("name", name);
  PushTextElement(out, "value", value);
  out.CloseElement();
}

// Prints the placemarks of a course into the printer, reusing its text buffer from one to the
// next.
class CPlacemarkPrinter {
 public:
  explicit CPlacemarkPrinter(XMLPrinter& out) : out(out) {}

  // One folder's placemarks are named by type, numbered when a type has several.
  void StartHole(const CHole& hole) {
    // Has to run before the hole's first Push: the counts decide whether names are numbered and
    // how wide the numbers are, and clearing `seen` starts the numbering again at 1.
    typeCounts = CCourseFeatureWalker::FeatureCounts(hole);
    seen = {};
  }

  void Push(const SCourseFeature& feature) {
    const MarkerType type = feature.markerType;
    std::string name = MarkerTypeName(feature.markerType);
    if (typeCounts[type] > 1) {
      name += ' ';
      // The count goes up before it is used, so the first of 12 sets ends in 01 and the last in
      // 12.
      name += Padded(++seen[type], typeCounts[type]);
    }
    out.OpenElement("Placemark");
    PushTextElement(out, "name", name.c_str());
    std::string style = "#";
    style += MarkerTypeInfo(feature.markerType).code;
    PushTextElement(out, "styleUrl", style.c_str());
    out.OpenElement("ExtendedData");
    PushData(out, "hole", std::to_string(feature.holeNumber).c_str());
    PushData(out, "markerType", MarkerTypeName(feature.markerType));
    PushData(out, "displayMode", DisplayModeName(feature.displayMode));
    // The same condition as for the GeoJSON property: a joined set handed over with another
    // geometry gets no such entry.
    if (feature.geometry == FeatureGeometry::LineString &&
        feature.displayMode == DisplayMode::Joined) {
      PushData(out, "closed", feature.closed ? "true" : "false");
    }
    out.CloseElement();
    PushGeometry(feature);
    out.CloseElement();
  }

 private:
  void PushCoordinates(const std::vector<SMapPosition>& positions) {
    // Must be empty here, because the loop takes an empty buffer as the sign of the first triple,
    // which gets no blank before it.
    text.clear();
    for (const SMapPosition& p : positions) {
      // Blanks only between triples: the import splits the list at blanks.
      if (!text.empty()) text += ' ';
      AppendTriple(text, p);
    }
    PushTextElement(out, "coordinates", text.c_str());
  }

  // Separate markers are points of one multi-geometry, each on the line of the one before,
  // as map tools write them.
  void PushPoints(const std::vector<SMapPosition>& positions) {
    out.OpenElement("MultiGeometry");
    for (const SMapPosition& p : positions) {
      text.clear();
      AppendTriple(text, p);
      // The flag is tinyxml2's compact mode, which leaves out the line break and indent. The
      // closing calls need it as well to keep the point on one line.
      out.OpenElement("Point", true);
      out.OpenElement("coordinates", true);
      out.PushText(text.c_str());
      out.CloseElement(true);
      out.CloseElement(true);
    }
    out.CloseElement();
  }

  void PushGeometry(const SCourseFeature& feature) {
    switch (feature.geometry) {
      case FeatureGeometry::Point:
        out.OpenElement("Point");
        PushCoordinates(feature.positions);
        out.CloseElement();
        break;
      case FeatureGeometry::MultiPoint:
        PushPoints(feature.positions);
        break;
      case FeatureGeometry::LineString:
        out.OpenElement("LineString");
        // No altitudeMode is printed, so viewers lay the line on the ground by default; tessellate
        // lets it follow the terrain between its points. The same goes for the polygon below.
        PushTextElement(out, "tessellate", "1");
        PushCoordinates(feature.positions);
        out.CloseElement();
        break;
      case FeatureGeometry::Polygon:
        out.OpenElement("Polygon");
        PushTextElement(out, "tessellate", "1");
        out.OpenElement("outerBoundaryIs");
        out.OpenElement("LinearRing");
        // The positions already repeat the first one at the end, as a LinearRing requires. They
        // are printed in the order given, without the turning the GeoJSON export does.
        PushCoordinates(feature.positions);
        out.CloseElement();
        out.CloseElement();
        out.CloseElement();
        break;
    }
  }

  XMLPrinter& out;
  SByMarkerType<int> typeCounts;
  SByMarkerType<int> seen;
  std::string text;
};

}  // namespace

bool CKmlExporter::Write(const CCourse& course, const ByteSink& put) {
  errors.clear();
  warnings.clear();
  CXmlChunkPrinter out(put, kPieceSize);
  // The printer adds the surrounding question marks and angle brackets itself.
  out.PushDeclaration("xml version=\"1.0\" encoding=\"UTF-8\"");
  out.OpenElement("kml");
  out.PushAttribute("xmlns", "http://www.opengis.net/kml/2.2");
  out.OpenElement("Document");
  PushTextElement(out, "name", XmlText(course.name).c_str());
  PushStyles(out);
  // One walker for the whole course, since its count of left-out markers adds up over the WalkHole
  // calls and is read once at the end.
  CCourseFeatureWalker walker;
  CPlacemarkPrinter placemarks(out);
  const auto push = [&placemarks](const SCourseFeature& feature) { placemarks.Push(feature); };
  // A failure is looked for between holes, so a hole already begun is still printed to its end.
  for (int h = 0; h < course.GetHoleCount() && !out.Failed(); ++h) {
    const CHole& hole = *course.holes[static_cast<std::size_t>(h)];
    // A hole without features still gets its folder, so the folders match the course's holes in
    // number and order.
    out.OpenElement("Folder");
    PushTextElement(out, "name", XmlText(FolderName(h + 1, course.GetHoleCount(), hole)).c_str());
    if (!hole.comment.empty()) PushTextElement(out, "description", XmlText(hole.comment).c_str());
    placemarks.StartHole(hole);
    walker.WalkHole(hole, h + 1, push);
    out.CloseElement();
  }
  // Document and kml are closed after a failure too; Finish then gives the result for the whole
  // text.
  out.CloseElement();
  out.CloseElement();
  warnings = walker.Warnings();
  return out.Finish();
}
