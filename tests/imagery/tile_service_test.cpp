/*
 * Checks URL templates, the disk cache of tiles and the imagery layer that draws them, for the
 * most part end to end against a local tile server. The end-to-end tests build a view of a block
 * of tiles, a raster of the same place and a server over it, open a layer, and ask for a picture
 * with a deadline. They then look for a coloured mark in the picture, for blank pixels or for the
 * layer's status line. The User-Agent list of the server doubles as its count of requests.
 */
#include "imagery/tile_service.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <thread>

#include "imagery/imagery_layer.h"
#include "raster_fixture.h"
#include "temp_folder.h"
#include "tile_server.h"
#include "view_fixture.h"

namespace {

using namespace std::chrono_literals;

// A port on 127.0.0.1 that nothing listens on.
int ClosedPort() {
  // The bind to port 0 makes the system pick a free port. Once the socket is closed, a connection
  // to that port is refused, unless another process takes it in the meantime.
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(s);
  return ntohs(address.sin_port);
}

// A view of the test block at the scale of its tiles, north up.
struct SBlockView {
  SMark centre;
  std::vector<SMark> marks;
  CHoleTransform transform;
  CHole hole;
  SRect rect{0, 0, 360, 300};

  // BlockCentre writes the numbers of the block's first tile to x and y. The centre is declared
  // before the marks because members are initialised in that order and the marks are placed around
  // it. The hole gets its markers before the transform is fitted to it.
  explicit SBlockView(int& x, int& y) : centre(BlockCentre(x, y)), marks(MarksAround(centre)) {
    BuildMarkedHole(hole, centre, 0, marks);
    transform.FitHole(hole, rect);
  }
  SViewMapping Mapping() const { return ImageryMappingOf(transform); }
};

// The block's view, its raster and a server of its tiles.
struct SServedBlock {
  int x = 0;
  int y = 0;
  // The order of these members matters. The view fills x and y, which must already have been set
  // to 0 by then; the raster is made from both and from the marks; the server keeps a reference to
  // the raster. Destruction runs backwards, so the server's threads have ended before the raster
  // goes.
  SBlockView view{x, y};
  DatasetPtr raster = MakeMercatorRaster(kTileZoom, x, y, kBlockTiles, kBlockTiles, view.marks);
  CTestTileServer server{*raster, kTileZoom, x, y};
};

TEST(TileService, TemplatesNameTheirTiles) {
  // A {-y} row counts from the south: at zoom 2 there are 4 rows, so row 0 becomes 4 - 1 - 0 = 3,
  // and at zoom 0 the single row stays 0. The two {s} cases differ in y alone and must name
  // different hosts.
  const struct {
    const char* urlTemplate;
    int z, x, y;
    const char* url;
  } cases[] = {
      {"https://tiles.example/{z}/{x}/{y}.png", 3, 5, 2, "https://tiles.example/3/5/2.png"},
      {"https://{s}.tiles.example/{z}/{x}/{y}.png", 4, 1, 1, "https://c.tiles.example/4/1/1.png"},
      {"https://{s}.tiles.example/{z}/{x}/{y}.png", 4, 1, 2, "https://a.tiles.example/4/1/2.png"},
      {"http://tms.example/{z}/{x}/{-y}.jpg", 2, 1, 0, "http://tms.example/2/1/3.jpg"},
      {"http://tms.example/{z}/{x}/{-y}.jpg", 0, 0, 0, "http://tms.example/0/0/0.jpg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.urlTemplate);
    std::string reason;
    auto service = CTileService::Make({.urlTemplate = c.urlTemplate}, nullptr, {}, reason);
    ASSERT_TRUE(service) << reason;
    EXPECT_EQ(service->TileUrl(c.z, c.x, c.y), c.url);
  }
}

TEST(TileService, OnlyTemplatesWithTheirPlaceholdersAreServices) {
  const struct {
    const char* text;
    bool service;
  } cases[] = {{"https://t.example/{z}/{x}/{y}.png", true},
               {"https://t.example/{z}/{x}/{-y}.png", true},
               {"https://t.example/{x}/{y}.png", false},
               {"/home/me/imagery/{z}.tif", false},
               {"course.tif", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The quick check of the text and Make must agree on each case, and Make must give a reason
    // exactly when it gives no service.
    EXPECT_EQ(IsTileUrlTemplate(c.text), c.service);
    std::string reason;
    EXPECT_EQ(CTileService::Make({.urlTemplate = c.text}, nullptr, {}, reason) != nullptr,
              c.service);
    EXPECT_EQ(reason.empty(), c.service);
  }
}

TEST(TileService, TilesComeWithOurNameAndAreKeptOnDisk) {
  TempFolder folder;
  int x = 0, y = 0;
  SBlockView view(x, y);
  DatasetPtr raster = MakeMercatorRaster(kTileZoom, x, y, kBlockTiles, kBlockTiles, view.marks);
  SImageryOptions options;
  options.diskCacheFolder = folder.path / "cache";
  // Declared outside the block because the second layer must be opened with the same location
  // after the server has gone. The first layer goes with the block too, so what it held in memory
  // cannot help the second.
  std::string urlTemplate;
  {
    CTestTileServer server(*raster, kTileZoom, x, y);
    ASSERT_TRUE(server.IsListening());
    urlTemplate = server.Template("ok");
    std::string reason;
    auto layer =
        CImageryLayer::Open({.location = urlTemplate, .maxZoom = kTileZoom}, options, reason);
    ASSERT_TRUE(layer) << reason;
    EXPECT_TRUE(layer->CompletePicture(view.Mapping(), view.rect, SoonDeadline()).complete);
    const std::vector<std::string> agents = server.UserAgents();
    // Without this the loop below would pass on an empty list and prove nothing.
    ASSERT_FALSE(agents.empty());
    // rfind with position 0 can match at the very start alone, so this tests for a prefix.
    for (const std::string& agent : agents) EXPECT_EQ(agent.rfind("Holmark/", 0), 0u) << agent;
  }
  // The server is gone; the same picture comes from the disk cache alone.
  std::string reason;
  auto again =
      CImageryLayer::Open({.location = urlTemplate, .maxZoom = kTileZoom}, options, reason);
  ASSERT_TRUE(again) << reason;
  const SImageryPicture& picture =
      again->CompletePicture(view.Mapping(), view.rect, SoonDeadline());
  EXPECT_TRUE(picture.complete) << again->Status();
  const SPoint marker =
      view.transform.ToPixel(CMarker::Unnumbered(view.marks[0].latitude, view.marks[0].longitude, 0));
  double mx = 0, my = 0;
  EXPECT_TRUE(FindMark(picture, view.marks[0], marker.x, marker.y, 8, mx, my));
  EXPECT_TRUE(again->Status().empty()) << again->Status();
}

TEST(TileService, ATmsDescriptionGdalOpensIsImageryToo) {
  TempFolder folder;
  SServedBlock block;
  const SBlockView& view = block.view;
  CTestTileServer& server = block.server;
  ASSERT_TRUE(server.IsListening());
  // GDAL's own description of a TMS service, fetched by GDAL itself.
  const auto description = folder.path / "service.xml";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the layer opens it. The window is the whole Web Mercator square, though the server has
  // just the 8 by 8 tiles of the block; listing 404 among the zero-block codes makes GDAL take the
  // others as empty instead of as errors.
  std::ofstream(description)
      << "<GDAL_WMS><Service name=\"TMS\"><ServerUrl>http://127.0.0.1:" << server.Port()
      << "/ok/${z}/${x}/${y}.png</ServerUrl></Service><DataWindow>"
         "<UpperLeftX>-20037508.342789244</UpperLeftX><UpperLeftY>20037508.342789244</UpperLeftY>"
         "<LowerRightX>20037508.342789244</LowerRightX><LowerRightY>-20037508.342789244</"
         "LowerRightY>"
         "<TileLevel>"
      << kTileZoom
      << "</TileLevel><TileCountX>1</TileCountX><TileCountY>1</TileCountY><YOrigin>top</YOrigin>"
         "</DataWindow><Projection>EPSG:3857</Projection><BlockSizeX>256</BlockSizeX>"
         "<BlockSizeY>256</BlockSizeY><BandsCount>3</BandsCount>"
         "<ZeroBlockHttpCodes>204,404</ZeroBlockHttpCodes></GDAL_WMS>\n";
  std::string reason;
  auto layer = CImageryLayer::Open({.location = description.string()}, {}, reason);
  ASSERT_TRUE(layer) << reason;
  const SImageryPicture& picture =
      layer->CompletePicture(view.Mapping(), view.rect, SoonDeadline());
  EXPECT_TRUE(picture.complete) << layer->Status();
  const SPoint marker =
      view.transform.ToPixel(CMarker::Unnumbered(view.marks[1].latitude, view.marks[1].longitude, 0));
  double mx = 0, my = 0;
  ASSERT_TRUE(FindMark(picture, view.marks[1], marker.x, marker.y, 8, mx, my));
  // FindMark measures to the centres of pixels, half a pixel beyond their index, hence the 0.5.
  EXPECT_NEAR(mx, marker.x + 0.5, 1.0);
  EXPECT_NEAR(my, marker.y + 0.5, 1.0);
  for (const std::string& agent : server.UserAgents()) {
    EXPECT_EQ(agent.rfind("Holmark/", 0), 0u) << agent;
  }
}

TEST(TileDiskCache, StaysWithinItsLimitDroppingTilesUsedLongestAgo) {
  TempFolder folder;
  // Three tiles of 1000 bytes fit in the limit of 3500; a fourth would make 4000, so one has to
  // go.
  const std::vector<std::uint8_t> tile(1000, 7);
  CTileDiskCache cache(folder.path, 3500);
  // Spaces the uses out in time, so that which tile was used longest ago is not in doubt.
  const auto pause = [] { std::this_thread::sleep_for(20ms); };
  for (int i = 0; i < 3; ++i) {
    cache.Store("service", 1, i, 0, tile);
    pause();
  }
  // Loading counts as a use. Tile 0 was stored first but is now the most recent, which leaves tile
  // 1 as the one to drop when tile 3 arrives.
  ASSERT_TRUE(cache.Load("service", 1, 0, 0));
  pause();
  cache.Store("service", 1, 3, 0, tile);
  EXPECT_LE(cache.Bytes(), 3500u);
  EXPECT_TRUE(cache.Load("service", 1, 0, 0));
  EXPECT_FALSE(cache.Load("service", 1, 1, 0));
  EXPECT_TRUE(cache.Load("service", 1, 2, 0));
  EXPECT_TRUE(cache.Load("service", 1, 3, 0));
  // Another service's tiles live apart.
  EXPECT_FALSE(cache.Load("other", 1, 3, 0));
  // A second cache over the same folder counts what is there.
  CTileDiskCache reopened(folder.path, 3500);
  EXPECT_EQ(reopened.Bytes(), 3000u);
}

TEST(TileService, ABrokenServerGivesOneStatusLineAndTheViewGoesOn) {
  SServedBlock block;
  const SBlockView& view = block.view;
  CTestTileServer& server = block.server;
  ASSERT_TRUE(server.IsListening());
  // Ten times the total timeout of 300 ms set below, so no slow answer can come in time.
  server.SetSlowDelay(3s);
  const std::string refused =
      "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/ok/{z}/{x}/{y}.png";
  const struct {
    const char* name;
    std::string urlTemplate;
    const char* says;
  } cases[] = {{"errors", server.Template("fail"), "500"},
               {"garbage", server.Template("garbage"), "not an image"},
               {"too slow", server.Template("slow"), "in time"},
               {"no server", refused, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own cache folder and layer, so nothing kept from one can change the next.
    TempFolder folder;
    SImageryOptions options;
    options.diskCacheFolder = folder.path;
    options.http.totalTimeout = 300ms;
    // Declared before the layer, so it outlives the callback that refers to it, and atomic so that
    // the callback may run on another thread.
    std::atomic<int> changes{0};
    std::string reason;
    auto layer = CImageryLayer::Open(
        {.location = c.urlTemplate, .name = "Aerial", .maxZoom = kTileZoom}, options, reason);
    ASSERT_TRUE(layer) << reason;
    layer->SetOnChange([&] { ++changes; });
    // The first paint gets what is there (nothing) and goes on.
    EXPECT_FALSE(layer->Picture(view.Mapping(), view.rect).complete);
    const SImageryPicture& picture =
        layer->CompletePicture(view.Mapping(), view.rect, SoonDeadline());
    EXPECT_FALSE(picture.complete);
    const std::string status = layer->Status();
    EXPECT_EQ(status.rfind("Aerial: ", 0), 0u) << status;
    EXPECT_NE(status.find(c.says), std::string::npos) << status;
    EXPECT_EQ(status.find('\n'), std::string::npos) << status;
    // However many tiles failed, the view was asked to repaint once per picture.
    EXPECT_LE(changes.load(), 2);
    // Painting again does not ask the server again while the failures are fresh.
    const std::size_t asked = server.UserAgents().size();
    layer->Picture(view.Mapping(), view.rect);
    // The same size moved by one pixel, so a picture kept for the first rectangle does not match
    // this one.
    layer->Picture(view.Mapping(), {1, 0, 361, 300});
    // Gives a stray request time to reach the server before the count is compared.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(server.UserAgents().size(), asked);
  }
}

TEST(TileService, TilesTheServiceDoesNotHaveAreEmptyNotFailures) {
  SServedBlock block;
  const SBlockView& view = block.view;
  CTestTileServer& server = block.server;
  ASSERT_TRUE(server.IsListening());
  std::string reason;
  SImageryOptions options;
  auto layer = CImageryLayer::Open({.location = server.Template("ok"), .maxZoom = kTileZoom},
                                   options, reason);
  ASSERT_TRUE(layer) << reason;
  // Far to the east of the block, where the server answers 404.
  SViewMapping away = view.Mapping();
  // A smaller offset moves the ground to the left, so the rectangle shows what lies further east.
  // The block is 8 * 256 = 2048 raster pixels wide, and a shift of 5000 leaves it behind.
  away.offsetX -= 5000;
  const SImageryPicture& picture = layer->CompletePicture(away, view.rect, SoonDeadline());
  EXPECT_TRUE(picture.complete);
  // A pixel of 0 has no alpha, so nothing at all was drawn, yet the picture counts as complete
  // because the absence of a tile is an answer too.
  EXPECT_TRUE(std::all_of(picture.image.pixels.begin(), picture.image.pixels.end(),
                          [](std::uint32_t p) { return p == 0; }));
  EXPECT_TRUE(layer->Status().empty()) << layer->Status();
}

}  // namespace
