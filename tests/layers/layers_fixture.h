#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "fake_background_work.h"
#include "layers/imagery_layer_stack.h"
#include "raster_fixture.h"
#include "temp_folder.h"

// Imagery files made in a folder of the test's own, and a stack of layers over them whose
// opening and pieces come back through the test's own event queue.
class LayersFixture {
 public:
  LayersFixture();

  // A marked UTM GeoTIFF centred on the position, with overviews; its path.
  std::string Raster(const std::string& name, const SMark& centre, std::vector<SMark> marks = {});
  // A PNG without a world file: an image that cannot be placed on the ground.
  std::string UnplacedImage(const std::string& name);
  // Runs what the stack handed back until no layer is opening any more; false past a deadline.
  bool SettleOpening();
  // Where each layer of the stack comes from, the top one first.
  std::vector<std::string> Locations() const;

  TempFolder folder;
  FakeBackgroundWork work;
  CImageryLayerStack stack;
  std::vector<ImageryChange> changes;
};

// A layer of a file as the user adds it.
inline SLayerSettings LayerOf(const std::string& path) {
  return {.source = {.location = path}};
}
