#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/command_target.h"
#include "layers/layer_settings.h"

class CCourseImageryMemory;
class CFileDialogs;
class CImageryLayerStack;
class CImageryPanel;
class CMessageBox;
class CSettingsBackend;
class CTileServiceForm;

// What the imagery commands reach.
struct SImageryCommandServices {
  CImageryLayerStack& stack;
  CCourseImageryMemory& memory;
  CImageryPanel& panel;
  CFileDialogs& dialogs;
  CTileServiceForm& tileServices;
  CMessageBox& messages;
  CSettingsBackend& settings;
};

// File > Add imagery..., Add tile service... and Recent imagery, View > Imagery and Imagery in
// thumbnails. A layer the user adds opens on another thread and joins the list at once as
// opening; one that cannot be read is left out with one message saying why, and one that opens
// goes to the top of the recent imagery.
class CImageryCommands : public CCommandTarget {
 public:
  static constexpr const char* kFileFilter =
      "Imagery (*.tif *.tiff *.jpg *.jpeg *.png *.mbtiles *.gpkg *.vrt)|"
      "*.tif;*.tiff;*.jpg;*.jpeg;*.png;*.mbtiles;*.gpkg;*.vrt|"
      "GeoTIFF (*.tif *.tiff)|*.tif;*.tiff|"
      "JPEG or PNG with a world file (*.jpg *.jpeg *.png)|*.jpg;*.jpeg;*.png|"
      "MBTiles (*.mbtiles)|*.mbtiles|GeoPackage (*.gpkg)|*.gpkg|VRT (*.vrt)|*.vrt|"
      "All Files (*.*)|*.*||";
  static constexpr const char* kFailedToOpen = "Failed to open the imagery";

  explicit CImageryCommands(const SImageryCommandServices& services);

  // Told when imagery in thumbnails is switched, and once now with the stored choice.
  void SetThumbnailSwitch(std::function<void(bool)> handler);
  bool ThumbnailImagery() const { return thumbnailImagery; }
  // Adds a source (from the command line, say) as the user would, unless a layer of the
  // course comes from it already.
  void AddSource(const SImagerySource& source);

  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, SCommandState& state) override;
  std::vector<int> CommandIds() const override;

 private:
  void AddImageryFile();
  void AddTileService();
  void AddRecent(std::size_t index);
  void SwitchThumbnailImagery();

  SImageryCommandServices services;
  std::function<void(bool)> thumbnailSwitch;
  bool thumbnailImagery = false;
};

// The menu text of a recent imagery entry, "2 Sample tiles - https://host/{z}/{x}/{y}.png"; the
// menu marks the entry's number as its letter.
std::string RecentImageryText(std::size_t index, const SImagerySource& source);
