/*
 * Builds a course as a KML tree in memory and prints it into a string. The document gets a style
 * per marker type, then a folder per hole, and then the placemarks, which the feature walker
 * delivers one hole after another. CHoleFolder holds back the features of the current hole until
 * the next hole begins, because numbering the names needs the totals per type. Element pointers
 * passed between the helpers belong to the document and live as long as it does.
 */
#include "interchange/kml_exporter.h"

#include <tinyxml2.h>

#include <array>
#include <cstdio>
#include <string>

#include "interchange/course_features.h"
#include "interchange/number_text.h"
#include "model/course.h"

namespace {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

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
    const char c = utf8[i];
    if (c == '\r') {
      // The CR of a CR LF pair is dropped and the next pass copies the LF, while a lone CR turns
      // into an LF. Both "a\r\nb" and "a\rb" end as "a\nb".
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

// Returns the new element, which its parent already holds. Markup characters in the text need no
// escaping here, as the printer does that.
XMLElement* AddText(XMLElement* parent, const char* name, const std::string& text) {
  XMLElement* element = parent->InsertNewChildElement(name);
  element->SetText(text.c_str());
  return element;
}

// KML colours are written alpha, blue, green, red.
std::string KmlColour(const SRgb& rgb, unsigned alpha) {
  // Eight hex digits and the terminating null. Red 255, green 128, blue 0 with alpha 0xff gives
  // "ff0080ff".
  char text[9];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x", alpha, rgb.b, rgb.g, rgb.r);
  return text;
}

void AddStyles(XMLElement* document) {
  for (int type = 0; type < kMarkerTypeCount; ++type) {
    const SRgb colour = MarkerTypeInfo(type).colour;
    XMLElement* style = document->InsertNewChildElement("Style");
    // Placemarks point to this id as "#" followed by the same code, so both places must use the
    // same text.
    style->SetAttribute("id", MarkerTypeInfo(type).code);
    AddText(style->InsertNewChildElement("IconStyle"), "color", KmlColour(colour, 0xff));
    XMLElement* line = style->InsertNewChildElement("LineStyle");
    AddText(line, "color", KmlColour(colour, 0xff));
    AddText(line, "width", "2");
    AddText(style->InsertNewChildElement("PolyStyle"), "color", KmlColour(colour, kAreaOpacity));
  }
}

std::string Coordinates(const std::vector<SMapPosition>& positions) {
  std::string text;
  // About 40 characters per triple, reserved so that long lists seldom have to grow.
  text.reserve(positions.size() * 40);
  for (const SMapPosition& p : positions) {
    // Blanks only between triples: the import splits the list at blanks.
    if (!text.empty()) text += ' ';
    AppendFixed(text, p.longitude, kDegreeDecimals);
    text += ',';
    AppendFixed(text, p.latitude, kDegreeDecimals);
    text += ',';
    AppendFixed(text, p.altitude, kAltitudeDecimals);
  }
  return text;
}

// Numbers padded to the width of the largest, so that names sort as they count.
std::string Padded(int number, int largest) {
  // 7 out of 18 becomes "07", while 7 out of 9 stays "7". A number wider than the largest is left
  // uncut.
  std::string text = std::to_string(number);
  const std::size_t width = std::to_string(largest).size();
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

// Hole 3 of 18 gives "03", followed by a blank and the hole's name if it has one.
std::string FolderName(int holeNumber, int holeCount, const CHole& hole) {
  std::string name = Padded(holeNumber, holeCount);
  if (!hole.name.empty()) name += " " + hole.name;
  return name;
}

void AddData(XMLElement* extended, const char* name, const std::string& value) {
  XMLElement* data = extended->InsertNewChildElement("Data");
  data->SetAttribute("name", name);
  AddText(data, "value", value);
}

// Expects rings that already end with their first position, as the walker delivers them, and
// writes the positions in the order given.
void AddGeometry(XMLElement* placemark, const SCourseFeature& feature) {
  const std::string coordinates = Coordinates(feature.positions);
  switch (feature.geometry) {
    case FeatureGeometry::Point:
    // The walker runs with one feature per marker here, so it sends no multipoints and the list
    // holds a single triple.
    case FeatureGeometry::MultiPoint:
      AddText(placemark->InsertNewChildElement("Point"), "coordinates", coordinates);
      break;
    case FeatureGeometry::LineString: {
      XMLElement* line = placemark->InsertNewChildElement("LineString");
      AddText(line, "tessellate", "1");
      AddText(line, "coordinates", coordinates);
      break;
    }
    case FeatureGeometry::Polygon: {
      XMLElement* polygon = placemark->InsertNewChildElement("Polygon");
      AddText(polygon, "tessellate", "1");
      AddText(
          polygon->InsertNewChildElement("outerBoundaryIs")->InsertNewChildElement("LinearRing"),
          "coordinates", coordinates);
      break;
    }
  }
}

// Collects the features of one hole, then writes them with names that tell equal types apart.
class CHoleFolder {
 public:
  void Add(const SCourseFeature& feature) {
    // A copy is needed because the walker reuses its feature, positions included, for the next
    // call.
    features.push_back(feature);
    ++typeCounts[static_cast<std::size_t>(feature.markerType)];
  }

  void Write(XMLElement* folder) {
    // Counts what has been named so far per type. Two trees become "Tree 1" and "Tree 2", twelve
    // start with "Tree 01", and a lone green stays "Green".
    std::array<int, kMarkerTypeCount> seen{};
    for (const SCourseFeature& feature : features) {
      const auto type = static_cast<std::size_t>(feature.markerType);
      std::string name = MarkerTypeName(feature.markerType);
      if (typeCounts[type] > 1) {
        name += ' ';
        name += Padded(++seen[type], typeCounts[type]);
      }
      XMLElement* placemark = folder->InsertNewChildElement("Placemark");
      AddText(placemark, "name", name);
      std::string style = "#";
      style += MarkerTypeInfo(feature.markerType).code;
      AddText(placemark, "styleUrl", style);
      XMLElement* extended = placemark->InsertNewChildElement("ExtendedData");
      AddData(extended, "hole", std::to_string(feature.holeNumber));
      AddData(extended, "markerType", MarkerTypeName(feature.markerType));
      AddData(extended, "displayMode", DisplayModeName(feature.displayMode));
      if (feature.geometry == FeatureGeometry::LineString && feature.displayMode == Joined) {
        AddData(extended, "closed", feature.closed ? "true" : "false");
      }
      AddGeometry(placemark, feature);
    }
    // Emptied so that the same object can serve the next hole with its numbering starting afresh.
    features.clear();
    typeCounts.fill(0);
  }

 private:
  std::vector<SCourseFeature> features;
  std::array<int, kMarkerTypeCount> typeCounts{};
};

}  // namespace

bool CKmlExporter::Export(const CCourse& course, std::string& out) {
  errors.clear();
  warnings.clear();
  out.clear();
  XMLDocument doc;
  doc.InsertEndChild(doc.NewDeclaration());
  XMLElement* kml = doc.NewElement("kml");
  doc.InsertEndChild(kml);
  kml->SetAttribute("xmlns", "http://www.opengis.net/kml/2.2");
  XMLElement* document = kml->InsertNewChildElement("Document");
  AddText(document, "name", XmlText(course.name));
  AddStyles(document);

  // Every hole gets its folder before the walk, so a hole without markers still appears and
  // folders[n - 1] belongs to hole n.
  std::vector<XMLElement*> folders;
  for (int h = 0; h < course.GetHoleCount(); ++h) {
    const CHole& hole = *course.holes[static_cast<std::size_t>(h)];
    XMLElement* folder = document->InsertNewChildElement("Folder");
    AddText(folder, "name", XmlText(FolderName(h + 1, course.GetHoleCount(), hole)));
    if (!hole.comment.empty()) AddText(folder, "description", XmlText(hole.comment));
    folders.push_back(folder);
  }
  CHoleFolder pending;
  // 0 means that no feature has arrived yet, as holes count from 1.
  int pendingHole = 0;
  CCourseFeatureWalker walker(SeparateMarkers::OneFeatureEach);
  walker.Walk(course, [&](const SCourseFeature& feature) {
    // A new hole number means the previous hole is complete. This relies on the walker finishing
    // one hole before it starts the next.
    if (feature.holeNumber != pendingHole && pendingHole > 0) {
      pending.Write(folders[static_cast<std::size_t>(pendingHole - 1)]);
    }
    pendingHole = feature.holeNumber;
    pending.Add(feature);
  });
  // No later feature triggers the write for the last hole, so it happens here; a course without
  // features skips it.
  if (pendingHole > 0) pending.Write(folders[static_cast<std::size_t>(pendingHole - 1)]);

  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  // CStrSize counts the terminating null, which does not belong in the file.
  out.assign(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
  warnings = walker.Warnings();
  return true;
}
