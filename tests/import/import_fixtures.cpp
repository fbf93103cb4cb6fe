/*
 * Supplies the import tests with input and with ways to read the result. The survey text, Bytes
 * and ZipArchive make file contents, and WriteFile puts such bytes on disk for a source that loads
 * from a path. Once a source has loaded, ItemAt walks its tree by item names, and ExpectGeometries
 * and PlacemarkAt build on that walk. Positions turns a placemark's markers into degrees, which
 * ExpectNear compares with the expected values.
 */
#include "import_fixtures.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "model/marker.h"

// The green's ring ends on its first position, Pin gives no altitude, Lake holds both a line and a
// polygon, and Note has no geometry at all. Folders 10, 2 and 1 stand out of numeric order. The
// extern declaration in the header gives this const pointer external linkage; without that include
// it would be local to this file.
const char* const kSurveyKml = R"(<?xml version="1.0" encoding="UTF-8"?>
<kml xmlns="http://www.opengis.net/kml/2.2">
<Document>
  <name>Heathmoor survey</name>
  <Folder>
    <name>Hole 1</name>
    <Placemark>
      <name>Green 1</name>
      <Polygon><outerBoundaryIs><LinearRing><coordinates>
        -2.0000,51.0000,10
        -2.0004,51.0000,11
        -2.0004,51.0003,12
        -2.0000,51.0003,13
        -2.0000,51.0000,10
      </coordinates></LinearRing></outerBoundaryIs></Polygon>
    </Placemark>
    <Placemark>
      <name>Fairway 1</name>
      <LineString><coordinates>-2.0100,51.0000,5 -2.0050,51.0001,6 -2.0010,51.0002,7</coordinates></LineString>
    </Placemark>
    <Placemark>
      <name>Tee 1</name>
      <Point><coordinates>-2.0150,50.9999,4</coordinates></Point>
    </Placemark>
    <Placemark>
      <name>Reference 1</name>
      <Point><coordinates>-2.0160,50.9998,3.5</coordinates></Point>
    </Placemark>
  </Folder>
  <Folder><name>10</name></Folder>
  <Folder><name>2</name></Folder>
  <Folder>
    <name>1</name>
    <Placemark><Point><coordinates>-2.1,51.1,1</coordinates></Point></Placemark>
    <Placemark><name></name><Point><coordinates>-2.2,51.2,2</coordinates></Point></Placemark>
  </Folder>
  <Document>
    <name>Walked through</name>
    <Placemark><name>Bunker</name><Point><coordinates>-2.3,51.3,3</coordinates></Point></Placemark>
  </Document>
  <Placemark>
    <name>Pin</name>
    <Point><coordinates>-2.0002,51.0001</coordinates></Point>
  </Placemark>
  <Placemark>
    <name>Grouped</name>
    <MultiGeometry><Point><coordinates>-2.0,51.0,1</coordinates></Point></MultiGeometry>
  </Placemark>
  <Placemark>
    <name>Note</name>
    <description>Where the new tee goes, once it is surveyed</description>
  </Placemark>
  <Placemark>
    <name>Lake</name>
    <LineString><coordinates>-2.0,51.0,1 -2.1,51.1,2</coordinates></LineString>
    <Polygon><outerBoundaryIs><LinearRing><coordinates>-3,52,1 -3.1,52,1 -3.1,52.1,1</coordinates></LinearRing></outerBoundaryIs></Polygon>
  </Placemark>
</Document>
</kml>
)";

namespace {

// Writes an item before its children, two spaces per level: a folder "Hole 1" at depth 1 becomes "
// F Hole 1". The file item matches neither kind and gets no letter.
void AppendOutline(const SImportItem& item, int depth, std::string& out) {
  out += std::string(static_cast<std::size_t>(depth) * 2, ' ');
  if (item.kind == ImportItemKind::Folder) out += "F ";
  if (item.kind == ImportItemKind::Placemark) out += "P ";
  out += item.text + "\n";
  for (const SImportItem& child : item.children) AppendOutline(child, depth + 1, out);
}

}  // namespace

