#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "import/marker_source.h"

// An import file as the XML library the imports were first written for reads it: its tree and
// the markers of each placemark, walked over the library's document with white space collapsed
// and numbers read by the C library. The streaming readers are held to it on the files both
// accept.
struct SImportReference {
  bool ok = false;
  SImportItem tree;
  std::vector<SPlacemarkMarkers> placemarks;
};

// A KML text (no archive).
SImportReference ReadKmlAsTinyxml2(std::span<const std::uint8_t> bytes, const std::string& path);
SImportReference ReadGpxAsTinyxml2(std::span<const std::uint8_t> bytes, const std::string& path);

// Whether the bytes hold an ampersand that starts no reference. tinyxml2 loses such an ampersand
// when it follows a reference it decoded in the same text (it leaves the byte that stood where
// the ampersand goes), which the streaming readers keep; such files are not compared.
bool HoldsBareAmpersand(std::span<const std::uint8_t> bytes);

// The first difference between a source that read a file and the reference of the same file
// (that tinyxml2 refuses it, the tree, placemark numbers, markers to the bit and those without
// an altitude), or "" when they agree.
std::string CompareWithReference(const CMarkerSource& source, std::int32_t placemarkCount,
                                 const SImportReference& reference);
