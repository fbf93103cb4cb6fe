/*
 * Carries out the imagery commands and sets the state of their menu items. A picked file, a tile
 * service and a recent entry all end in AddSource, which settles the location, shows the panel and
 * either selects the layer that has this location or adds a new one to the stack. The stack
 * answers later through a callback, which adds an opened source to the recent list or shows why it
 * failed. The thumbnail choice lives in a member and in the settings, and each switch updates both
 * before the handler hears of it.
 */
#include "layers/imagery_commands.h"

#include <filesystem>

#include "app/command_table.h"
#include "app/path_saving_file_dlg.h"
#include "app/settings_catalogue.h"
#include "app/settings_key.h"
#include "imagery/tile_service.h"
#include "layers/course_imagery_memory.h"
#include "layers/imagery_layer_stack.h"
#include "layers/imagery_panel.h"
#include "platform/message_box.h"
#include "platform/tile_service_form.h"

namespace {

CSettingsKey PreferencesKey(CSettingsBackend& settings) {
  CSettingsKey key = ApplicationSettingsKey(settings);
  key.AppendSubKey(settings::kPreferences);
  return key;
}

// The ids form one unbroken range, both ends included, and an id's distance from the first is its
// index in the recent list.
bool IsRecentImagery(int id) {
  return id >= ID_RECENT_IMAGERY_FIRST && id <= ID_RECENT_IMAGERY_LAST;
}

}  // namespace

std::string RecentImageryText(std::size_t index, const SImagerySource& source) {
  const std::string name = LayerName(source);
  std::string text = std::to_string(index + 1);
  text += ' ';
  text += name;
  // The location is left off when LayerName already gave it, so it does not appear twice.
  if (name != source.location) text += " - " + source.location;
  return text;
}

CImageryCommands::CImageryCommands(const SImageryCommandServices& services)
    : services(services),
      thumbnailImagery(
          settings::ReadFlag(PreferencesKey(services.settings), settings::kThumbnailImagery)) {}

void CImageryCommands::SetThumbnailSwitch(std::function<void(bool)> handler) {
  thumbnailSwitch = std::move(handler);
  // An empty handler is allowed and simply ends the reports.
  if (thumbnailSwitch) thumbnailSwitch(thumbnailImagery);
}

// Returns false for an id that belongs to no imagery command.
bool CImageryCommands::OnCommand(int id) {
  if (IsRecentImagery(id)) {
    AddRecent(static_cast<std::size_t>(id - ID_RECENT_IMAGERY_FIRST));
    return true;
  }
  switch (id) {
    case ID_ADD_IMAGERY:
      AddImageryFile();
      return true;
    case ID_ADD_TILE_SERVICE:
      AddTileService();
      return true;
    case ID_VIEW_IMAGERY:
      services.panel.Toggle();
      return true;
    case ID_IMAGERY_IN_THUMBNAILS:
      SwitchThumbnailImagery();
      return true;
    default:
      return false;
  }
}

bool CImageryCommands::OnUpdateCommand(int id, SCommandState& state) {
  if (IsRecentImagery(id)) {
    const auto index = static_cast<std::size_t>(id - ID_RECENT_IMAGERY_FIRST);
    const auto& recent = services.memory.Recent();
    // With three entries, indexes 0 to 2 get their text and index 3 is hidden. With none, index 0
    // shows "(none)" greyed and the others are hidden.
    if (index < recent.size()) {
      state.text = RecentImageryText(index, recent[index]);
    } else {
      // An empty list shows that it is empty; the rest of the items wait for entries.
      state.enabled = false;
      state.visible = index == 0 && recent.empty();
      if (state.visible) state.text = "(none)";
    }
    return true;
  }
  switch (id) {
    case ID_ADD_IMAGERY:
    case ID_ADD_TILE_SERVICE:
      return true;
    case ID_VIEW_IMAGERY:
      state.checked = services.panel.IsShown();
      return true;
    case ID_IMAGERY_IN_THUMBNAILS:
      state.checked = thumbnailImagery;
      return true;
    default:
      return false;
  }
}

