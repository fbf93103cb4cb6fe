#include "interchange/kml_exporter.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <sstream>

#include "export_fixture.h"
#include "hole_builder.h"
#include "interchange/course_features.h"

using tinyxml2::XMLElement;

namespace {

// What the editor's KML import does with a placemark: the first of three element paths that
// leads to text, each step the first child element of that name; the text split at blanks into
// longitude,latitude,altitude groups, read as the import's text setters read them.
std::vector<std::unique_ptr<CMarker>> ImportPlacemark(const XMLElement& placemark) {
  const std::vector<std::vector<const char*>> paths = {
      {"Polygon", "outerBoundaryIs", "LinearRing", "coordinates"},
      {"LineString", "coordinates"},
      {"Point", "coordinates"}};
  for (const auto& path : paths) {
    const XMLElement* element = &placemark;
    for (const char* step : path) element = element ? element->FirstChildElement(step) : nullptr;
    if (!element || !element->FirstChild() || !element->FirstChild()->ToText()) continue;
    std::vector<std::unique_ptr<CMarker>> markers;
    std::istringstream groups(element->FirstChild()->Value());
    std::string group;
    while (std::getline(groups, group, ' ')) {
      if (group.empty()) continue;
      const auto first = group.find(',');
      const auto second = group.find(',', first + 1);
      if (first == std::string::npos || second == std::string::npos) break;
      auto marker = std::make_unique<CMarker>();
      marker->SetLongitudeText(group.substr(0, first));
      marker->SetLatitudeText(group.substr(first + 1, second - first - 1));
      marker->SetAltitudeText(group.substr(second + 1));
      markers.push_back(std::move(marker));
    }
    if (!markers.empty()) return markers;
  }
  return {};
}

std::string Text(const XMLElement* parent, const char* child) {
  const XMLElement* element = parent ? parent->FirstChildElement(child) : nullptr;
  return element && element->GetText() ? element->GetText() : "";
}

std::string Data(const XMLElement& placemark, const char* name) {
  const XMLElement* extended = placemark.FirstChildElement("ExtendedData");
  for (const XMLElement* data = extended ? extended->FirstChildElement("Data") : nullptr; data;
       data = data->NextSiblingElement("Data")) {
    if (data->Attribute("name", name)) return Text(data, "value");
  }
  return "";
}

struct SParsed {
  tinyxml2::XMLDocument doc{true, tinyxml2::PRESERVE_WHITESPACE};
  std::vector<const XMLElement*> folders;
};

void Parse(const CCourse& course, SParsed& parsed) {
  CKmlExporter exporter;
  std::string text;
  ASSERT_TRUE(exporter.Export(course, text));
  ASSERT_EQ(parsed.doc.Parse(text.c_str(), text.size()), tinyxml2::XML_SUCCESS) << text;
  const XMLElement* kml = parsed.doc.FirstChildElement("kml");
  ASSERT_NE(kml, nullptr);
  EXPECT_STREQ(kml->Attribute("xmlns"), "http://www.opengis.net/kml/2.2");
  const XMLElement* document = kml->FirstChildElement("Document");
  ASSERT_NE(document, nullptr);
  for (const XMLElement* f = document->FirstChildElement("Folder"); f;
       f = f->NextSiblingElement("Folder")) {
    parsed.folders.push_back(f);
  }
}

}  // namespace

