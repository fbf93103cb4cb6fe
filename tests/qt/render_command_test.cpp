#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <filesystem>
#include <sstream>

#include "cli/cli.h"
#include "formats/course_file.h"
#include "formats/file_io.h"
#include "hole_builder.h"
#include "model/course.h"
#include "view/draw_layout.h"

namespace fs = std::filesystem;

namespace {

QRgb Rgb(SRgb c) { return qRgb(c.r, c.g, c.b); }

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
    dir = fs::temp_directory_path() / ("holmark-render-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Two holes: the first with a reference, a target and a flood-filled water area.
    CCourse course;
    course.ResetToDefault();
    course.holes.resize(2);
    CHole& hole = *course.holes[0];
    const CMarker& ref = AddReference(hole);
    AddAt(AddSet(hole, Tgt), ref, 0, 250);
    CMarkerSet& water = AddSet(hole, Wat, Joined);
    AddAt(water, ref, -20, 100);
    AddAt(water, ref, 20, 100);
    AddAt(water, ref, 20, 140);
    AddAt(water, ref, -20, 140);
    water.SetDisplayMode(FloodFilled);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(WriteCourseBytes(CourseFileFormat::Binary, course, bytes));
    courseFile = (dir / "links.pvs").string();
    ASSERT_TRUE(WriteFileSafely(courseFile, bytes));
  }
  void TearDown() override { fs::remove_all(dir); }

  int Run(const std::vector<std::string>& args) {
    out.str("");
    err.str("");
    return RunCli(args, out, err);
  }

  fs::path dir;
  std::string courseFile;
  std::ostringstream out, err;
};

TEST_F(RenderCommand, PngShowsTheHoleInItsColoursAtTheAskedSize) {
  const std::string png = (dir / "hole1.png").string();
  ASSERT_EQ(Run({"render", courseFile, "-o", png, "--hole", "1", "--size", "300x500",
                 "--scale", "--reference-target"}),
            0)
      << err.str();
  EXPECT_TRUE(out.str().empty());
  const QImage image(QString::fromStdString(png));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(300, 500));
  EXPECT_EQ(image.pixel(1, 1) & 0xFFFFFF, Rgb(kBackgroundColour) & 0xFFFFFF);
  EXPECT_TRUE(HasColour(image, MarkerTypeInfo(Wat).colour));
  EXPECT_TRUE(HasColour(image, MarkerTypeInfo(Ref).colour));
}

TEST_F(RenderCommand, WithoutReferenceTargetOptionTheirMarkersStayOut) {
  const std::string png = (dir / "plain.png").string();
  ASSERT_EQ(Run({"render", courseFile, "-o", png}), 0) << err.str();
  const QImage image(QString::fromStdString(png));
  EXPECT_EQ(image.size(), QSize(800, 1280));
  EXPECT_TRUE(HasColour(image, MarkerTypeInfo(Wat).colour));
  EXPECT_FALSE(HasColour(image, MarkerTypeInfo(Ref).colour));
}

TEST_F(RenderCommand, SvgRendersToTheSamePicture) {
  const std::string svg = (dir / "course.svg").string();
  ASSERT_EQ(Run({"render", courseFile, "-o", svg, "--course", "--numbers", "--size", "400x400"}), 0)
      << err.str();
  QSvgRenderer renderer(QString::fromStdString(svg));
  ASSERT_TRUE(renderer.isValid());
  QImage image(400, 400, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  renderer.render(&painter);
  painter.end();
  EXPECT_EQ(image.pixel(2, 2) & 0xFFFFFF, Rgb(kBackgroundColour) & 0xFFFFFF);
  EXPECT_TRUE(HasColour(image, MarkerTypeInfo(Wat).colour));
}

TEST_F(RenderCommand, ClearFailures) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* says;
  };
  const std::string png = (dir / "x.png").string();
  const Case cases[] = {
      {{"render", courseFile, "-o", png, "--hole", "3"}, 1, "no hole 3"},
      {{"render", courseFile, "-o", png, "--hole", "0"}, 1, "no hole 0"},
      {{"render", courseFile, "-o", (dir / "x.bmp").string()}, 1, "png or svg"},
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
  EXPECT_FALSE(fs::exists(png));
}

TEST_F(RenderCommand, EmptyCourseIsAnError) {
  CCourse empty;
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(WriteCourseBytes(CourseFileFormat::Binary, empty, bytes));
  const std::string file = (dir / "empty.pvs").string();
  ASSERT_TRUE(WriteFileSafely(file, bytes));
  EXPECT_EQ(Run({"render", file, "-o", (dir / "e.png").string()}), 1);
  EXPECT_NE(err.str().find("no holes"), std::string::npos);
}

}  // namespace
