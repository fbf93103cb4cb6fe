// Imagery in the editor's own course view: the view's logic paints the layers of the stack
// under its markers, and a marker placed at a position marked in the imagery is drawn on the
// mark, within a pixel, in the hole plan at several bearings, zoomed in, and in the whole
// course, for rasters in two systems and for a tile server.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "app/command_table.h"
#include "app/holmark_app.h"
#include "document/holmark_doc.h"
#include "fake_document_host.h"
#include "fake_file_dialogs.h"
#include "fake_message_box.h"
#include "fake_picture_clipboard.h"
#include "fake_readout_sink.h"
#include "fake_recent_file_list.h"
#include "fake_set_height_window.h"
#include "layers_fixture.h"
#include "memory_clipboard.h"
#include "memory_settings_backend.h"
#include "model/course.h"
#include "platform/view_window.h"
#include "recording_surface.h"
#include "tile_server.h"
#include "view/course_view_logic.h"
#include "view/draw_layout.h"
#include "view_fixture.h"

namespace {

// Where a source of the test imagery comes from: made in the folder, the marks it shows filled.
struct SSourceCase {
  const char* name;
  std::function<SLayerSettings(const std::filesystem::path&, const SMark&, std::vector<SMark>&)>
      make;
};

SLayerSettings WriteGround(const std::filesystem::path& path, const SRasterGround& ground,
                           std::vector<SMark>& marks) {
  DatasetPtr raster = MakeMarkedRaster(ground, marks);
  EXPECT_TRUE(WriteRaster(*raster, path, "GTiff", {"TILED=YES"}, 3));
  return {.source = {.location = path.string()}};
}

// A view of the course: a bearing of hole 1, zoom steps, or the whole course.
struct SViewCase {
  const char* name;
  double bearing;
  int zoomSteps;
  bool wholeCourse;
};

const SViewCase kViews[] = {
    {"plan, target north", 0, 0, false},
    {"plan, bearing 37", 37, 0, false},
    {"plan, bearing 123", 123, 0, false},
    {"plan, bearing 200", 200, 0, false},
    {"plan, bearing 20, zoomed in", 20, 2, false},
    {"plan, bearing 301", 301, 0, false},
    {"whole course", 45, 0, true},
};

constexpr SRect kClient{0, 0, 480, 400};

class CQuietViewWindow : public CViewWindow {
 public:
  void Redraw() override {}
  void ShowScrollBars(bool, std::int32_t, std::int32_t) override {}
  SRect ClientRect() const override { return kClient; }
};

// The imagery of one paint as the surface recorded it, for finding marks in it.
SImageryPicture RecordedPicture(const SDrawCall& call) {
  SImageryPicture picture;
  picture.rect = call.rect;
  picture.image.width = call.imageWidth;
  picture.image.height = call.imageHeight;
  picture.image.pixels = call.imagePixels;
  picture.complete = true;
  return picture;
}

// The pixel of each tree marker the paint drew: the middle of its square in the plan, its one
// pixel in the whole course.
std::vector<SPoint> TreeMarkers(const CRecordingSurface& surface, bool wholeCourse) {
  const SRgb tree = MarkerTypeInfo(MarkerType::Tree).colour;
  std::vector<SPoint> points;
  for (const SDrawCall& call : surface.calls) {
    if (!wholeCourse && call.op == DrawOp::Rectangle && call.brush == tree) {
      points.push_back(
          {(call.rect.left + call.rect.right - 1) / 2, (call.rect.top + call.rect.bottom - 1) / 2});
    } else if (wholeCourse && call.op == DrawOp::LineTo && call.pen == tree &&
               call.points[1].x == call.points[0].x + 1 && call.points[1].y == call.points[0].y) {
      points.push_back(call.points[0]);
    }
  }
  return points;
}

class ImageryViewPaint : public ::testing::Test, public LayersFixture {
 protected:
  // Paints until the layer's picture of the view has come in whole, then once more, so that the
  // recording left on the surface holds the whole picture.
  void PaintWhole(CCourseViewLogic& logic, CRecordingSurface& surface) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    bool complete = false;
    while (true) {
      surface.Clear();
      ASSERT_TRUE(logic.Paint(surface, kClient));
      if (complete) return;
      CImageryLayer& layer = *stack.Layers().front().layer;
      // The same mapping and rectangle as the paint: the picture the paint drew, or a newer one.
      complete = layer.Picture(ImageryMappingOf(logic.Transform()), kClient).complete;
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << layer.Status();
      if (!complete) work.WaitAndRunPosted(std::chrono::milliseconds(200));
    }
  }