std::string Outline(const SImportItem& item) {
  std::string out;
  AppendOutline(item, 0, out);
  return out;
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

// A failed ASSERT_TRUE leaves this function only, so a caller such as LoadDelivered still goes on
// to load the path.
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << path;
}

std::vector<std::uint8_t> ZipArchive(
    const std::vector<std::pair<std::string, std::string>>& entries) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  // The archive is written into the buffer when it closes; the buffer is read afterwards.
  zip_source_keep(buffer);
  // The opened archive takes over one reference to the buffer and zip_close gives it up. The extra
  // reference taken above keeps the written bytes alive until zip_source_free.
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  EXPECT_NE(archive, nullptr);
  for (const auto& [name, content] : entries) {
    // The last argument, 0, leaves the content with the caller. libzip reads it only when the
    // archive closes, so the entries must outlive zip_close.
    zip_source_t* data = zip_source_buffer(archive, content.data(), content.size(), 0);
    // The archive owns data once it is added. A repeated name replaces the earlier entry instead
    // of failing.
    EXPECT_GE(zip_file_add(archive, name.c_str(), data, ZIP_FL_OVERWRITE), 0);
  }
  EXPECT_EQ(zip_close(archive), 0);
  std::vector<std::uint8_t> bytes;
  EXPECT_EQ(zip_source_open(buffer), 0);
  // The position at the end of the buffer is its size; the second seek goes back to the start so
  // that the read takes in the whole archive.
  zip_source_seek(buffer, 0, SEEK_END);
  bytes.resize(static_cast<std::size_t>(zip_source_tell(buffer)));
  zip_source_seek(buffer, 0, SEEK_SET);
  EXPECT_EQ(zip_source_read(buffer, bytes.data(), bytes.size()),
            static_cast<zip_int64_t>(bytes.size()));
  zip_source_close(buffer);
  zip_source_free(buffer);
  zip_error_fini(&error);
  return bytes;
}

std::vector<SDegrees> Positions(const SPlacemarkMarkers& placemark) {
  std::vector<SDegrees> out;
  for (const auto& m : placemark.markers) {
    // Markers hold radians, so both angles are converted; altitude passes through. The order is
    // that of KML coordinates: longitude, latitude, altitude.
    out.push_back(
        {m->longitude * kRadiansToDegreesText, m->latitude * kRadiansToDegreesText, m->altitude});
  }
  return out;
}

void ExpectNear(const std::vector<SDegrees>& actual, const std::vector<SDegrees>& expected) {
  // Stops on a size mismatch, since the loop indexes both vectors by the size of actual.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_NEAR(actual[i][k], expected[i][k], 1e-9) << "position " << i << ", field " << k;
    }
  }
}

// An empty path gives the file item. Among siblings of one name the first is taken without turning
// back, so a path through a later namesake is not found. The result points into the source's own
// tree and must not outlive it.
const SImportItem* ItemAt(const CMarkerSource& source, const std::vector<std::string>& path) {
  const SImportItem* item = &source.Tree();
  for (const std::string& name : path) {
    const auto& children = item->children;
    const auto it = std::find_if(children.begin(), children.end(),
                                 [&](const SImportItem& c) { return c.text == name; });
    if (it == children.end()) return nullptr;
    item = &*it;
  }
  return item;
}

void ExpectGeometries(const CMarkerSource& source, const std::vector<SExpectedGeometry>& cases) {
  for (const SExpectedGeometry& c : cases) {
    const SImportItem* item = ItemAt(source, c.path);
    // A missing item ends the whole check, as the next line dereferences it; a wrong shape is
    // reported and the remaining cases still run.
    ASSERT_NE(item, nullptr) << testing::PrintToString(c.path);
    EXPECT_EQ(item->geometry, c.geometry) << testing::PrintToString(c.path);
  }
}

std::int32_t PlacemarkAt(const CMarkerSource& source, const std::vector<std::string>& path) {
  const SImportItem* item = ItemAt(source, path);
  return item && item->kind == ImportItemKind::Placemark ? item->placemark : -1;
}
