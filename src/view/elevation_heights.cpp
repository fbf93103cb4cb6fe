/*
 * Sets marker heights from an elevation model file the user picks, and shows the model's ground
 * height under the pointer. One command runs the whole path: choose and open the file, ask for the
 * scope, compute the heights into an undo action, commit that through the host and report the
 * counts. The opened model stays in the object afterwards, and the pointer read-out draws on it,
 * so pointer moves show no ground height until a file has been opened once.
 */
#include "view/elevation_heights.h"

#include <filesystem>
#include <utility>

#include "app/command_table.h"
#include "app/holmark_app.h"
#include "app/path_saving_file_dlg.h"
#include "app/settings_catalogue.h"
#include "app/settings_key.h"
#include "history/undo_action.h"
#include "imagery/elevation_model.h"
#include "imagery/heights_from_elevation.h"
#include "model/course.h"
#include "platform/height_scope_window.h"
#include "platform/message_box.h"
#include "platform/readout_sink.h"
#include "platform/summary_box.h"
#include "view/hole_transform.h"
#include "view/marker_edit_host.h"
#include "view/marker_selection.h"
#include "view/units.h"

namespace {

constexpr const char* kElevationFilter =
    "Elevation models (*.tif *.tiff *.hgt *.asc *.vrt *.img)|*.tif;*.tiff;*.hgt;*.asc;*.vrt;*.img|"
    "All Files (*.*)|*.*||";
constexpr const char* kCannotOpen = "Failed to open the elevation model";
constexpr const char* kNothingOnTheModel = "No marker lies on the elevation model";

std::string MarkersText(int count) {
  return std::to_string(count) + (count == 1 ? " marker" : " markers");
}

}  // namespace

std::string GroundHeightText(const std::optional<double>& metres, bool imperial) {
  if (!metres) return "Ground: no height here";
  const CUnits units(imperial);
  return FormatText("Ground: %1.1f%s", units.ToHeightUnit(*metres), units.HeightUnitName());
}

// The kept clause appears only when some marker kept its height: set 1 and kept 0 ends at "1
// marker set", while set 1 and kept 2 goes on with ", 2 markers outside the model ...".
std::string HeightCountsText(const SHeightCounts& counts) {
  std::string text = "Heights from the elevation model: " + MarkersText(counts.set) + " set";
  if (counts.kept > 0) {
    text += ", " + MarkersText(counts.kept) +
            " outside the model or on its no-data cells kept their height";
  }
  return text;
}

CElevationHeights::CElevationHeights(CMarkerEditHost& host, CCourse& course,
                                     CMarkerSelection& selection, const CHolmarkApp& preferences,
                                     CReadoutSink& readouts, const SElevationServices& services)
    : host(host),
      course(course),
      selection(selection),
      preferences(preferences),
      readouts(readouts),
      services(services) {}

CElevationHeights::~CElevationHeights() = default;

bool CElevationHeights::OnCommand(int id) {
  if (id != ID_HEIGHTS_FROM_ELEVATION) return false;
  SetHeights();
  return true;
}

// Returns true even with no current hole: the command is still answered here, only disabled.
bool CElevationHeights::OnUpdateCommand(int id, SCommandState& state) {
  if (id != ID_HEIGHTS_FROM_ELEVATION) return false;
  state.enabled = host.CurrentHole() != nullptr;
  return true;
}

void CElevationHeights::SetHeights() {
  if (!host.CurrentHole()) return;
  CPathSavingFileDlg dialog(services.fileDialogs, FileDialogKind::Open,
                            ApplicationSettingsKey(services.settings), settings::kPaths,
                            "Elevation", "tif", "", kElevationFilter);
  dialog.SetTitle("Heights from elevation model");
  if (!dialog.DoModal()) return;
  // Comes before the file is opened, so the folder is remembered even when the model turns out
  // unreadable.
  dialog.RememberFolder();
  std::string reason;
  std::unique_ptr<CElevationModel> opened = CElevationModel::Open(dialog.GetPathName(), reason);
  if (!opened) {
    // Named as a failed imagery layer is.
    const std::string name = std::filesystem::path(dialog.GetPathName()).filename().string();
    services.messages.ShowError(kCannotOpen, name + ": " + reason);
    return;
  }
  // Replaced only after a successful open: a failed one leaves the earlier model in use.
  // Cancelling the scope below still keeps the new model for the pointer read-out.
  model = std::move(opened);

  const bool selected = !selection.Empty();
  const auto scope = services.scopes.Show(
      selected, selected ? HeightScope::SelectedMarkers : HeightScope::CurrentHole);
  if (!scope) return;
  const int hole = course.ClampCurrentHole();
  SHeightTarget target = SHeightTarget::Course();
  // An answer of selected markers without a selection falls through to the current hole.
  if (*scope == HeightScope::SelectedMarkers && selected) {
    target = SHeightTarget::Markers(hole, selection.Ids());
  } else if (*scope != HeightScope::WholeCourse) {
    target = SHeightTarget::Hole(hole);
  }
  std::unique_ptr<CUndoAction> action;
  const SHeightCounts counts = SetHeightsFromElevation(course, target, *model, &action);
  // As "Set height ...": the selection has done its work once the heights are set.
  if (host.CommitEdit(std::move(action))) selection.Clear();
  // Only a run that found markers but could set none is an error; with 0 set and 0 kept, as when
  // the target has no markers, the summary reports "0 markers set".
  if (counts.set == 0 && counts.kept > 0) {
    services.messages.ShowError(kNothingOnTheModel, HeightCountsText(counts));
    return;
  }
  services.summaries.ShowSummary(HeightCountsText(counts));
}

void CElevationHeights::PointerMoved(const CHoleTransform& transform, SPoint p) {
  if (!model) return;
  if (!transform.IsValid()) {
    readouts.ShowGroundHeight({});
    return;
  }
  // A scratch marker that only carries the pixel's latitude and longitude to the model; it never
  // joins the course.
  CMarker position = CMarker::Unnumbered();
  transform.ToPosition(p.x, p.y, position);
  readouts.ShowGroundHeight(GroundHeightText(
      model->HeightAt({position.latitude, position.longitude}), preferences.Imperial()));
}

std::vector<int> CElevationHeights::CommandIds() const {
  return {ID_HEIGHTS_FROM_ELEVATION};
}
