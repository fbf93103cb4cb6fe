/*
 * Turns three menu commands into a file dialog followed by an export or an import, with the
 * results reported in message and summary boxes. Export reads the document's course in place and
 * never replaces it. Import fills a separate draft, then asks the save question, and only then
 * moves the draft into the document through ReplaceCourse. Cancelling at either dialog or at the
 * question ends the command with the course not replaced.
 */
#include "document/interchange_commands.h"

#include <memory>
#include <string>

#include "app/command_table.h"
#include "app/path_saving_file_dlg.h"
#include "app/settings_catalogue.h"
#include "app/settings_key.h"
#include "document/holmark_doc.h"
#include "interchange/course_export.h"
#include "interchange/osm_course_importer.h"
#include "platform/message_box.h"
#include "platform/summary_box.h"

namespace {

constexpr const char* kFailedToExport = "Failed to export the course file";
constexpr const char* kFailedToImport = "Failed to import the OpenStreetMap extract";

// Puts a line break before each entry, not after, so an empty list gives the headline alone.
std::string Lines(const std::string& headline, const std::vector<std::string>& lines) {
  std::string text = headline;
  for (const std::string& line : lines) text += "\n" + line;
  return text;
}

}  // namespace

bool CInterchangeCommands::OnCommand(int id) {
  switch (id) {
    case ID_EXPORT_GEOJSON:
    case ID_EXPORT_KML:
      OnExport(id);
      return true;
    case ID_IMPORT_OSM:
      OnImportOpenStreetMap();
      return true;
    default:
      return false;
  }
}

// The state is left as it came in; the answer says only whether the id is one of ours, so the ids
// here must match those in OnCommand and CommandIds.
bool CInterchangeCommands::OnUpdateCommand(int id, SCommandState&) {
  return id == ID_EXPORT_GEOJSON || id == ID_EXPORT_KML || id == ID_IMPORT_OSM;
}

void CInterchangeCommands::OnExport(int id) {
  const bool kml = id == ID_EXPORT_KML;
  CCourse& course = document.GetCourse();
  const std::string initialName = course.fileTitle.empty() ? course.name : course.fileTitle;
  CPathSavingFileDlg dialog(dialogs, FileDialogKind::Save, ApplicationSettingsKey(settings),
                            settings::kPaths, kExportMapPath, kml ? "kml" : "geojson", initialName,
                            kml ? kKmlFilter : kGeoJsonFilter);
  dialog.SetTitle(kml ? "Export KML" : "Export GeoJSON");
  if (!dialog.DoModal()) return;
  // Remembered before the write, so the folder sticks even when the export then fails.
  dialog.RememberFolder();
  const SExportReport report = ExportCourseFile(course, dialog.GetPathName(),
                                                kml ? ExportFormat::Kml : ExportFormat::GeoJson);
  if (!report.written) {
    messages.ShowError(kFailedToExport, report.error);
    return;
  }
  document.ReportWritten(course.GetHoleCount(), dialog.GetPathName());
  if (!report.warnings.empty()) {
    summaries.ShowSummary(
        Lines("The course was exported to " + dialog.GetPathName() + ".", report.warnings));
  }
}

void CInterchangeCommands::OnImportOpenStreetMap() {
  CPathSavingFileDlg dialog(dialogs, FileDialogKind::Open, ApplicationSettingsKey(settings),
                            settings::kPaths, kOpenStreetMapPath, "osm", "", kOsmFilter);
  dialog.SetTitle("Import OpenStreetMap golf course");
  if (!dialog.DoModal()) return;
  dialog.RememberFolder();
  // Drafted aside first: an extract that cannot be used leaves the open course alone.
  CCourse draft;
  COsmCourseImporter importer;
  if (!importer.Import(dialog.GetPathName(), draft)) {
    messages.ShowError(Lines(kFailedToImport, importer.Errors()));
    return;
  }
  // Asked only once the draft is usable, so a failed import never bothers the user with it.
  if (!document.PromptSaveChanges()) return;
  // A draft lives in no file yet: saving asks where.
  document.ReplaceCourse(
      [&draft](CCourse& course) {
        course.name = draft.name;
        course.comment = draft.comment;
        // Each detach must shorten the draft's list, or the loop would not end. Taking the front
        // and inserting at the current count keeps the order: three holes go in at 0, 1 and 2 of
        // the cleared course.
        while (!draft.holes.empty()) {
          course.ReinsertHole(draft.DetachHole(draft.holes.front().get()), course.GetHoleCount());
        }
        course.currentHole = 0;
        // ReplaceCourse is called with its default state, Saved, so the draft itself has to mark
        // the course as changed.
        course.SetModified();
        return true;
      },
      std::nullopt);
  summaries.ShowSummary(importer.Summary().Format());
}

std::vector<int> CInterchangeCommands::CommandIds() const {
  return {ID_EXPORT_GEOJSON, ID_EXPORT_KML, ID_IMPORT_OSM};
}
