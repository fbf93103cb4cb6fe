// Writes the sample course's imagery: an invented aerial picture of Heathmoor Links' first three
// holes, drawn from the sample course itself, so that the greens, bunkers, fairways, tees,
// water and trees of those holes show where their markers are. The picture is a GeoTIFF in
// UTM zone 25 north (the course lies at 31 degrees west), so that the editor reprojects it.
//
// Usage: generate_sample_imagery EXAMPLES_FOLDER
//   reads EXAMPLES_FOLDER/heathmoor.pvs, writes EXAMPLES_FOLDER/heathmoor-imagery.tif
#include <gdal_alg.h>
#include <gdal_priv.h>
#include <ogr_geometry.h>
#include <ogr_spatialref.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "formats/course_file.h"
#include "imagery/view_mapping.h"
#include "model/course.h"

namespace {

constexpr int kHoles = 3;
constexpr double kPixel = 0.65;  // metres
constexpr double kMargin = 150;  // metres of rough around the holes, so that a hole fills a window
constexpr const char* kUtm = "EPSG:32625";

// What a pixel shows, in the order they are drawn: later ones cover earlier ones.
enum class Ground : std::uint8_t { Rough, Fairway, TeeBox, Green, Bunker, Water, Woods };

struct SPlane {
  double east = 0;
  double north = 0;
};

// The course's positions in the picture's system.
class CUtm {
 public:
  CUtm() {
    wgs84.SetWellKnownGeogCS("WGS84");
    utm.SetFromUserInput(kUtm);
    wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    utm.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    to.reset(OGRCreateCoordinateTransformation(&wgs84, &utm));
  }
  SPlane Of(const CMarker& m) const {
    double x = DegreesOf(m.longitude), y = DegreesOf(m.latitude);
    to->Transform(1, &x, &y);
    return {x, y};
  }
  const OGRSpatialReference& System() const { return utm; }

 private:
  OGRSpatialReference wgs84, utm;
  std::unique_ptr<OGRCoordinateTransformation> to;
};

// A shape to burn into the ground and hole bands.
struct SShape {
  std::unique_ptr<OGRPolygon> polygon;
  Ground ground;
  int hole;
};

std::unique_ptr<OGRPolygon> PolygonOf(const std::vector<SPlane>& corners) {
  auto ring = std::make_unique<OGRLinearRing>();
  for (const SPlane& p : corners) ring->addPoint(p.east, p.north);
  ring->closeRings();
  auto polygon = std::make_unique<OGRPolygon>();
  polygon->addRingDirectly(ring.release());
  return polygon;
}

std::vector<SPlane> Circle(SPlane centre, double radius) {
  std::vector<SPlane> corners;
  for (int i = 0; i < 16; ++i) {
    const double t = 2 * 3.141592653589793 * i / 16;
    corners.push_back({centre.east + radius * std::cos(t), centre.north + radius * std::sin(t)});
  }
  return corners;
}

// A burn of the given width along a line: a quadrangle per stretch and a disc at each bend.
void AddBand(const std::vector<SPlane>& line, double width, int hole, std::vector<SShape>& shapes) {
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const SPlane a = line[i], b = line[i + 1];
    const double length = std::hypot(b.east - a.east, b.north - a.north);
    if (length <= 0) continue;
    const double nx = -(b.north - a.north) / length * width / 2;
    const double ny = (b.east - a.east) / length * width / 2;
    shapes.push_back({PolygonOf({{a.east + nx, a.north + ny},
                                 {b.east + nx, b.north + ny},
                                 {b.east - nx, b.north - ny},
                                 {a.east - nx, a.north - ny}}),
                      Ground::Water, hole});
  }
  for (const SPlane& p : line) {
    shapes.push_back({PolygonOf(Circle(p, width / 2)), Ground::Water, hole});
  }
}

Ground GroundOf(MarkerType type) {
  switch (type) {
    case MarkerType::Fway:
      return Ground::Fairway;
    case MarkerType::Tee:
      return Ground::TeeBox;
    case MarkerType::Grn:
      return Ground::Green;
    case MarkerType::Sand:
      return Ground::Bunker;
    case MarkerType::Wat:
      return Ground::Water;
    default:
      return Ground::Rough;
  }
}

