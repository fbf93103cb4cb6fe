/*
 * Carries out the import commands on the document's current hole. The clipboard import runs to its
 * end in one call: read, parse, ask for the options, commit. The tree imports only open a modeless
 * dialog, which commits later by itself; treeDialog and gpsDialog link the two sides, set and
 * cleared by the dialogs and used here to pass on the current hole.
 */
#include "import/import_commands.h"

#include "app/command_table.h"
#include "document/holmark_doc.h"
#include "import/coordinate_parser.h"
#include "import/google_earth_dlg.h"
#include "import/gpx_source.h"
#include "import/kml_source.h"
#include "import/marker_import.h"
#include "model/hole.h"
#include "platform/google_earth_window.h"
#include "platform/import_dialogs.h"
#include "platform/message_box.h"
#include "platform/text_clipboard.h"

namespace {
constexpr const char* kNoMarkersFound = "No markers found";
}

CImportCommands::CImportCommands(const SImportServices& services) : services(services) {}

CImportCommands::~CImportCommands() {
  // A dialog clears its slot when it is destroyed; detached, it does not write into this object
  // after it has gone.
  for (CGoogleEarthDlg* dialog : {treeDialog, gpsDialog}) {
    if (dialog) dialog->DetachOwner();
  }
}

bool CImportCommands::OnCommand(int id) {
  switch (id) {
    case ID_CLIPBOARD_IMPORT:
      OnClipboardImport();
      return true;
    case ID_GOOGLE_EARTH_IMPORT:
      OnTreeImport(GoogleEarthFiles(), treeDialog);
      return true;
    case ID_GPS_IMPORT:
      OnTreeImport(GpsFiles(), gpsDialog);
      return true;
    default:
      return false;
  }
}

bool CImportCommands::OnUpdateCommand(int id, SCommandState& state) {
  if (id != ID_CLIPBOARD_IMPORT && id != ID_GOOGLE_EARTH_IMPORT && id != ID_GPS_IMPORT) {
    return false;
  }
  // Enabled even when there is no current hole; the handlers test for that themselves.
  state.enabled = true;
  return true;
}

void CImportCommands::OnUpdate(UpdateHint hint) {
  if (hint == UpdateHint::Preferences) return;
  for (CGoogleEarthDlg* dialog : {treeDialog, gpsDialog}) {
    // Passed on even when there is no current hole, so that a dialog does not keep a pointer to an
    // earlier one.
    if (dialog) dialog->SetHole(services.document.GetCourse().GetCurrentHole());
  }
}

void CImportCommands::OnClipboardImport() {
  const auto text = services.clipboard.GetText();
  if (!text) return;
  const SCoordinateList list = ParseCoordinates(FirstLine(*text));
  if (list.markers.empty()) {
    services.messages.ShowError(kNoMarkersFound);
    return;
  }
  CHole* hole = services.document.GetCourse().GetCurrentHole();
  if (!hole) return;
  const auto count = static_cast<std::int32_t>(list.markers.size());
  const auto choice = services.dialogs.RunImportMarkersDlg(hole->HasReference(), count);
  // Without a choice nothing is committed, and the parsed markers go with the list.
  if (!choice) return;
  // Markers added to the hole in view: the course view keeps its zoom and selection.
  services.document.Commit(ImportMarkers(*hole, list.markers, *choice), UpdateHint::ViewEdit);
}

// The slot must be one of the members, not a local copy: its address goes to the dialog, which
// writes to it when it is built and again when it is destroyed.
void CImportCommands::OnTreeImport(const SImportFileKind& kind, CGoogleEarthDlg*& slot) {
  if (slot) return;
  CHole* hole = services.document.GetCourse().GetCurrentHole();
  if (!hole) return;
  services.dialogs.OpenTreeDialog([this, &kind, hole, &slot](CGoogleEarthWindow& window) {
    return std::make_unique<CGoogleEarthDlg>(services, kind, hole, &slot, window);
  });
}

std::vector<int> CImportCommands::CommandIds() const {
  // The same ids that OnCommand and OnUpdateCommand test for; a new command has to be added in all
  // three places.
  return {ID_CLIPBOARD_IMPORT, ID_GOOGLE_EARTH_IMPORT, ID_GPS_IMPORT};
}
