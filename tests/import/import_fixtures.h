#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "import/import_tree.h"

// A small survey: a folder of hole 1 features, hole folders named by number, placemarks without
// names, elements the tree walks through, and placemarks without usable positions.
extern const char* const kSurveyKml;

// The tree as indented lines: "F" a folder, "P" a placemark, the file item first.
std::string Outline(const SImportItem& item);

// A zip archive in memory with the entries in order, deflated.
std::vector<std::uint8_t> ZipArchive(
    const std::vector<std::pair<std::string, std::string>>& entries);

std::vector<std::uint8_t> Bytes(const std::string& text);
