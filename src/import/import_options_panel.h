#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "model/marker_type.h"
#include "platform/import_dialogs.h"

// Control numbers of the import options panel, the same in both import dialogs.
enum ImportControl : int {
  IDC_REFERENCE = 1000,
  IDC_TARGET = 1001,
  IDC_FAIRWAY = 1002,
  IDC_GREEN = 1003,
  IDC_SAND = 1004,
  IDC_TEE = 1005,
  IDC_TREE = 1006,
  IDC_WATER = 1007,
  IDC_OUT_OF_BOUNDS = 1008,
  IDC_OTHER = 1009,
  IDC_INDIVIDUAL = 1010,
  IDC_JOINED = 1011,
  IDC_FLOOD_FILLED = 1012,
  IDC_CLOSED = 1013,
  IDC_COUNT_LINE = 1014,
};

inline constexpr int kTypeButtonCount = 10;
inline constexpr int kDisplayButtonCount = 3;

// A button of the panel: a marker type's or a display mode's.
template <typename Value>
struct SImportButton {
  ImportControl id;
  const char* text;
  Value value;
};

// The type buttons by control number; their order is not the order of the marker types.
inline constexpr std::array<SImportButton<MarkerType>, kTypeButtonCount> kTypeButtons = {{
    {IDC_REFERENCE, "Reference", MarkerType::Ref},
    {IDC_TARGET, "Target", MarkerType::Tgt},
    {IDC_FAIRWAY, "Fairway", MarkerType::Fway},
    {IDC_GREEN, "Green", MarkerType::Grn},
    {IDC_SAND, "Sand", MarkerType::Sand},
    {IDC_TEE, "Tee", MarkerType::Tee},
    {IDC_TREE, "Tree", MarkerType::Tree},
    {IDC_WATER, "Water", MarkerType::Wat},
    {IDC_OUT_OF_BOUNDS, "Out of bounds", MarkerType::OOB},
    {IDC_OTHER, "Other", MarkerType::Othr},
}};
inline constexpr std::array<SImportButton<DisplayMode>, kDisplayButtonCount> kDisplayButtons = {{
    {IDC_INDIVIDUAL, "Individual", DisplayMode::Individual},
    {IDC_JOINED, "Joined", DisplayMode::Joined},
    {IDC_FLOOD_FILLED, "Flood filled", DisplayMode::FloodFilled},
}};
inline constexpr const char* kClosedText = "Closed";
inline constexpr const char* kImportNote =
    "There must be one (and only one) reference (set first), and also only one target marker "
    "per hole. If you add more the first imported will replace the old.";

struct SControlState {
  bool enabled = true;
  bool ticked = false;
  friend bool operator==(const SControlState&, const SControlState&) = default;
};

// What to do when no display button is ticked: the modal dialog takes separate points, the
// tree dialog imports nothing.
enum class MissingDisplay { UseIndividual, ImportNothing };

// The import options panel without its window: a group of ten type buttons, a group of three
// display buttons, the Closed box, the count line and the Import button, with the rules that
// tick, enable and read them.
class CImportOptionsPanel {
 public:
  // A batch of count markers (at least 1) for a hole with or without a reference marker. The
  // Closed box keeps its tick and is disabled.
  void SetUp(std::int32_t count, bool hasReference);
  // Nothing to import: no button ticked, every button disabled, no count line. The Closed box
  // keeps its state.
  void SetEmpty();

  // A click on a button of either group, or on the Closed box, by control number. A radio
  // button ticks itself and unticks the others of its group; disabled controls ignore clicks.
  void Click(ImportControl id);

  // The state of a type button, display button or the Closed box.
  const SControlState& Control(ImportControl id) const;
  const SControlState& ImportButton() const { return import; }
  const std::string& CountLine() const { return countLine; }

  // The ticked type and display and the Closed box; nothing while no type button is ticked, nor
  // while no display button is ticked when that means importing nothing.
  std::optional<SImportChoice> Choice(MissingDisplay missing) const;

 private:
  SControlState& Mutable(ImportControl id);
  void Tick(ImportControl id);
  template <typename Value, std::size_t N>
  std::optional<Value> TickedValue(const std::array<SImportButton<Value>, N>& buttons) const;

  std::array<SControlState, kTypeButtonCount + kDisplayButtonCount + 1> controls;
  SControlState import;
  std::string countLine;
};