void CollectShapes(const CCourse& course, const CUtm& utm, std::vector<SShape>& shapes) {
  for (int h = 0; h < kHoles; ++h) {
    const CHole& hole = *course.holes[static_cast<std::size_t>(h)];
    for (const MarkerType type : {MarkerType::Fway, MarkerType::Tee, MarkerType::Grn,
                                  MarkerType::Sand, MarkerType::Wat, MarkerType::Tree}) {
      for (const auto& set : hole.typeLists[type].sets) {
        std::vector<SPlane> points;
        for (const CMarker& m : set->markers) points.push_back(utm.Of(m));
        if (type == MarkerType::Tree) {
          // A crown of a few metres at each tree, some larger than others.
          for (std::size_t i = 0; i < points.size(); ++i) {
            shapes.push_back(
                {PolygonOf(Circle(points[i], 3.5 + static_cast<double>(i % 3))), Ground::Woods, h});
          }
        } else if (set->displayMode == DisplayMode::FloodFilled && points.size() >= 3) {
          shapes.push_back({PolygonOf(points), GroundOf(type), h});
        } else if (type == MarkerType::Wat && set->displayMode == DisplayMode::Joined) {
          AddBand(points, 5, h, shapes);
        }
      }
    }
  }
  std::stable_sort(shapes.begin(), shapes.end(),
                   [](const SShape& a, const SShape& b) { return a.ground < b.ground; });
}

// A small fixed noise, so that the picture is the same at every run.
double Noise(int x, int y) {
  std::uint32_t n =
      static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
  n = (n ^ (n >> 13)) * 1274126177u;
  return static_cast<double>((n ^ (n >> 16)) & 0xffff) / 65535.0 - 0.5;
}

struct SColour {
  double red, green, blue;
};

SColour ColourOf(Ground ground, double across, int x, int y) {
  const double grain = Noise(x, y);
  // Mown grass in stripes along the line of play, ten metres wide on fairways.
  const auto stripes = [&](double width) {
    return std::fmod(std::floor(across / width), 2.0) == 0 ? 7.0 : -7.0;
  };
  switch (ground) {
    case Ground::Fairway: {
      const double s = stripes(10);
      return {118 + s + 6 * grain, 168 + s + 8 * grain, 76 + s / 2 + 5 * grain};
    }
    case Ground::TeeBox:
      return {132 + stripes(3) + 4 * grain, 188 + stripes(3) + 5 * grain, 88 + 4 * grain};
    case Ground::Green: {
      const double s = stripes(4) / 2;
      return {142 + s + 3 * grain, 202 + s + 4 * grain, 98 + 3 * grain};
    }
    case Ground::Bunker:
      return {228 + 10 * grain, 214 + 10 * grain, 168 + 12 * grain};
    case Ground::Water:
      return {58 + 4 * grain, 104 + 5 * grain, 146 + 6 * grain};
    case Ground::Woods:
      return {44 + 20 * grain, 76 + 24 * grain, 40 + 16 * grain};
    case Ground::Rough:
      break;
  }
  // Rough with clumps: a slow swell of colour over the grain.
  const double swell = std::sin(x * 0.021 + std::cos(y * 0.017)) + std::cos(y * 0.013 - x * 0.008);
  return {100 + 6 * swell + 18 * grain, 128 + 7 * swell + 20 * grain, 70 + 4 * swell + 12 * grain};
}

