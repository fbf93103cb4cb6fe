#include "paint/course_render.h"

#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "formats/course_file.h"
#include "formats/file_io.h"
#include "model/course.h"
#include "view/zoom_state.h"

namespace {

class CourseRender : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(ReadFileBytes(HOLMARK_SOURCE_DIR "/examples/heathmoor.pvs", bytes));
    ASSERT_TRUE(ReadCourseBytes(CourseFileFormat::Binary, bytes, course, "heathmoor"));
    ASSERT_GT(course.GetHoleCount(), 2);
  }

  SPictureRequest Picture(int width, int height, const CZoomState& zoom) {
    SPictureRequest picture;
    picture.course = &course;
    picture.client = {0, 0, width, height};
    picture.zoom = &zoom;
    picture.fillBackground = true;
    return picture;
  }

  // The file, drawn in bands or whole, holds every pixel of the picture drawn whole.
  void ExpectPngInBandsIsTheDrawing(const SPictureRequest& picture, const std::string& what) {
    const QImage drawn = RenderImage(picture);
    ASSERT_FALSE(drawn.isNull()) << what;
    for (const int bands : {1, 2}) {
      QImage read;
      ASSERT_TRUE(read.loadFromData(RenderPngInBands(picture, bands), "PNG"))
          << what << " in " << bands << " bands";
      EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), drawn)
          << what << " in " << bands << " bands";
    }
  }

  CCourse course;
};

// The bands are drawn side by side and each draws only what reaches it: the file must still
// hold every pixel of the picture drawn whole, at the seams between the bands above all, where
// lines and smooth edges cross from one band into the other.
TEST_F(CourseRender, PngInBandsHoldsThePictureDrawnWhole) {
  CZoomState zoomedIn;
  zoomedIn.zoom = CZoomState::kZoomTable[6];
  zoomedIn.step = 6;
  zoomedIn.scrollX = 0.3;
  zoomedIn.scrollY = 0.6;
  const CZoomState whole;
  struct SCase {
    std::string what;
    std::int32_t hole;
    SPictureRequest picture;
  };
  std::vector<SCase> cases;
  // Every hole of the sample course at the command line's size.
  for (std::int32_t hole = 0; hole < course.GetHoleCount(); ++hole) {
    cases.push_back({"hole " + std::to_string(hole + 1), hole, Picture(800, 1280, whole)});
  }
  {
    SCase c{"an odd size, metric, with scale, reference and target", 2, Picture(333, 501, whole)};
    c.picture.options = {true, true, false};
    cases.push_back(c);
  }
  cases.push_back(
      {"zoomed in, lines running far out of the picture", 4, Picture(640, 977, zoomedIn)});
  cases.push_back({"two rows", 1, Picture(517, 2, whole)});
  {
    SCase c{"the whole course with hole numbers", 0, Picture(800, 1280, whole)};
    c.picture.wholeCourse = true;
    c.picture.options = {false, false, true};
    c.picture.preferences.imperialUnits = true;
    cases.push_back(c);
  }
  for (const SCase& c : cases) {
    course.currentHole = c.hole;
    ExpectPngInBandsIsTheDrawing(c.picture, c.what);
  }
}

// Little but the view's background: long runs of zeros across the seam.
TEST_F(CourseRender, PngInBandsOfAHoleWithNothingOnIt) {
  course.holes[0]->Clear();
  course.currentHole = 0;
  const CZoomState zoom;
  ExpectPngInBandsIsTheDrawing(Picture(800, 1280, zoom), "an empty hole");
}

TEST_F(CourseRender, NothingToDrawGivesNoPng) {
  const CZoomState zoom;
  SPictureRequest picture = Picture(800, 1280, zoom);
  CCourse empty;
  picture.course = &empty;
  EXPECT_TRUE(RenderPngInBands(picture, 2).isEmpty());
  picture.course = nullptr;
  EXPECT_TRUE(RenderPngInBands(picture, 2).isEmpty());
  EXPECT_TRUE(RenderPng(picture).isEmpty());
}

}  // namespace
