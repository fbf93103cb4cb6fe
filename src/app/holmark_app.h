#pragma once

#include <string>

class CSettingsBackend;

// The display preferences of the application. Markers and height lines start off at every run;
// the others are read from the settings once, at construction.
class CHolmarkApp {
 public:
  static constexpr const char* kName = "holmark";
  static constexpr const char* kVersionText = "1.6 (29)";

  explicit CHolmarkApp(CSettingsBackend& settings);

  bool ShowMarkers() const { return showMarkers; }
  bool ShowHeightLines() const { return showHeightLines; }
  bool Imperial() const { return imperial; }
  bool ClipboardWithTargetAndReference() const { return withTargetAndReference; }
  bool ClipboardWithScale() const { return withScale; }
  bool ClipboardWithHoleNumbers() const { return withHoleNumbers; }
  // Printed hole pages carry the hole's yardages under their title.
  bool PageYardages() const { return pageYardages; }

  // Handles one of the preference commands: inverts its flag and stores it where it is kept.
  // True when the views must redraw (UpdateHint::Preferences); false for the clipboard-image and
  // page options and for a command that is not a preference.
  bool OnPreferenceCommand(int commandId);
  // Whether the command is one of the preferences, and its check mark.
  bool IsPreferenceCommand(int commandId) const;
  bool IsChecked(int commandId) const;

  // "HOLMARK V1.6 (29)"
  static std::string AboutVersionLine();

 private:
  CSettingsBackend& settings;
  bool showMarkers = false;
  bool showHeightLines = false;
  bool imperial = true;
  bool withTargetAndReference = false;
  bool withScale = false;
  bool withHoleNumbers = false;
  bool pageYardages = false;
};
