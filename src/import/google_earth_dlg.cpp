#include "import/google_earth_dlg.h"

#include "app/path_saving_file_dlg.h"
#include "app/settings_catalogue.h"
#include "app/settings_key.h"
#include "document/holmark_doc.h"
#include "import/marker_import.h"
#include "model/hole.h"
#include "model/marker.h"
#include "platform/google_earth_window.h"
#include "platform/message_box.h"

namespace {
constexpr const char* kNoMarkersFound = "No markers found";
constexpr const char* kNoType = "Choose a type for the markers";
constexpr const char* kNoDisplay = "Choose how the markers are displayed";
constexpr const char* kNoDisplayDetail = "Individual, Joined or Flood filled";

std::string NoPositionsIn(const SImportItem& item) {
  return "\"" + item.text + "\" holds no positions that can be imported.";
}
}  // namespace

CGoogleEarthDlg::CGoogleEarthDlg(const SImportServices& services, const SImportFileKind& kind,
                                 CHole* hole, CGoogleEarthDlg** ownerSlot,
                                 CGoogleEarthWindow& window)
    : services(services), kind(kind), hole(hole), ownerSlot(ownerSlot), window(window) {
  if (ownerSlot) *ownerSlot = this;
  panel.SetEmpty();
}

CGoogleEarthDlg::~CGoogleEarthDlg() {
  // A window closed before it was shown would store the place it was never seen at.
  if (shown) placement.Save(ApplicationSettingsKey(services.settings));
  if (ownerSlot) *ownerSlot = nullptr;
}

bool CGoogleEarthDlg::Open() {
  placement.Restore(ApplicationSettingsKey(services.settings), &window, kind.placementValue);
  shown = ChooseAndLoad();
  if (shown) return true;
  window.CloseWindow();
  return false;
}

bool CGoogleEarthDlg::ChooseAndLoad() {
  CPathSavingFileDlg dialog(
      services.fileDialogs, FileDialogKind::Open, ApplicationSettingsKey(services.settings),
      settings::kPaths, kind.folderValue, kind.defaultExtension, kind.initialFileName, kind.filter);
  if (!dialog.DoModal()) return false;
  dialog.RememberFolder();
  SLoadResult result;
  source = kind.load(dialog.GetPathName(), result);
  if (!result.ok) window.Messages().ShowError(kind.loadFailure);
  window.TreeChanged();
  panel.SetEmpty();
  PanelChanged();
  return true;
}

void CGoogleEarthDlg::SetHole(CHole* target) {
  hole = target;
  // The panel's rules depend on the reference: set it up again when the reference came or went
  // since (another hole, an import, an undo), so that nothing but a reference can go into a
  // hole without one.
  if (!held.markers.empty() && panel.ImportButton().enabled && hole &&
      hole->HasReference() != panelWithReference) {
    SetUpPanel();
  }
}

void CGoogleEarthDlg::SetUpPanel() {
  panelWithReference = hole->HasReference();
  panel.SetUp(HeldMarkerCount(), panelWithReference);
  PanelChanged();
}

void CGoogleEarthDlg::SelectItem(const SImportItem* item) {
  if (!item || item->kind != ImportItemKind::Placemark || !source) return;
  held = {};
  if (hole) held = source->MarkersOf(item->placemark);
  if (held.markers.empty()) {
    // Nothing stays ready to import from an earlier selection.
    panel.SetEmpty();
    PanelChanged();
    window.Messages().ShowError(kNoMarkersFound, NoPositionsIn(*item));
    return;
  }
  SetUpPanel();
}

void CGoogleEarthDlg::ActivateItem(const SImportItem* item) {
  if (!item || item->kind != ImportItemKind::File) return;
  if (!ChooseAndLoad()) window.CloseWindow();
}

void CGoogleEarthDlg::Click(ImportControl id) {
  panel.Click(id);
  PanelChanged();
}

void CGoogleEarthDlg::Import() {
  if (!hole) return;
  if (panel.ImportButton().enabled && hole->HasReference() != panelWithReference) {
    // The choices on show were made for the hole as it was.
    SetUpPanel();
    return;
  }
  const auto choice = panel.Choice(MissingDisplay::ImportNothing);
  if (!choice) {
    // An empty panel has nothing to choose: its button is off.
    if (!panel.ImportButton().enabled) return;
    // Taking separate points for a missing display, only a missing type is left.
    if (!panel.Choice(MissingDisplay::UseIndividual)) {
      window.Messages().ShowError(kNoType);
    } else {
      window.Messages().ShowError(kNoDisplay, kNoDisplayDetail);
    }
    return;
  }
  // Positions without an altitude stand at the height of the hole's reference, as it is now.
  const double altitude = hole->HasReference() ? hole->GetReferenceMarker().altitude : 0;
  for (const std::size_t index : held.withoutAltitude) held.markers[index]->SetAltitude(altitude);
  std::unique_ptr<CUndoAction> action = ImportMarkers(*hole, held.markers, *choice);
  held = {};
  panel.SetEmpty();
  PanelChanged();
  // Markers added to the hole in view: the course view keeps its zoom and selection.
  services.document.Commit(std::move(action), UpdateHint::ViewEdit);
}

void CGoogleEarthDlg::PanelChanged() {
  window.PanelChanged();
}
