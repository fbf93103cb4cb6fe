/*
 * Runs the command line's render command in-process on a small course and examines the pictures
 * and PDFs it writes. Each test starts from a freshly written course file in a temporary folder;
 * Run() passes the arguments to RunCli() and captures both output streams. PNG and SVG results are
 * loaded by Qt and compared by colour or by pixel, PDFs are read with the pdfinfo, pdfimages and
 * pdftotext programs. Failures are checked by exit status, by message and by the absence of an
 * output file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <filesystem>
#include <sstream>

#include "app/holmark_app.h"
#include "cli/cli.h"
#include "command_output.h"
#include "file_size_limit.h"
#include "formats/course_file.h"
#include "formats/file_io.h"
#include "hole_builder.h"
#include "memory_settings_backend.h"
#include "model/course.h"
#include "qt/qt_page_output.h"
#include "view/draw_layout.h"
#include "view/printed_pages.h"

namespace fs = std::filesystem;

namespace {

QRgb Rgb(SRgb c) {
  return qRgb(c.r, c.g, c.b);
}

// One pixel of exactly this colour is enough. Pixels blended at smooth edges do not count, so a
// shape is found by its solid parts. Converting to RGB32 first makes each scan line an array of
// QRgb, and the mask drops the alpha byte, which says nothing there.
bool HasColour(const QImage& image, SRgb colour) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) {
      if ((line[x] & 0xFFFFFF) == (Rgb(colour) & 0xFFFFFF)) return true;
    }
  }
  return false;
}

class RenderCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folder.
    dir = fs::temp_directory_path() / ("holmark-render-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Two holes: the first with a reference, a target and a flood-filled water area.
    CCourse course;
    course.ResetToDefault();
    // The second hole gets no markers, and tests rely on that: its printed page says it has no
    // data, and it adds no length.
    course.holes.resize(2);
    CHole& hole = *course.holes[0];
    hole.name = "Heather Gate";
    hole.comment = "Par 4.\r\nMind the pond.";
    const CMarker& ref = AddReference(hole);
    AddAt(AddSet(hole, MarkerType::Tgt), ref, 0, 250);
    // The four corners enclose a square from 20 left to 20 right of the line of play and from 100
    // to 140 out. The set is switched to flood-filled once its outline is complete.
    CMarkerSet& water = AddSet(hole, MarkerType::Wat, DisplayMode::Joined);
    AddAt(water, ref, -20, 100);
    AddAt(water, ref, 20, 100);
    AddAt(water, ref, 20, 140);
    AddAt(water, ref, -20, 140);
    water.SetDisplayMode(DisplayMode::FloodFilled);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(WriteCourseBytes(CourseFileFormat::Binary, course, bytes));
    courseFile = (dir / "links.pvs").string();
    ASSERT_TRUE(WriteFileSafely(courseFile, bytes));
  }
  void TearDown() override { fs::remove_all(dir); }

  // Empties both streams first, so that the checks see the output of the latest command alone, and
  // returns the exit status.
  int Run(const std::vector<std::string>& args) {
    out.str("");
    err.str("");
    return RunCli(args, out, err);
  }

  fs::path dir;
  std::string courseFile;
  std::ostringstream out, err;
};

TEST_F(RenderCommand, DrawingIsStartedOnceTheCourseIsReadAndOnlyThen) {
  const std::string png = (dir / "hole.png").string();
  int started = 0;
  const auto start = [&started] { ++started; };
  // Calls RunCli() directly because Run() has no way to pass the start callback. The missing
  // course fails before any drawing, so the counter must still be 0.
  EXPECT_EQ(RunCli({"render", (dir / "missing.pvs").string(), "-o", png}, out, err, start), 1);
  EXPECT_EQ(started, 0);
  EXPECT_EQ(RunCli({"render", courseFile, "-o", png}, out, err, start), 0) << err.str();
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(fs::exists(png));
}

TEST_F(RenderCommand, PngShowsTheHoleInItsColoursAtTheAskedSize) {
  const std::string png = (dir / "hole1.png").string();
  ASSERT_EQ(Run({"render", courseFile, "-o", png, "--hole", "1", "--size", "300x500", "--scale",
                 "--reference-target"}),
            0)
      << err.str();
  EXPECT_TRUE(out.str().empty());
  const QImage image(QString::fromStdString(png));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(300, 500));
  // A pixel just inside the corner lies outside the drawn hole and shows the plain background.
  EXPECT_EQ(image.pixel(1, 1) & 0xFFFFFF, Rgb(kBackgroundColour) & 0xFFFFFF);
  EXPECT_TRUE(HasColour(image, MarkerTypeInfo(MarkerType::Wat).colour));
  EXPECT_TRUE(HasColour(image, MarkerTypeInfo(MarkerType::Ref).colour));
}

TEST_F(RenderCommand, WithoutReferenceTargetOptionTheirMarkersStayOut) {
  const std::string png = (dir / "plain.png").string();
  ASSERT_EQ(Run({"render", courseFile, "-o", png}), 0) << err.str();
  const QImage image(QString::fromStdString(png));
  // Without --size the picture takes the default of 800 by 1280.
  EXPECT_EQ(image.size(), QSize(800, 1280));
  EXPECT_TRUE(HasColour(image, MarkerTypeInfo(MarkerType::Wat).colour));
  // No pixel of the whole picture may have the reference colour, which the previous test finds
  // with the option given.
  EXPECT_FALSE(HasColour(image, MarkerTypeInfo(MarkerType::Ref).colour));
}

TEST_F(RenderCommand, SvgRendersToTheSamePicture) {
  const std::string svg = (dir / "course.svg").string();
  ASSERT_EQ(Run({"render", courseFile, "-o", svg, "--course", "--numbers", "--size", "400x400"}), 0)
      << err.str();
  QSvgRenderer renderer(QString::fromStdString(svg));
  ASSERT_TRUE(renderer.isValid());
  QImage image(400, 400, QImage::Format_RGB32);
  // Starting from black makes the background check below meaningful: the background colour can
  // only come from the SVG itself.
  image.fill(Qt::black);
  QPainter painter(&image);
  renderer.render(&painter);
  // Painting must be finished before the pixels are read.
  painter.end();
  EXPECT_EQ(image.pixel(2, 2) & 0xFFFFFF, Rgb(kBackgroundColour) & 0xFFFFFF);
  EXPECT_TRUE(HasColour(image, MarkerTypeInfo(MarkerType::Wat).colour));
}

// The PNG is painted straight into pixels, the SVG recorded from the same drawing: rasterised
// with smooth edges, as programs show it, the SVG gives the PNG's pixels. Pictures without
// texts, whose letters each way of drawing smooths a little differently.
TEST_F(RenderCommand, PngIsTheSvgPictureInPixels) {
  const std::vector<std::vector<std::string>> pictures = {
      {"--hole", "1", "--reference-target"},
      {"--hole", "1"},
      {"--course", "--metric"},
  };
  for (const auto& options : pictures) {
    const std::string what = options.front() + " " + options.back();
    // The empty fourth argument is the place of the output path, filled in as args[3] for the PNG
    // and then for the SVG.
    std::vector<std::string> args = {"render", courseFile, "-o", "", "--size", "300x500"};
    args.insert(args.end(), options.begin(), options.end());
    args[3] = (dir / "p.png").string();
    ASSERT_EQ(Run(args), 0) << err.str();
    args[3] = (dir / "p.svg").string();
    ASSERT_EQ(Run(args), 0) << err.str();
    const QImage png = QImage(QString::fromStdString((dir / "p.png").string()))
                           .convertToFormat(QImage::Format_ARGB32);
    // The canvas starts transparent, so an area the SVG leaves unpainted differs in alpha from an
    // opaque PNG pixel. Both pictures are compared as ARGB32, alpha included.
    QImage svg(300, 500, QImage::Format_ARGB32_Premultiplied);
    svg.fill(Qt::transparent);
    QSvgRenderer renderer(QString::fromStdString((dir / "p.svg").string()));
    ASSERT_TRUE(renderer.isValid()) << what;
    QPainter painter(&svg);
    renderer.render(&painter);
    painter.end();
    svg = svg.convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(png.size(), svg.size()) << what;
    // Differing pixels are counted, so that a mismatch gives one failure with a number and not up
    // to 150000 of them.
    int different = 0;
    for (int y = 0; y < png.height(); ++y) {
      for (int x = 0; x < png.width(); ++x) {
        if (png.pixel(x, y) != svg.pixel(x, y)) ++different;
      }
    }
    EXPECT_EQ(different, 0) << what;
  }
}

TEST_F(RenderCommand, ClearFailures) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* says;
  };
  const std::string png = (dir / "x.png").string();
  // Holes count from 1, so in a course of two both 0 and 3 are refused. The text in each case is
  // just a fragment that the message must contain.
  const Case cases[] = {
      {{"render", courseFile, "-o", png, "--hole", "3"}, 1, "no hole 3"},
      {{"render", courseFile, "-o", png, "--hole", "0"}, 1, "no hole 0"},
      {{"render", courseFile, "-o", (dir / "x.bmp").string()}, 1, "png, svg or pdf"},
      {{"render", courseFile, "-o", png, "--book"}, 1, "written as PDF"},
      {{"render", courseFile, "-o", png, "--yardages"}, 1, "printed pages"},
      {{"check", courseFile, "--yardages"}, 2, "belong to render"},
      {{"render", courseFile, "-o", (dir / "b.pdf").string(), "--book", "--hole", "1"},
       2,
       "no --hole"},
      {{"render", courseFile}, 2, "-o OUT"},
      {{"render", courseFile, "-o", png, "--size", "12by4"}, 2, "WxH"},
      {{"render", courseFile, "-o", png, "--hole", "1", "--course"}, 2, "exclude"},
      {{"info", courseFile, "--scale"}, 2, "belong to render"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.args), c.status) << c.says;
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    EXPECT_TRUE(out.str().empty());
  }
  // Most of the cases name this same file, so one check at the end shows that none of them created
  // it.
  EXPECT_FALSE(fs::exists(png));
}

TEST_F(RenderCommand, EveryWriterNamesTheSystemsReason) {
  // A disk that takes no more than a few bytes of any file.
  const std::vector<std::vector<std::string>> commands = {
      {"convert", courseFile, "x.pvs"},
      {"convert", courseFile, "x.pvsx"},
      {"convert", courseFile, "x.pvsb"},
      {"convert", courseFile, "x.kml"},
      {"convert", courseFile, "x.geojson"},
      {"render", courseFile, "-o", "x.png"},
      {"render", courseFile, "-o", "x.svg"},
      {"render", courseFile, "-o", "x.pdf"},
      {"render", courseFile, "-o", "book.pdf", "--book"},
  };
  // Each command is copied, because its output name is replaced by a full path below.
  for (std::vector<std::string> args : commands) {
    // The output is the third word of convert but the fourth of render, after -o. Being a
    // reference, it changes the argument that Run() receives.
    std::string& output = args[args[0] == "convert" ? 2 : 3];
    output = (dir / output).string();
    int status = 0;
    {
      // The inner block ends the limit before the checks, so it covers the command alone and not
      // what the test itself may write.
      FileSizeLimit limit(64);
      status = Run(args);
    }
    EXPECT_EQ(status, 1) << output;
    EXPECT_EQ(err.str(), "holmark-cli: " + output + ": file too large\n");
    // Nothing may be left of the file that was cut short.
    EXPECT_FALSE(fs::exists(output));
  }
}

TEST_F(RenderCommand, TheEditorsHoleBookNamesTheSystemsReason) {
  CCourse course;
  std::vector<std::uint8_t> bytes;
  // Reads the fixture's course file back into a model, since the page output works on a course in
  // memory and not on a path.
  ASSERT_TRUE(ReadFileBytes(courseFile, bytes));
  ASSERT_TRUE(ReadCourseBytes(CourseFileFormat::Binary, bytes, course, "links"));
  MemorySettingsBackend settings;
  CHolmarkApp app(settings);
  CQtPageOutput output(course, app);
  const std::string book = (dir / "book.pdf").string();
  std::string reason;
  {
    FileSizeLimit limit(64);
    // The editor's way of writing reports failure by returning false and putting the system's
    // reason into the last argument.
    EXPECT_FALSE(output.WritePdf(book, HoleBookPages(course), reason));
  }
  EXPECT_EQ(reason, "file too large");
  EXPECT_FALSE(fs::exists(book));
  // The same output object succeeds once the limit is gone, so the failed attempt must not leave
  // it unusable.
  EXPECT_TRUE(output.WritePdf(book, HoleBookPages(course), reason)) << reason;
}

TEST_F(RenderCommand, TheHoleBookHasTheCourseAndThenAVectorPagePerHole) {
  const std::string book = (dir / "book.pdf").string();
  ASSERT_EQ(Run({"render", courseFile, "-o", book, "--book"}), 0) << err.str();
  // Three pages are the course page and one for each of the two holes. The line break in the
  // searched text keeps 3 from matching the start of a longer number.
  EXPECT_NE(CommandOutput("pdfinfo '" + book + "'").find("Pages:           3\n"),
            std::string::npos);
  // Drawn as vectors: the file holds no picture.
  EXPECT_EQ(CommandOutput("pdfimages -list '" + book + "' | tail -n +3"), "");
  const std::string text = CommandOutput("pdftotext -layout '" + book + "' -");
  // Hole 1 is on page 2, because the course page comes first.
  for (const char* expected :
       {"Hole 1: Heather Gate", "Mind the pond.", "page 2 of 3", "yd", "Hole 2",
        "This hole has no data yet.", "page 3 of 3"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
  }
  // The empty hole's page is not hole 1's ground under hole 2's title.
  EXPECT_EQ(text.find("frame of hole"), std::string::npos) << text;

  // In metres on request; one printed page for a single hole.
  const std::string page = (dir / "hole1.pdf").string();
  ASSERT_EQ(Run({"render", courseFile, "-o", page, "--hole", "1", "--metric"}), 0) << err.str();
  EXPECT_NE(CommandOutput("pdfinfo '" + page + "'").find("Pages:           1\n"),
            std::string::npos);
  const std::string metric = CommandOutput("pdftotext -layout '" + page + "' -");
  EXPECT_NE(metric.find(" m\n"), std::string::npos) << metric;
  // The search covers all the text on the page, so the fixture's hole name and comment must not
  // contain these two letters either.
  EXPECT_EQ(metric.find("yd"), std::string::npos) << metric;
}

TEST_F(RenderCommand, PrintedPagesCarryTheYardagesOnRequest) {
  const struct {
    std::vector<std::string> options;
    // Hole 1 has a target 250 m out and no green; hole 2 nothing to measure.
    const char* line;
  } cases[] = {
      {{"--book"}, nullptr},
      {{"--book", "--yardages"}, "Length 273 yd"},
      {{"--book", "--yardages", "--metric"}, "Length 250 m"},
      {{"--hole", "1", "--yardages"}, "Length 273 yd"},
  };
  for (const auto& c : cases) {
    const std::string pdf = (dir / "pages.pdf").string();
    std::vector<std::string> args{"render", courseFile, "-o", pdf};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ASSERT_EQ(Run(args), 0) << err.str();
    const std::string text = CommandOutput("pdftotext -layout '" + pdf + "' -");
    if (!c.line) {
      EXPECT_EQ(text.find("Length"), std::string::npos) << text;
      continue;
    }
    const auto at = text.find(c.line);
    ASSERT_NE(at, std::string::npos) << c.line << " in\n" << text;
    // If the title were missing, find() would return npos, the largest value, and this check would
    // fail too.
    EXPECT_LT(text.find("Hole 1: Heather Gate"), at) << "under the title";
    // Searching from one character further on skips the match already found, so any hit would be a
    // second length.
    EXPECT_EQ(text.find("Length", at + 1), std::string::npos) << "only hole 1 is measured";
  }
}

TEST_F(RenderCommand, EmptyCourseIsAnError) {
  // A newly made course has no holes until ResetToDefault() is called, so the file is written
  // properly but has nothing to draw.
  CCourse empty;
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(WriteCourseBytes(CourseFileFormat::Binary, empty, bytes));
  const std::string file = (dir / "empty.pvs").string();
  ASSERT_TRUE(WriteFileSafely(file, bytes));
  EXPECT_EQ(Run({"render", file, "-o", (dir / "e.png").string()}), 1);
  EXPECT_NE(err.str().find("no holes"), std::string::npos);
}

}  // namespace
