#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "imagery/imagery_layer.h"
#include "imagery/view_mapping.h"
#include "model/hole.h"
#include "raster_fixture.h"
#include "view/hole_transform.h"
#include "view/imagery_underlay.h"

// The middle of an aligned block of eight by eight tiles of zoom 18 near the test position, so
// that tile servers and rasters in any system can be centred on one place.
SMark BlockCentre(int& firstX, int& firstY);
inline constexpr int kTileZoom = 18;
inline constexpr int kBlockTiles = 8;

// Marks spread around a centre, in four colours, a few dozen metres apart.
std::vector<SMark> MarksAround(const SMark& centre);

// A hole around the centre with its target at the bearing (degrees), holding a tree marker
// at each mark.
void BuildMarkedHole(CHole& hole, const SMark& centre, double bearingDegrees,
                     const std::vector<SMark>& marks);

// Where the picture shows the mark: the centre of its colour, weighted by how much of the
// colour each pixel holds, in view pixels, looked for within `radius` pixels of a point.
// False when the colour is not there.
bool FindMark(const SImageryPicture& picture, const SMark& mark, double nearX, double nearY,
              int radius, double& x, double& y);

// A deadline for pictures that must come in whole.
inline std::chrono::steady_clock::time_point SoonDeadline() {
  return std::chrono::steady_clock::now() + std::chrono::seconds(30);
}