TEST(KmlExport, EveryPlacemarkOfTheSampleImportsBackToTheSamePositions) {
  CCourse course;
  LoadSampleCourse(course);
  SParsed parsed;
  Parse(course, parsed);
  EXPECT_EQ(Text(parsed.doc.FirstChildElement("kml")->FirstChildElement("Document"), "name"),
            "Heathmoor Links");
  ASSERT_EQ(parsed.folders.size(), 18u);
  EXPECT_EQ(Text(parsed.folders[0], "name"), "01 Heather Gate");
  EXPECT_EQ(Text(parsed.folders[17], "name"), "18 Homeward");
  // The hole comment, its line ends as any XML reader gives them.
  EXPECT_EQ(Text(parsed.folders[0], "description"), "Par 4, 365 m.\nStraight away.");

  std::vector<const XMLElement*> placemarks;
  std::vector<int> folderOf;
  for (std::size_t f = 0; f < parsed.folders.size(); ++f) {
    for (const XMLElement* p = parsed.folders[f]->FirstChildElement("Placemark"); p;
         p = p->NextSiblingElement("Placemark")) {
      placemarks.push_back(p);
      folderOf.push_back(static_cast<int>(f) + 1);
    }
  }
  std::size_t next = 0;
  double worst = 0;
  const auto check = [&](const SWalkedSet& walked, const std::vector<const CMarker*>& markers,
                         std::size_t extra) {
    ASSERT_LT(next, placemarks.size());
    const XMLElement& placemark = *placemarks[next];
    EXPECT_EQ(folderOf[next], walked.holeNumber);
    ++next;
    EXPECT_EQ(Data(placemark, "hole"), std::to_string(walked.holeNumber));
    EXPECT_EQ(Data(placemark, "markerType"), MarkerTypeName(walked.type));
    EXPECT_EQ(Data(placemark, "displayMode"), DisplayModeName(walked.set->displayMode));
    const auto imported = ImportPlacemark(placemark);
    ASSERT_EQ(imported.size(), markers.size() + extra);
    for (std::size_t i = 0; i < imported.size(); ++i) {
      const CMarker& original = *markers[i % markers.size()];
      worst = std::max(worst, GroundDistance(original, *imported[i]));
      EXPECT_NEAR(imported[i]->altitude, original.altitude, 5e-4);
    }
  };
  for (const SWalkedSet& walked : SetsInOrder(course)) {
    std::vector<const CMarker*> markers;
    for (const auto& m : walked.set->markers) markers.push_back(m.get());
    if (walked.set->displayMode == Individual) {
      for (const CMarker* m : markers) check(walked, {m}, 0);
    } else {
      // Rings close on their first position, as KML has them.
      const bool ring = walked.set->displayMode == FloodFilled || walked.set->closed;
      check(walked, markers, ring ? 1 : 0);
    }
  }
  EXPECT_EQ(next, placemarks.size());
  EXPECT_LT(worst, 1e-3);
}

TEST(KmlExport, PlacemarkNamesSortAsTheyCount) {
  CCourse course;
  LoadSampleCourse(course);
  SParsed parsed;
  Parse(course, parsed);
  std::vector<std::string> names;
  for (const XMLElement* p = parsed.folders[0]->FirstChildElement("Placemark"); p;
       p = p->NextSiblingElement("Placemark")) {
    names.push_back(Text(p, "name"));
  }
  // Hole 1 has one reference, one target and thirteen trees among others.
  EXPECT_EQ(std::count(names.begin(), names.end(), "Reference"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Tree 01"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Tree 13"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Tree 1"), 0);
}

TEST(KmlExport, TextXmlCannotCarryBecomesBlanksAndNamesBecomeUtf8) {
  CCourse course;
  course.name = "Caf\xe9\x01 Links";
  course.holes.push_back(std::make_unique<CHole>());
  course.holes[0]->name = "Dog\x02leg & <more>";
  course.holes[0]->comment = "one\r\ntwo";
  AddReference(*course.holes[0]);
  SParsed parsed;
  Parse(course, parsed);
  EXPECT_EQ(Text(parsed.doc.FirstChildElement("kml")->FirstChildElement("Document"), "name"),
            "Caf\u00e9  Links");
  ASSERT_EQ(parsed.folders.size(), 1u);
  EXPECT_EQ(Text(parsed.folders[0], "name"), "1 Dog leg & <more>");
  EXPECT_EQ(Text(parsed.folders[0], "description"), "one\ntwo");
}