std::uint8_t Byte(double v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s EXAMPLES_FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const std::filesystem::path input = folder / "heathmoor.pvs";
  const std::filesystem::path output = folder / "heathmoor-imagery.tif";
  std::vector<std::uint8_t> bytes;
  CCourse course;
  std::string reason;
  if (!ReadCourseFileBytes(input, CourseFileFormat::Binary, bytes, &reason) ||
      !ReadCourseBytes(CourseFileFormat::Binary, bytes, course, "heathmoor", &reason) ||
      course.GetHoleCount() < kHoles) {
    std::fprintf(stderr, "cannot read %s: %s\n", input.c_str(), reason.c_str());
    return 1;
  }
  GDALAllRegister();
  const CUtm utm;
  std::vector<SShape> shapes;
  CollectShapes(course, utm, shapes);

  // The picture covers the holes' markers with a margin of rough.
  double west = 1e300, east = -1e300, south = 1e300, north = -1e300;
  std::vector<SPlane> references;
  for (int h = 0; h < kHoles; ++h) {
    const CHole& hole = *course.holes[static_cast<std::size_t>(h)];
    references.push_back(utm.Of(hole.GetReferenceMarker()));
    for (const auto& list : hole.typeLists) {
      for (const auto& set : list.sets) {
        for (const CMarker& m : set->markers) {
          const SPlane p = utm.Of(m);
          west = std::min(west, p.east);
          east = std::max(east, p.east);
          south = std::min(south, p.north);
          north = std::max(north, p.north);
        }
      }
    }
  }
  west = std::floor((west - kMargin) / kPixel) * kPixel;
  north = std::ceil((north + kMargin) / kPixel) * kPixel;
  const int width = static_cast<int>(std::ceil((east + kMargin - west) / kPixel));
  const int height = static_cast<int>(std::ceil((north - south + kMargin) / kPixel));
  double geo[6] = {west, kPixel, 0, north, 0, -kPixel};

  // What each pixel shows and to which hole it belongs, burnt shape by shape.
  GDALDriver* mem = GetGDALDriverManager()->GetDriverByName("MEM");
  std::unique_ptr<GDALDataset> plan(mem->Create("", width, height, 2, GDT_Byte, nullptr));
  plan->SetGeoTransform(geo);
  plan->SetSpatialRef(&utm.System());
  int bands[2] = {1, 2};
  for (const SShape& shape : shapes) {
    OGRGeometryH geometry = OGRGeometry::ToHandle(shape.polygon.get());
    double burn[2] = {static_cast<double>(shape.ground), static_cast<double>(shape.hole)};
    if (GDALRasterizeGeometries(GDALDataset::ToHandle(plan.get()), 2, bands, 1, &geometry, nullptr,
                                nullptr, burn, nullptr, nullptr, nullptr) != CE_None) {
      std::fprintf(stderr, "cannot draw the holes\n");
      return 1;
    }
  }
  std::vector<std::uint8_t> ground(static_cast<std::size_t>(width) * height);
  std::vector<std::uint8_t> holes(ground.size());
  if (plan->GetRasterBand(1)->RasterIO(GF_Read, 0, 0, width, height, ground.data(), width, height,
                                       GDT_Byte, 0, 0, nullptr) != CE_None ||
      plan->GetRasterBand(2)->RasterIO(GF_Read, 0, 0, width, height, holes.data(), width, height,
                                       GDT_Byte, 0, 0, nullptr) != CE_None) {
    return 1;
  }

  std::unique_ptr<GDALDataset> picture(mem->Create("", width, height, 3, GDT_Byte, nullptr));
  picture->SetGeoTransform(geo);
  picture->SetSpatialRef(&utm.System());
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * width + x;
      // Across the line of play of the pixel's hole, for the mowing stripes.
      const int h = std::min<int>(holes[at], kHoles - 1);
      const CHole& hole = *course.holes[static_cast<std::size_t>(h)];
      const double bearing = hole.GetReferenceMarker().BearingTo(hole.GetTargetMarker());
      const double e = west + (x + 0.5) * kPixel - references[static_cast<std::size_t>(h)].east;
      const double n = north - (y + 0.5) * kPixel - references[static_cast<std::size_t>(h)].north;
      const double across = e * std::cos(bearing) - n * std::sin(bearing);
      const SColour c = ColourOf(static_cast<Ground>(ground[at]), across, x, y);
      rgb[at * 3] = Byte(c.red);
      rgb[at * 3 + 1] = Byte(c.green);
      rgb[at * 3 + 2] = Byte(c.blue);
    }
  }
  if (picture->RasterIO(GF_Write, 0, 0, width, height, rgb.data(), width, height, GDT_Byte, 3,
                        nullptr, 3, static_cast<GSpacing>(width) * 3, 1, nullptr) != CE_None) {
    return 1;
  }

  // Tiled and compressed, with overviews, as imagery for the editor should be.
  const char* options[] = {"TILED=YES", "COMPRESS=JPEG", "PHOTOMETRIC=YCBCR", "JPEG_QUALITY=72",
                           nullptr};
  GDALDriver* gtiff = GetGDALDriverManager()->GetDriverByName("GTiff");
  std::filesystem::remove(output);
  std::unique_ptr<GDALDataset> written(gtiff->CreateCopy(
      output.c_str(), picture.get(), false, const_cast<char**>(options), nullptr, nullptr));
  if (!written) {
    std::fprintf(stderr, "cannot write %s\n", output.c_str());
    return 1;
  }
  CPLSetConfigOption("COMPRESS_OVERVIEW", "JPEG");
  CPLSetConfigOption("PHOTOMETRIC_OVERVIEW", "YCBCR");
  CPLSetConfigOption("JPEG_QUALITY_OVERVIEW", "72");
  const int factors[] = {2, 4, 8};
  if (written->BuildOverviews("AVERAGE", 3, factors, 0, nullptr, nullptr, nullptr, nullptr) !=
      CE_None) {
    std::fprintf(stderr, "cannot add overviews to %s\n", output.c_str());
    return 1;
  }
  written.reset();
  std::printf("%s: %d x %d pixels of %.2f m\n", output.c_str(), width, height, kPixel);
  return 0;
}
