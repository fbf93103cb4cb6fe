/*
 * Runs the command line's render command in process and checks that georeferenced imagery ends up
 * under the course at the right pixels. The fixture writes a raster with known marks and a course
 * file over the same ground; each test renders that course, and the placement check recomputes
 * where a mark should fall with the view's own transform, then searches the picture for it. The
 * raster, the course and the expected positions all derive from one centre and one list of marks,
 * so a test that renders other imagery must replace that list before checking.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "cli/cli.h"
#include "formats/course_file.h"
#include "formats/file_io.h"
#include "imagery/imagery_layer.h"
#include "model/course.h"
#include "raster_fixture.h"
#include "temp_folder.h"
#include "tile_server.h"
#include "view/hole_transform.h"
#include "view/zoom_state.h"
#include "view_fixture.h"

namespace {

// Has to agree with the "--size 400x500" the tests pass: the expected positions are fitted to this
// rectangle.
constexpr SRect kClient{0, 0, 400, 500};

// The picture as the imagery tests look at pictures.
SImageryPicture PictureOf(const QImage& image) {
  // The copy below reads whole 32-bit pixels, which holds only after this conversion; a loaded PNG
  // may come in another format.
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  SImageryPicture picture{{0, 0, argb.width(), argb.height()},
                          SArgbImage::Transparent(argb.width(), argb.height()),
                          true};
  for (int y = 0; y < argb.height(); ++y) {
    const auto* line = reinterpret_cast<const std::uint32_t*>(argb.constScanLine(y));
    std::copy(line, line + argb.width(), picture.image.pixels.begin() + y * argb.width());
  }
  return picture;
}

// A course over marked imagery: hole 1 with its target at a bearing of 37 degrees, hole 2 a
// little to the south; the marks themselves carry no markers, so nothing hides them.
class RenderImagery : public ::testing::Test {
 protected:
  void SetUp() override {
    int x = 0, y = 0;
    centre = BlockCentre(x, y);
    marks = MarksAround(centre);
    DatasetPtr raster =
        MakeMarkedRaster({"EPSG:32631", centre.latitude, centre.longitude, 0.4, 1600, 1600}, marks);
    raster_ = (folder.path / "ortho.tif").string();
    // A fatal failure here ends SetUp, and gtest then skips the test body, so no test runs without
    // its raster.
    ASSERT_TRUE(WriteRaster(*raster, raster_, "GTiff", {"TILED=YES"}, 2));
    course.holes.clear();
    course.holes.push_back(std::make_unique<CHole>());
    BuildMarkedHole(*course.holes.back(), centre, 37, {});
    course.holes.push_back(std::make_unique<CHole>());
    SMark south = centre;
    // Latitudes are in radians: 200 m over an earth radius of 6.37e6 m is about 3.14e-5.
    south.latitude -= 200 / 6.37e6;
    BuildMarkedHole(*course.holes.back(), south, 0, {});
    courseFile = (folder.path / "marked.pvsx").string();
    bool contentFault = false;
    ASSERT_TRUE(SaveCourseFile(CourseFileFormat::Xml, course, courseFile, contentFault));
  }

  // Empties both streams first, so that after a call they hold the output of that run alone.
  int Run(const std::vector<std::string>& args) {
    out.str("");
    err.str("");
    return RunCli(args, out, err);
  }

  // Every mark inside the picture lies within a pixel of where the view puts its position.
  void ExpectMarksPlaced(const QImage& image, bool wholeCourse) {
    // Being fatal in a helper, this leaves only the helper; the calling test carries on.
    ASSERT_FALSE(image.isNull());
    CHoleTransform transform;
    if (wholeCourse) {
      transform.Fit({course.holes[0].get(), course.holes[1].get()}, kClient);
    } else {
      transform.FitHole(*course.holes[0], kClient);
    }
    const SImageryPicture picture = PictureOf(image);
    int seen = 0;
    for (const SMark& mark : marks) {
      const SPoint p = transform.ToPixel(CMarker::Unnumbered(mark.latitude, mark.longitude, 0));
      // Marks beyond the picture are skipped, not failed: a single hole's fit may leave some of
      // them outside.
      if (!kClient.Contains(p)) continue;
      double x = 0, y = 0;
      ASSERT_TRUE(FindMark(picture, mark, p.x, p.y, 8, x, y));
      // The centre of pixel p lies at p + 0.5: for p.x = 120 the mark is expected at 120.5, and
      // 119.5 to 121.5 passes.
      EXPECT_NEAR(x, p.x + 0.5, 1.0);
      EXPECT_NEAR(y, p.y + 0.5, 1.0);
      ++seen;
    }
    // Without this the check would pass when the transform puts all marks outside the picture and
    // the loop compares nothing.
    EXPECT_GT(seen, 1);
  }

  TempFolder folder;
  SMark centre;
  std::vector<SMark> marks;
  std::string raster_;
  CCourse course;
  std::string courseFile;
  std::ostringstream out, err;
};

TEST_F(RenderImagery, PngAndSvgDrawTheImageryUnderTheMarkersWhereItLies) {
  const struct {
    const char* name;
    const char* file;
    std::vector<std::string> options;
    bool wholeCourse;
  } cases[] = {{"a hole as PNG", "hole.png", {"--hole", "1", "--reference-target"}, false},
               {"the course as PNG", "course.png", {"--course"}, true},
               {"a hole as SVG", "hole.svg", {"--hole", "1"}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string output = (folder.path / c.file).string();
    std::vector<std::string> args = {"render", courseFile, "-o",        output,
                                     "--size", "400x500",  "--imagery", raster_};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ASSERT_EQ(Run(args), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    QImage image(QString::fromStdString(output));
    if (ExtensionOf(output) == "svg") {
      std::ifstream in(output);
      const std::string text((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
      EXPECT_NE(text.find("<image"), std::string::npos);
      QSvgRenderer renderer(QString::fromStdString(output));
      ASSERT_TRUE(renderer.isValid());
      // The SVG is rasterised at the size of kClient, so the same pixel check serves both formats.
      // A new QImage has undefined contents, hence the fill before painting.
      image = QImage(400, 500, QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::transparent);
      QPainter painter(&image);
      renderer.render(&painter);
    }
    ExpectMarksPlaced(image, c.wholeCourse);
  }
}

TEST_F(RenderImagery, TheHoleBookCarriesTheImagery) {
  const std::string plain = (folder.path / "plain.pdf").string();
  const std::string withImagery = (folder.path / "imagery.pdf").string();
  ASSERT_EQ(Run({"render", courseFile, "-o", plain, "--book"}), 0) << err.str();
  ASSERT_EQ(Run({"render", courseFile, "-o", withImagery, "--book", "--imagery", raster_}), 0)
      << err.str();
  std::vector<std::uint8_t> a, b;
  ASSERT_TRUE(ReadFileBytes(plain, a));
  ASSERT_TRUE(ReadFileBytes(withImagery, b));
  // A PDF image object names its subtype in plain text even where its pixel data is compressed, so
  // a byte search finds it. The book without imagery is the control: it shows that the match comes
  // from the imagery option.
  const std::string imageObject = "/Subtype /Image";
  EXPECT_EQ(std::string(a.begin(), a.end()).find(imageObject), std::string::npos);
  EXPECT_NE(std::string(b.begin(), b.end()).find(imageObject), std::string::npos);
}

TEST_F(RenderImagery, TilesOfAServiceAreDrawnAndABrokenSourceFailsWithOneLine) {
  int x = 0, y = 0;
  // Called for the tile numbers it puts into x and y; the fixture already holds the centre it
  // returns.
  BlockCentre(x, y);
  std::vector<SMark> tileMarks = MarksAround(centre);
  DatasetPtr raster = MakeMercatorRaster(kTileZoom, x, y, kBlockTiles, kBlockTiles, tileMarks);
  CTestTileServer server(*raster, kTileZoom, x, y);
  ASSERT_TRUE(server.IsListening());
  // Tiles go to the cache folder of the environment, here the test's own for a while.
  const char* before = std::getenv("XDG_CACHE_HOME");
  // Copied, because the setenv below may invalidate the pointer getenv returned.
  const std::string kept = before ? before : "";
  // A destructor does the restoring so that it also happens when an ASSERT leaves the test early.
  // The flag keeps a variable that was unset apart from one set to an empty text.
  struct SRestore {
    const std::string& value;
    bool had;
    ~SRestore() {
      had ? ::setenv("XDG_CACHE_HOME", value.c_str(), 1) : ::unsetenv("XDG_CACHE_HOME");
    }
  } restore{kept, before != nullptr};
  ASSERT_EQ(::setenv("XDG_CACHE_HOME", (folder.path / "cache").c_str(), 1), 0);
  const std::string png = (folder.path / "tiles.png").string();
  ASSERT_EQ(Run({"render", courseFile, "-o", png, "--size", "400x500", "--hole", "1", "--imagery",
                 server.Template("ok")}),
            0)
      << err.str();
  // ExpectMarksPlaced reads the fixture's list, so it has to hold the marks drawn into the served
  // tiles.
  marks = tileMarks;
  ExpectMarksPlaced(QImage(QString::fromStdString(png)), false);

  const std::string notes = (folder.path / "notes.tif").string();
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // command reads it.
  std::ofstream(notes) << "not imagery";
  const struct {
    const char* name;
    std::string source;
    std::string err;
  } broken[] = {
      {"not a raster", notes, "holmark-cli: " + notes + ": not a raster image that can be read\n"},
      {"a failing server", server.Template("fail"), "the server answered 500"}};
  for (const auto& c : broken) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run({"render", courseFile, "-o", (folder.path / "broken.png").string(), "--imagery",
                   c.source}),
              1);
    const std::string said = err.str();
    EXPECT_NE(said.find(c.err), std::string::npos) << said;
    // The newline count holds the message to a single line, which the search for a fragment alone
    // would not show.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  }
}

}  // namespace
