#pragma once

#include <vector>

#include "app/command_target.h"

class CFileDialogs;
class CHolmarkDoc;
class CMessageBox;
class CSettingsBackend;
class CSummaryBox;

// File > Export > GeoJSON / KML and File > Import > OpenStreetMap golf course: the course to
// and from the mapping world.
class CInterchangeCommands : public CCommandTarget {
 public:
  // Remembered folders, in the "Paths" section.
  static constexpr const char* kExportMapPath = "ExportMap";
  static constexpr const char* kOpenStreetMapPath = "OpenStreetMap";
  static constexpr const char* kGeoJsonFilter =
      "GeoJSON files (*.geojson)|*.geojson|All Files (*.*)|*.*||";
  static constexpr const char* kKmlFilter = "KML files (*.kml)|*.kml|All Files (*.*)|*.*||";
  static constexpr const char* kOsmFilter =
      "OpenStreetMap extracts (*.osm *.osm.pbf)|*.osm;*.osm.pbf|All Files (*.*)|*.*||";

  CInterchangeCommands(CHolmarkDoc& document, CFileDialogs& dialogs, CMessageBox& messages,
                       CSummaryBox& summaries, CSettingsBackend& settings)
      : document(document),
        dialogs(dialogs),
        messages(messages),
        summaries(summaries),
        settings(settings) {}

  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, SCommandState& state) override;
  std::vector<int> CommandIds() const override;

  // Writes the document's course in the map format the user chose from the menu, whatever
  // extension the chosen name has.
  void OnExport(int id);
  // Drafts a course from an extract; after the save question it replaces the document's course
  // (like opening a file: no undo), and the summary says what was drafted and left out.
  void OnImportOpenStreetMap();

 private:
  CHolmarkDoc& document;
  CFileDialogs& dialogs;
  CMessageBox& messages;
  CSummaryBox& summaries;
  CSettingsBackend& settings;
};
