#pragma once

#include <string>

#include "imagery/imagery_layer.h"

// What the editor keeps of an imagery layer between runs: where it comes from and how it is
// shown.
struct SLayerSettings {
  SImagerySource source;
  bool visible = true;
  // 0 lets the plan through untouched, 100 covers it.
  int opacityPercent = 100;
  friend bool operator==(const SLayerSettings&, const SLayerSettings&) = default;
};

// The name a layer goes by: the one given, else the file's name, else the template itself.
std::string LayerName(const SImagerySource& source);
// Whether a location is a service on the network (a tile template, a URL, a WMTS or WMS
// description GDAL opens) rather than a file.
bool IsServiceLocation(const std::string& location);
