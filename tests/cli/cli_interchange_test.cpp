/*
 * Checks the exchange of courses with other map formats through the command-line tool: convert
 * writing GeoJSON and KML, and import-osm building a course from an OpenStreetMap extract.
 * Expected results come from calling the exporter and importer classes directly, so the tests show
 * that the tool passes their work on unchanged. Contents and Load read the written files back, one
 * as raw text and the other as a course. The failing runs check the message, the exit status and,
 * for an empty extract, that no output appears.
 */
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/cli.h"
#include "cli_run.h"
#include "formats/course_file.h"
#include "formats/file_io.h"
#include "interchange/geojson_exporter.h"
#include "interchange/osm_course_importer.h"
#include "model/course.h"
#include "temp_folder.h"

namespace {

// Uses EXPECT because an ASSERT needs a function returning void; an unreadable file adds a failure
// and the test goes on.
std::string Contents(const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(ReadFileBytes(path, bytes)) << path;
  return {bytes.begin(), bytes.end()};
}

// Fills a course passed in instead of returning one, so that ASSERT can be used. A failed ASSERT
// leaves only this function, and the calling test carries on with the course as it is. The path
// must have an extension that FormatForExtension knows, since its result is dereferenced directly.
void Load(const std::filesystem::path& path, CCourse& course) {
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(ReadFileBytes(path, bytes));
  ASSERT_TRUE(ReadCourseBytes(*FormatForExtension(ExtensionOf(path)), bytes, course, "x"));
}

}  // namespace

TEST(CliInterchange, ConvertExportsToMapFormatsByExtension) {
  TempFolder folder;
  const auto geojson = (folder.path / "heathmoor.geojson").string();
  // The upper-case extension is deliberate: export formats have to be found whatever the case of
  // the letters.
  const auto kml = (folder.path / "heathmoor.KML").string();
  for (const auto& out : {geojson, kml}) {
    const Result r = RunTool({"convert", HOLMARK_SAMPLE_COURSE, out});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
  }
  CCourse course;
  Load(HOLMARK_SAMPLE_COURSE, course);
  std::string expected;
  CGeoJsonExporter().Export(course, expected);
  // A byte-for-byte comparison, so the tool may add nothing to the exporter's text, not even a
  // final newline.
  EXPECT_EQ(Contents(geojson), expected);
  tinyxml2::XMLDocument doc;
  const std::string text = Contents(kml);
  ASSERT_EQ(doc.Parse(text.c_str(), text.size()), tinyxml2::XML_SUCCESS);
  EXPECT_NE(doc.FirstChildElement("kml"), nullptr);
}

TEST(CliInterchange, AFailedExportSaysWhyInOneLine) {
  TempFolder folder;
  // The folder "no" is never created, so opening the output has to fail.
  const auto out = (folder.path / "no" / "x.geojson").string();
  const Result r = RunTool({"convert", HOLMARK_SAMPLE_COURSE, out});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "holmark-cli: " + out + ": no such file or directory\n");
}

TEST(CliInterchange, ImportOsmWritesTheDraftAndPrintsItsSummary) {
  TempFolder folder;
  const auto out = folder.path / "fernhill.pvsx";
  const Result r = RunTool({"import-osm", HOLMARK_OSM_FIXTURE, "-o", out.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  CCourse expected;
  COsmCourseImporter importer;
  ASSERT_TRUE(importer.Import(HOLMARK_OSM_FIXTURE, expected));
  // The importer keeps the summary of its own Import call, so it can be asked only after the
  // import above.
  EXPECT_EQ(r.out, importer.Summary().Format());
  CCourse written;
  Load(out, written);
  EXPECT_EQ(written.name, "Fernhill Golf Club");
  EXPECT_EQ(written.GetHoleCount(), 3);

  // The second run writes the other course format and shows that --name replaces the name taken
  // from the extract.
  const auto named = folder.path / "named.pvs";
  ASSERT_EQ(
      RunTool({"import-osm", HOLMARK_OSM_FIXTURE, "--name", "Fern Hill", "-o", named.string()})
          .status,
      0);
  CCourse renamed;
  Load(named, renamed);
  EXPECT_EQ(renamed.name, "Fern Hill");
}

TEST(CliInterchange, ImportOsmFailuresWriteNothing) {
  TempFolder folder;
  const auto extract = folder.path / "empty.osm";
  // Well-formed OSM data with a single node and no way, so parsing succeeds and only the search
  // for holes fails.
  const std::string osm = "<osm version=\"0.6\"><node id=\"1\" lat=\"1\" lon=\"2\"/></osm>";
  ASSERT_TRUE(WriteFileSafely(extract, {osm.begin(), osm.end()}));
  const auto out = folder.path / "out.pvs";
  const Result none = RunTool({"import-osm", extract.string(), "-o", out.string()});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err,
            "holmark-cli: " + extract.string() + ": the extract holds no way tagged golf=hole\n");
  EXPECT_EQ(none.out, "");
  EXPECT_FALSE(std::filesystem::exists(out));
  // The output's format is checked before the extract is read.
  const Result wrong =
      RunTool({"import-osm", "/no/such.osm", "-o", (folder.path / "x.txt").string()});
  EXPECT_EQ(wrong.status, 1);
  // The extract does not exist either, so a complaint about the extension proves which check came
  // first.
  EXPECT_NE(wrong.err.find("unknown course file extension"), std::string::npos);
}

// None of the named files exist, yet the status is 2 and not 1, so the arguments are judged before
// any file is opened. The cases cover a missing output, a missing input, one input too many, and
// options that belong to other commands.
TEST(CliInterchange, WrongUsageGivesStatusTwo) {
  const std::vector<std::vector<std::string>> wrong = {
      {"import-osm", "a.osm"},
      {"import-osm", "-o", "x.pvs"},
      {"import-osm", "a.osm", "b.osm", "-o", "x.pvs"},
      {"import-osm", "a.osm", "-o", "x.pvs", "--hole", "2"},
      {"convert", "a.pvs", "b.geojson", "--name", "x"},
      {"render", "a.pvs", "-o", "b.png", "--name", "x"},
  };
  for (const auto& args : wrong) {
    const Result r = RunTool(args);
    EXPECT_EQ(r.status, 2) << args[0] << " " << args[1];
    EXPECT_NE(r.err.find("Usage:"), std::string::npos);
  }
}
