#pragma once

#include <optional>
#include <string>

#include "app/settings_catalogue.h"
#include "platform/placement_window.h"

class CSettingsKey;

// Remembers where a window was, as one text value in the "General" section: eleven numbers,
// the first of them the record length 44.
class CWindowPlacementSetting {
 public:
  // Takes the window to look after (none: nothing more happens) and moves it to the stored
  // placement when a valid one is stored. A value name replaces the stored one.
  void Restore(CSettingsKey key, CPlacementWindow* window,
               const std::optional<std::string>& name = std::nullopt);
  // Stores the window's placement, unless it is minimised or maximised at this moment: then
  // the placement stored last stays.
  void Save(CSettingsKey key) const;

 private:
  std::string valueName = settings::kPosition;
  CPlacementWindow* window = nullptr;
};

// "%u,%u,%u,%d,%d,%d,%d,%d,%d,%d,%d" in the order of the record's fields.
std::string FormatPlacement(const WindowPlacement& placement);
// The record of a placement text; nothing unless all eleven numbers can be read.
std::optional<WindowPlacement> ParsePlacement(const std::string& text);