  void ExpectMarksUnderTheirMarkers(const SSourceCase& source) {
    int firstX = 0, firstY = 0;
    const SMark centre = BlockCentre(firstX, firstY);
    std::vector<SMark> marks = MarksAround(centre);
    stack.Replace({});
    stack.Add(source.make(folder.path, centre, marks), LayerOrigin::User);
    ASSERT_TRUE(SettleOpening());
    ASSERT_EQ(stack.Shown().size(), 1u) << stack.StatusLine();

    for (const SViewCase& view : kViews) {
      SCOPED_TRACE(view.name);
      FakeDocumentHost host;
      FakeMessageBox messages;
      FakeFileDialogs dialogs;
      FakeRecentFileList recent;
      MemorySettingsBackend settings;
      CHolmarkDoc document(DocumentServices{host, messages, dialogs, recent, settings});
      CCourse& course = document.GetCourse();
      course.holes.resize(2);
      BuildMarkedHole(*course.holes[0], centre, view.bearing, marks);
      // A second hole to the south-west makes the whole course a view of its own, not turned.
      SMark away = centre;
      away.latitude -= 250 / 6.37e6;
      away.longitude -= 150 / 6.37e6;
      BuildMarkedHole(*course.holes[1], away, 0, {});
      if (view.wholeCourse) document.SetWholeCourse(true);
      CHolmarkApp app(settings);
      FakeReadoutSink readouts;
      CQuietViewWindow window;
      MemoryClipboard clipboard;
      FakeSetHeightWindow heightDialog;
      FakePictureClipboard pictures;
      CCourseViewLogic logic(
          document, SCourseViewServices{app, readouts, window, clipboard, heightDialog, pictures});
      logic.SetUnderlay(&stack);
      for (int i = 0; i < view.zoomSteps; ++i) logic.OnCommand(ID_ZOOM_IN);

      CRecordingSurface surface;
      PaintWhole(logic, surface);
      const auto images = surface.Calls(DrawOp::DrawImage);
      ASSERT_EQ(images.size(), 1u);
      const SImageryPicture picture = RecordedPicture(images[0]);
      const std::vector<SPoint> markers = TreeMarkers(surface, view.wholeCourse);
      int seen = 0;
      for (const SMark& mark : marks) {
        const SPoint expected =
            logic.Transform().ToPixel(CMarker::Unnumbered(mark.latitude, mark.longitude, 0));
        if (!kClient.Contains(expected)) continue;
        // The marker as the paint drew it.
        const auto drawn = std::find(markers.begin(), markers.end(), expected);
        ASSERT_NE(drawn, markers.end()) << "no tree marker at " << expected.x << "," << expected.y;
        double x = 0, y = 0;
        ASSERT_TRUE(FindMark(picture, mark, drawn->x, drawn->y, 10, x, y))
            << "mark " << int(mark.red) << "," << int(mark.green) << "," << int(mark.blue);
        EXPECT_NEAR(x, drawn->x + 0.5, 1.0);
        EXPECT_NEAR(y, drawn->y + 0.5, 1.0);
        ++seen;
      }
      EXPECT_GT(seen, 0);
    }
  }
};

TEST_F(ImageryViewPaint, MarksOfRastersInTwoSystemsLieUnderTheirMarkers) {
  const SSourceCase sources[] = {
      {"WGS 84 GeoTIFF",
       [](const std::filesystem::path& folder, const SMark& c, std::vector<SMark>& marks) {
         return WriteGround(folder / "wgs84.tif",
                            {"EPSG:4326", c.latitude, c.longitude, 4e-6, 1400, 1400}, marks);
       }},
      {"UTM GeoTIFF",
       [](const std::filesystem::path& folder, const SMark& c, std::vector<SMark>& marks) {
         return WriteGround(folder / "utm.tif",
                            {"EPSG:32631", c.latitude, c.longitude, 0.25, 2048, 2048}, marks);
       }},
  };
  for (const SSourceCase& source : sources) {
    SCOPED_TRACE(source.name);
    ExpectMarksUnderTheirMarkers(source);
  }
}

TEST_F(ImageryViewPaint, MarksOfATileServerLieUnderTheirMarkers) {
  int firstX = 0, firstY = 0;
  BlockCentre(firstX, firstY);
  std::vector<SMark> marks = MarksAround(BlockCentre(firstX, firstY));
  DatasetPtr raster =
      MakeMercatorRaster(kTileZoom, firstX, firstY, kBlockTiles, kBlockTiles, marks);
  CTestTileServer server(*raster, kTileZoom, firstX, firstY);
  ASSERT_TRUE(server.IsListening());
  ExpectMarksUnderTheirMarkers(
      {"tile server", [&](const std::filesystem::path&, const SMark&, std::vector<SMark>& shown) {
         shown = marks;
         return SLayerSettings{.source = {.location = server.Template("ok"), .maxZoom = kTileZoom}};
       }});
}

}  // namespace
