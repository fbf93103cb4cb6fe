#pragma once

#include <cstdint>

enum MarkerType : int {
  Ref = 0,
  Tgt = 1,
  Fway = 2,
  Tree = 3,
  Wat = 4,
  Sand = 5,
  OOB = 6,
  Grn = 7,
  Othr = 8,
  Tee = 9,
};

inline constexpr int kMarkerTypeCount = 10;
// Returned by lookups that find no marker.
inline constexpr int kNoMarkerType = 10;

inline constexpr bool IsMarkerType(int type) {
  return type >= 0 && type < kMarkerTypeCount;
}

// How a marker set is drawn; course files store the number.
enum class DisplayMode : std::int32_t {
  // Separate points.
  Individual = 0,
  // A line through the markers in order, closed into a ring by the set's flag.
  Joined = 1,
  // A filled area, of three markers or more.
  FloodFilled = 2,
};

// The display mode a course file stores as a number, and back. A number no mode has is kept as
// it is: such a set is drawn as nothing and written back unchanged.
constexpr DisplayMode DisplayModeOfNumber(std::int32_t number) {
  return static_cast<DisplayMode>(number);
}
constexpr std::int32_t NumberOfDisplayMode(DisplayMode mode) {
  return static_cast<std::int32_t>(mode);
}

// Positions inside a marker set: an index, or one of these codes.
using PositionCode = std::int32_t;
inline constexpr PositionCode PosNone = -3;
inline constexpr PositionCode PosFirst = -2;
inline constexpr PositionCode PosLast = -1;

struct SRgb {
  std::uint8_t r, g, b;
  friend bool operator==(const SRgb&, const SRgb&) = default;
};

struct SMarkerTypeInfo {
  const char* code;
  SRgb colour;
};

// Codes and display colours by marker type; row 10 stands for "no type".
inline constexpr SMarkerTypeInfo kMarkerTypeTable[kMarkerTypeCount + 1] = {
    {"Ref", {204, 102, 0}},   {"Tgt", {255, 51, 0}},    {"Fway", {153, 255, 153}},
    {"Tree", {51, 153, 51}},  {"Wat", {102, 153, 255}}, {"Sand", {255, 205, 51}},
    {"OOB", {210, 210, 210}}, {"Grn", {51, 180, 0}},    {"Othr", {140, 140, 140}},
    {"Tee", {51, 180, 0}},    {"", {255, 255, 255}},
};

inline constexpr const SMarkerTypeInfo& MarkerTypeInfo(int type) {
  return kMarkerTypeTable[IsMarkerType(type) ? type : kNoMarkerType];
}