void CImageryCommands::AddSource(const SImagerySource& given) {
  // Worked on as a copy, because the location may be rewritten below.
  SImagerySource source = given;
  // A course remembers its layers from anywhere: a file by its whole path.
  if (!IsServiceLocation(source.location) && !source.location.empty()) {
    std::error_code ignored;
    // From the folder /maps, "old/../a.tif" becomes "/maps/a.tif". This works on the text alone
    // and does not resolve symbolic links. If it fails, the location stays as given.
    const std::filesystem::path whole = std::filesystem::absolute(source.location, ignored);
    if (!whole.empty()) source.location = whole.lexically_normal().string();
  }
  if (source.location.empty()) return;
  // The new layer shows how its opening goes; one open already is pointed out, not repeated.
  services.panel.Show();
  // Locations are compared as text, so the path had to be made whole first for two spellings of
  // one file to meet here.
  if (const auto open = services.stack.IndexOf(source.location)) {
    services.panel.Select(static_cast<int>(*open));
    return;
  }
  // With the User origin a layer that fails to open is taken off the list again, so the error
  // message is what tells the user about it.
  services.stack.Add(
      {.source = source}, LayerOrigin::User,
      [this](const SImagerySource& added, const CImageryLayerStack::SOpenOutcome& outcome) {
        if (outcome.opened) {
          // Recorded only after a successful opening, so a mistyped location does not enter the
          // recent list.
          services.memory.AddRecent(added);
        } else {
          services.messages.ShowError(kFailedToOpen, LayerName(added) + ": " + outcome.reason);
        }
      });
}

void CImageryCommands::AddImageryFile() {
  CPathSavingFileDlg dialog(services.dialogs, FileDialogKind::Open,
                            ApplicationSettingsKey(services.settings), settings::kPaths,
                            settings::kImagery, "", "", kFileFilter);
  dialog.SetTitle("Add imagery");
  // A cancelled dialog leaves the remembered folder as it was.
  if (!dialog.DoModal()) return;
  dialog.RememberFolder();
  AddSource({.location = dialog.GetPathName()});
}

void CImageryCommands::AddTileService() {
  std::vector<STileServiceFields> recent;
  // The form is offered only the services among the recent sources; files are passed over.
  for (const SImagerySource& source : services.memory.Recent()) {
    if (IsServiceLocation(source.location)) {
      recent.push_back({source.location, source.name, source.attribution});
    }
  }
  STileServiceFields fields;
  if (!services.tileServices.Ask(fields, recent) || fields.location.empty()) return;
  AddSource({.location = fields.location, .name = fields.name, .attribution = fields.attribution});
}

void CImageryCommands::AddRecent(std::size_t index) {
  const auto& recent = services.memory.Recent();
  // The menu has a fixed range of ids, while the list may be shorter.
  if (index >= recent.size()) return;
  // A copy: the list changes once the layer opens.
  const SImagerySource source = recent[index];
  AddSource(source);
}

void CImageryCommands::SwitchThumbnailImagery() {
  thumbnailImagery = !thumbnailImagery;
  // Stored at once, so the constructor finds the choice at the next start.
  settings::WriteFlag(PreferencesKey(services.settings), settings::kThumbnailImagery,
                      thumbnailImagery);
  if (thumbnailSwitch) thumbnailSwitch(thumbnailImagery);
}

// These are the ids that OnCommand and OnUpdateCommand answer to; a new command has to be added in
// all three places.
std::vector<int> CImageryCommands::CommandIds() const {
  std::vector<int> ids = {ID_ADD_IMAGERY, ID_ADD_TILE_SERVICE, ID_VIEW_IMAGERY,
                          ID_IMAGERY_IN_THUMBNAILS};
  for (int id = ID_RECENT_IMAGERY_FIRST; id <= ID_RECENT_IMAGERY_LAST; ++id) ids.push_back(id);
  return ids;
}
