#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The ten marker types, in the order a hole's type lists and the course files hold them, and
// None, what a lookup that finds no marker gives.
enum class MarkerType : std::int32_t {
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
  None = 10,
};

inline constexpr int kMarkerTypeCount = 10;

// Every marker type in list order.
inline constexpr std::array<MarkerType, kMarkerTypeCount> kMarkerTypes = {
    MarkerType::Ref,  MarkerType::Tgt, MarkerType::Fway, MarkerType::Tree, MarkerType::Wat,
    MarkerType::Sand, MarkerType::OOB, MarkerType::Grn,  MarkerType::Othr, MarkerType::Tee,
};

// One of the ten types; None and numbers outside them are not.
constexpr bool IsMarkerType(MarkerType type) {
  return type >= MarkerType::Ref && type <= MarkerType::Tee;
}

// The type's place in list order: the index of its list, and of every array by type.
constexpr std::size_t TypeIndex(MarkerType type) {
  return static_cast<std::size_t>(type);
}

// The type of the list at the index; None past the last.
constexpr MarkerType MarkerTypeAt(std::size_t index) {
  return index < kMarkerTypes.size() ? kMarkerTypes[index] : MarkerType::None;
}

// The number a type has outside the model (the dump, a command's argument), and back. Any
// number is kept as it is, so that an operation given one no type has can refuse it.
constexpr MarkerType MarkerTypeOfNumber(std::int32_t number) {
  return static_cast<MarkerType>(number);
}
constexpr std::int32_t NumberOfMarkerType(MarkerType type) {
  return static_cast<std::int32_t>(type);
}

// One value for each marker type, indexed by the type.
template <typename T>
struct SByMarkerType {
  std::array<T, kMarkerTypeCount> values{};

  constexpr T& operator[](MarkerType type) { return values[TypeIndex(type)]; }
  constexpr const T& operator[](MarkerType type) const { return values[TypeIndex(type)]; }
  friend bool operator==(const SByMarkerType&, const SByMarkerType&) = default;
};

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

// Codes and display colours in list order; the last row stands for no type.
inline constexpr SMarkerTypeInfo kMarkerTypeTable[kMarkerTypeCount + 1] = {
    {"Ref", {204, 102, 0}},   {"Tgt", {255, 51, 0}},    {"Fway", {153, 255, 153}},
    {"Tree", {51, 153, 51}},  {"Wat", {102, 153, 255}}, {"Sand", {255, 205, 51}},
    {"OOB", {210, 210, 210}}, {"Grn", {51, 180, 0}},    {"Othr", {140, 140, 140}},
    {"Tee", {51, 180, 0}},    {"", {255, 255, 255}},
};

// The code and colour of the type; those of no type for None and numbers outside the types.
constexpr const SMarkerTypeInfo& MarkerTypeInfo(MarkerType type) {
  return kMarkerTypeTable[TypeIndex(IsMarkerType(type) ? type : MarkerType::None)];
}

// The names the editor shows for the types, in its menus, its status line and its exports;
// the last row stands for no type.
inline constexpr const char* kMarkerTypeNames[kMarkerTypeCount + 1] = {
    "Reference",     "Target", "Fairway", "Tree", "Water", "Sand",
    "Out of bounds", "Green",  "Other",   "Tee",  ""};

// The type's name; empty for None and numbers outside the types.
constexpr const char* MarkerTypeName(MarkerType type) {
  return kMarkerTypeNames[TypeIndex(IsMarkerType(type) ? type : MarkerType::None)];
}
