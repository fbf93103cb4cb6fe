/*
 * Keeps seven on/off preferences and answers commands about them. The constructor loads five from
 * one settings subkey. A toggle inverts the flag in memory and, for those five, then writes the
 * new value back; the marker and height-line flags are never written.
 */
#include "app/holmark_app.h"

#include "app/command_table.h"
#include "app/settings_catalogue.h"
#include "app/settings_key.h"

namespace {

// Built anew for each use, so the constructor and the toggles reach the same subkey.
CSettingsKey PreferencesKey(CSettingsBackend& backend) {
  CSettingsKey key = ApplicationSettingsKey(backend);
  key.AppendSubKey(settings::kPreferences);
  return key;
}

}  // namespace

CHolmarkApp::CHolmarkApp(CSettingsBackend& backend) : settings(backend) {
  const CSettingsKey key = PreferencesKey(settings);
  // Before "::" the compiler looks up only namespaces and types, so this names the namespace
  // although a member is also called settings.
  imperial = settings::ReadFlag(key, settings::kImperial);
  withTargetAndReference = settings::ReadFlag(key, settings::kClpWithTgtRef);
  withScale = settings::ReadFlag(key, settings::kClpWithScale);
  withHoleNumbers = settings::ReadFlag(key, settings::kClpWithHoleNumbers);
  pageYardages = settings::ReadFlag(key, settings::kPageYardages);
}

// The same seven cases stand in IsChecked and OnPreferenceCommand; a new preference needs all
// three, as each default silently returns false.
bool CHolmarkApp::IsPreferenceCommand(int commandId) const {
  switch (commandId) {
    case ID_SHOW_MARKERS:
    case ID_SHOW_HEIGHT_LINES:
    case ID_IMPERIAL_UNITS:
    case ID_IMAGE_WITH_TGT_REF:
    case ID_IMAGE_WITH_SCALE:
    case ID_IMAGE_WITH_HOLE_NUMBERS:
    case ID_PAGE_YARDAGES:
      return true;
    default:
      return false;
  }
}

// False means either unchecked or not a preference; IsPreferenceCommand tells the two apart.
bool CHolmarkApp::IsChecked(int commandId) const {
  switch (commandId) {
    case ID_SHOW_MARKERS: return showMarkers;
    case ID_SHOW_HEIGHT_LINES: return showHeightLines;
    case ID_IMPERIAL_UNITS: return imperial;
    case ID_IMAGE_WITH_TGT_REF: return withTargetAndReference;
    case ID_IMAGE_WITH_SCALE: return withScale;
    case ID_IMAGE_WITH_HOLE_NUMBERS: return withHoleNumbers;
    case ID_PAGE_YARDAGES: return pageYardages;
    default: return false;
  }
}

bool CHolmarkApp::OnPreferenceCommand(int commandId) {
  // A failed write is ignored: the flag then changes for this run only.
  const auto toggleStored = [this](bool& flag, const settings::Flag& stored) {
    flag = !flag;
    settings::WriteFlag(PreferencesKey(settings), stored, flag);
  };
  switch (commandId) {
    case ID_SHOW_MARKERS:
      showMarkers = !showMarkers;
      return true;
    case ID_SHOW_HEIGHT_LINES:
      showHeightLines = !showHeightLines;
      return true;
    case ID_IMPERIAL_UNITS:
      toggleStored(imperial, settings::kImperial);
      return true;
    case ID_IMAGE_WITH_TGT_REF:
      toggleStored(withTargetAndReference, settings::kClpWithTgtRef);
      return false;
    case ID_IMAGE_WITH_SCALE:
      toggleStored(withScale, settings::kClpWithScale);
      return false;
    case ID_IMAGE_WITH_HOLE_NUMBERS:
      toggleStored(withHoleNumbers, settings::kClpWithHoleNumbers);
      return false;
    case ID_PAGE_YARDAGES:
      toggleStored(pageYardages, settings::kPageYardages);
      return false;
    default:
      return false;
  }
}

// The std::string comes first because two character pointers cannot be added.
std::string CHolmarkApp::AboutVersionLine() { return std::string("HOLMARK V") + kVersionText; }
