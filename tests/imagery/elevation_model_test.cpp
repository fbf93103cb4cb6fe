/*
 * Checks that an elevation model gives the right height in metres for a position, gives none where
 * it has no data, and refuses files it cannot use. Each test writes its rasters into a temporary
 * folder, opens them through CElevationModel::Open and asks for heights at positions computed from
 * the same file. Since the cells hold a plane, the expected height follows from the cell
 * coordinates alone.
 */
#include "imagery/elevation_model.h"

#include <gdal_priv.h>
#include <gtest/gtest.h>

#include <fstream>

#include "dem_fixture.h"
#include "temp_folder.h"

namespace {

// Points between cell centres, in cells from the top-left corner.
const struct {
  // The points keep at least half a cell from the edges of the smallest model, 500 cells a side,
  // so each has cell centres on all sides. The tightest is 0.6, just past the first centre at 0.5.
  double column;
  double row;
} kPoints[] = {{10.5, 20.5}, {100.3, 3.25}, {299.9, 300.1}, {412.75, 77.5}, {0.6, 0.9}};

TEST(ElevationModel, SamplesAPlaneExactlyInAnySystemAndUnit) {
  const struct {
    const char* name;
    SDemSpec spec;
    double metresPerUnit;
  } cases[] = {
      {"UTM metres, unit unsaid", {"EPSG:32631", 2, 600, "", "GTiff"}, 1},
      {"UTM metres, said", {"EPSG:32631", 2, 600, "metre", "GTiff"}, 1},
      {"WGS 84 in feet", {"EPSG:4326", 2e-5, 600, "ft", "GTiff"}, 0.3048},
      {"British grid in US survey feet",
       {"EPSG:27700", 3, 500, "US survey foot", "GTiff"},
       1200.0 / 3937.0},
      {"SRTM .hgt", {"EPSG:4326", 0, 0, "", "SRTMHGT"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    // The SRTM case may give zeros for cell size and size, because the fixture uses its own 1201
    // cells there.
    const auto path = WritePlaneDem(folder.path, c.spec);
    ASSERT_FALSE(path.empty());
    std::string reason;
    auto dem = CElevationModel::Open(path.string(), reason);
    ASSERT_TRUE(dem) << reason;
    EXPECT_DOUBLE_EQ(dem->MetresPerUnit(), c.metresPerUnit);
    std::vector<SGeoPosition> positions;
    for (const auto& p : kPoints) positions.push_back(PositionInDem(path, p.column, p.row));
    const std::vector<std::optional<double>> heights = dem->HeightsAt(positions);
    ASSERT_EQ(heights.size(), positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
      SCOPED_TRACE(kPoints[i].column);
      ASSERT_TRUE(heights[i]);
      // Column 10.5, row 20.5 stands for 2500 + 10 - 40 = 2470 units, which is 752.856 m when the
      // unit is the foot.
      const double expected = PlaneAt(kPoints[i].column, kPoints[i].row) * c.metresPerUnit;
      EXPECT_NEAR(*heights[i], expected, 1e-6);
      // The single lookup must give the very same number as the batch, so this compares without a
      // tolerance.
      EXPECT_EQ(dem->HeightAt(positions[i]), heights[i]);
    }
  }
}

TEST(ElevationModel, NoHeightOutsideTheModelOrNextToANoDataCell) {
  TempFolder folder;
  const auto path = WritePlaneDem(folder.path, {});
  {
    GDALDataset* dem = GDALDataset::FromHandle(GDALOpen(path.c_str(), GA_Update));
    GDALRasterBand* band = dem->GetRasterBand(1);
    band->SetNoDataValue(-9999);
    double hole = -9999;
    // Cell 50, 60 has its centre at 50.5, 60.5, the first case below.
    ASSERT_EQ(band->RasterIO(GF_Write, 50, 60, 1, 1, &hole, 1, 1, GDT_Float64, 0, 0, nullptr),
              CE_None);
    // Closing writes the change to disk before the model opens the file.
    GDALClose(GDALDataset::ToHandle(dem));
  }
  std::string reason;
  auto dem = CElevationModel::Open(path.string(), reason);
  ASSERT_TRUE(dem) << reason;
  const struct {
    const char* name;
    double column;
    double row;
    // Column 51.2 lies between the centres 50.5 and 51.5, so the hole is one of its neighbours;
    // 51.75 is past 51.5 and draws on columns 51 and 52. Points in the outer half cell still have
    // a height, though no centre lies beyond them.
    bool known;
  } cases[] = {{"on the no-data cell", 50.5, 60.5, false},
               {"between it and a neighbour", 51.2, 60.9, false},
               {"past the next cell's centre", 51.75, 60.75, true},
               {"two cells away", 52.5, 62.5, true},
               {"in the edge's half cell", 0.2, 599.8, true},
               {"beyond the west edge", -3, 300, false},
               {"beyond the south edge", 300, 604, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(dem->HeightAt(PositionInDem(path, c.column, c.row)).has_value(), c.known);
  }
  // Far from the model, where its system has no coordinates for the place.
  EXPECT_FALSE(dem->HeightAt({-1.2, -2.9}));
}

TEST(ElevationModel, RefusesRastersItCannotPlaceOrWhoseUnitItDoesNotKnow) {
  TempFolder folder;
  const auto furlongs = WritePlaneDem(folder.path, {.unit = "furlong"});
  const auto plain = folder.path / "plain.tif";
  {
    GDALDriver* gtiff = GetGDALDriverManager()->GetDriverByName("GTiff");
    GDALClose(GDALDataset::ToHandle(gtiff->Create(plain.c_str(), 8, 8, 1, GDT_Float32, nullptr)));
  }
  std::ofstream(folder.path / "text.tif") << "heights?";
  const struct {
    const char* name;
    std::filesystem::path path;
    // Text the reason must contain, so that a refusal on other grounds fails the case.
    const char* says;
  } cases[] = {{"unknown unit", furlongs, "furlong"},
               {"no georeferencing", plain, "georeferencing"},
               {"not a raster", folder.path / "text.tif", "not a raster"},
               {"missing", folder.path / "none.tif", "no such file"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string reason;
    EXPECT_FALSE(CElevationModel::Open(c.path.string(), reason));
    EXPECT_NE(reason.find(c.says), std::string::npos) << reason;
  }
}

}  // namespace
