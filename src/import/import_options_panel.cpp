/*
 * Turns a batch's size and its hole's reference into button states, clicks into ticks, and ticks
 * into an import choice. SetUp or SetEmpty fills the states, Click then changes them through Tick,
 * and Choice reads them back by way of TickedValue. They share one array with an entry for each
 * control from Reference to Closed, so an entry is found from the control number alone.
 */
#include "import/import_options_panel.h"

#include <cstdio>

namespace {

// The numbers run without a gap: Reference (1000) gives index 0 and Closed (1013) index 13, the
// last. The count line has no entry, and at() throws for it.
constexpr std::size_t IndexOf(ImportControl id) {
  return static_cast<std::size_t>(id - IDC_REFERENCE);
}

bool IsTypeButton(ImportControl id) {
  return id >= IDC_REFERENCE && id <= IDC_OTHER;
}
bool IsDisplayButton(ImportControl id) {
  return id >= IDC_INDIVIDUAL && id <= IDC_FLOOD_FILLED;
}

}  // namespace

void CImportOptionsPanel::SetUp(std::int32_t count, bool hasReference) {
  for (const auto& button : kTypeButtons) Mutable(button.id) = {hasReference, false};
  for (const auto& button : kDisplayButtons) Mutable(button.id) = {hasReference, false};
  Mutable(IDC_REFERENCE).enabled = true;
  Mutable(IDC_INDIVIDUAL).enabled = true;
  import.enabled = true;
  if (hasReference) {
    // One marker leaves only Individual, which is then ticked at once; two allow Joined as well,
    // three or more also Flood filled.
    Mutable(IDC_FLOOD_FILLED).enabled = count >= 3;
    Mutable(IDC_JOINED).enabled = count >= 2;
    if (count < 2) Mutable(IDC_INDIVIDUAL).ticked = true;
  } else {
    // The first import into an empty hole makes its reference.
    Mutable(IDC_REFERENCE).ticked = true;
    Mutable(IDC_INDIVIDUAL).ticked = true;
  }
  Mutable(IDC_CLOSED).enabled = false;
  if (count < 2) {
    countLine = "Importing 1 marker";
  } else {
    char text[64];
    std::snprintf(text, sizeof text, "Importing %d markers", static_cast<int>(count));
    countLine = text;
  }
}

void CImportOptionsPanel::SetEmpty() {
  for (const auto& button : kTypeButtons) Mutable(button.id) = {false, false};
  for (const auto& button : kDisplayButtons) Mutable(button.id) = {false, false};
  import.enabled = false;
  countLine.clear();
}

void CImportOptionsPanel::Click(ImportControl id) {
  // The range test must come first, since Control throws for a number outside the array.
  if (id < IDC_REFERENCE || id > IDC_CLOSED || !Control(id).enabled) return;
  if (id == IDC_CLOSED) {
    Mutable(id).ticked = !Control(id).ticked;
    return;
  }
  Tick(id);
  if (id == IDC_JOINED) {
    Mutable(IDC_CLOSED).enabled = true;
  } else if (IsDisplayButton(id)) {
    // Leaving Joined drops the tick too, so a later return to Joined finds the box unticked.
    Mutable(IDC_CLOSED) = {false, false};
  }
}

const SControlState& CImportOptionsPanel::Control(ImportControl id) const {
  return controls.at(IndexOf(id));
}

std::optional<SImportChoice> CImportOptionsPanel::Choice(MissingDisplay missing) const {
  const auto type = TickedValue(kTypeButtons);
  if (!type) return std::nullopt;
  auto display = TickedValue(kDisplayButtons);
  if (!display) {
    if (missing == MissingDisplay::ImportNothing) return std::nullopt;
    display = DisplayMode::Individual;
  }
  return SImportChoice{*type, *display, Control(IDC_CLOSED).ticked};
}

SControlState& CImportOptionsPanel::Mutable(ImportControl id) {
  return controls.at(IndexOf(id));
}

void CImportOptionsPanel::Tick(ImportControl id) {
  if (IsTypeButton(id)) {
    for (const auto& button : kTypeButtons) Mutable(button.id).ticked = button.id == id;
  } else {
    for (const auto& button : kDisplayButtons) Mutable(button.id).ticked = button.id == id;
  }
}

template <typename Value, std::size_t N>
std::optional<Value> CImportOptionsPanel::TickedValue(
    const std::array<SImportButton<Value>, N>& buttons) const {
  // At most one button of a group is ticked, so the first one found is the only one.
  for (const auto& button : buttons) {
    if (Control(button.id).ticked) return button.value;
  }
  return std::nullopt;
}
