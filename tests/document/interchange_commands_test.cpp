/*
 * Runs the map export and course import commands against fakes that stand in for the dialogs,
 * message boxes, host, settings and summary box. A test queues the user's answers first, sends a
 * command id through OnCommand, then reads what the fakes recorded. The document and the commands
 * are built on the same fakes, so the document's save question and a command's error land in the
 * same message record. The sample course is opened before each test, which makes its 18 holes the
 * baseline that a failed or cancelled import has to leave in place.
 */
#include "document/interchange_commands.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "app/command_table.h"
#include "document/holmark_doc.h"
#include "fake_document_host.h"
#include "fake_file_dialogs.h"
#include "fake_message_box.h"
#include "fake_recent_file_list.h"
#include "fake_summary_box.h"
#include "file_size_limit.h"
#include "formats/file_io.h"
#include "history/undo_action.h"
#include "interchange/osm_course_importer.h"
#include "memory_settings_backend.h"
#include "note_action.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The lookup in Remembered pairs this section with a value name, so it has to match the section
// the commands store under, or a remembered folder reads as "(none)".
const std::string kPaths = "SOFTWARE\\Brackenfold\\Pinvale\\Paths";

// A failed read is recorded with EXPECT because the fatal ASSERT macros cannot be used in a
// function that returns a value; the test then goes on with whatever bytes there are.
std::string Contents(const fs::path& path) {
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(ReadFileBytes(path, bytes)) << path;
  return {bytes.begin(), bytes.end()};
}

class InterchangeCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(doc.OnOpenDocument(HOLMARK_SAMPLE_COURSE));
    // Drops what opening the sample left behind, so tests can compare the hints with just those a
    // command causes. The status messages are not cleared: the export test compares the whole
    // list, so opening must add none.
    host.hints.clear();
    host.titles.clear();
  }

  // The "(none)" result keeps a value that was never stored apart from one stored as an empty
  // text.
  std::string Remembered(const std::string& name) {
    const auto it = settings.values.find({kPaths, name});
    return it == settings.values.end() ? "(none)" : std::get<std::string>(it->second);
  }

  // Leaves two traces to check later: the changed name shows which course is loaded, and the
  // pushed action shows whether the undo history survived.
  void Edit() {
    doc.GetCourse().SetName("Heathmoor (edited)");
    doc.GetUndoHistory().PushEdit(std::make_unique<NoteAction>());
  }

  // Members are built in this order and destroyed in reverse, so the fakes exist before the
  // document and the commands that are given them, and outlive both.
  TempFolder folder;
  FakeDocumentHost host;
  FakeMessageBox messages;
  FakeFileDialogs dialogs;
  FakeRecentFileList recent;
  MemorySettingsBackend settings;
  FakeSummaryBox summaries;
  CHolmarkDoc doc{{host, messages, dialogs, recent, settings}};
  CInterchangeCommands commands{doc, dialogs, messages, summaries, settings};
};

}  // namespace

TEST_F(InterchangeCommands, TheMenuChoosesTheFormatAndTheFolderIsRemembered) {
  // Named .json, asked for as KML: the menu decides.
  const fs::path kml = folder.path / "course.json";
  dialogs.answers.push_back(kml.string());
  EXPECT_TRUE(commands.OnCommand(ID_EXPORT_KML));
  ASSERT_EQ(dialogs.requests.size(), 1u);
  const FileDialogRequest& request = dialogs.requests[0];
  EXPECT_EQ(request.kind, FileDialogKind::Save);
  EXPECT_EQ(request.defaultExtension, "kml");
  EXPECT_EQ(request.initialFileName, "heathmoor");
  EXPECT_EQ(request.filter, CInterchangeCommands::kKmlFilter);
  EXPECT_EQ(request.title, "Export KML");
  // Searching backwards from position 0 can match only at the very start, so 0 means the text
  // begins with the XML declaration and npos means it does not.
  EXPECT_EQ(Contents(kml).rfind("<?xml", 0), 0u);
  EXPECT_EQ(Remembered(CInterchangeCommands::kExportMapPath), folder.path.string());
  EXPECT_EQ(host.statusMessages, std::vector<std::string>{"Wrote 18 holes to course.json"});

  const fs::path geojson = folder.path / "course.geojson";
  dialogs.answers.push_back(geojson.string());
  commands.OnCommand(ID_EXPORT_GEOJSON);
  // The folder comes from the KML export above: both formats share one remembered folder.
  EXPECT_EQ(dialogs.requests[1].initialFolder, folder.path.string());
  EXPECT_EQ(dialogs.requests[1].defaultExtension, "geojson");
  EXPECT_EQ(dialogs.requests[1].title, "Export GeoJSON");
  EXPECT_EQ(nlohmann::json::parse(Contents(geojson))["type"], "FeatureCollection");
  EXPECT_EQ(host.statusMessages.back(), "Wrote 18 holes to course.geojson");

  // Exporting changes nothing of the course or the views.
  EXPECT_TRUE(messages.Silent());
  EXPECT_TRUE(summaries.shown.empty());
  EXPECT_FALSE(doc.GetCourse().IsModifiedDeep());
  EXPECT_TRUE(host.hints.empty());
}

TEST_F(InterchangeCommands, ExportCancelledOrFailedOrWithWarnings) {
  // An empty answer is a cancelled dialog; it must store no folder and show no message.
  dialogs.answers.push_back(std::nullopt);
  commands.OnCommand(ID_EXPORT_GEOJSON);
  EXPECT_TRUE(messages.Silent());
  EXPECT_EQ(Remembered(CInterchangeCommands::kExportMapPath), "(none)");

  // Both formats name the system's reason below the message.
  dialogs.answers.push_back((folder.path / "missing" / "x.kml").string());
  commands.OnCommand(ID_EXPORT_KML);
  {
    // The limit object lives only for this block, since the export to x.geojson further down has
    // to succeed.
    FileSizeLimit limit(100);
    dialogs.answers.push_back((folder.path / "large.geojson").string());
    commands.OnCommand(ID_EXPORT_GEOJSON);
  }
  EXPECT_EQ(messages.errors, (std::vector<std::string>{"Failed to export the course file",
                                                       "Failed to export the course file"}));
  EXPECT_EQ(messages.details,
            (std::vector<std::string>{"no such file or directory", "file too large"}));
  EXPECT_TRUE(summaries.shown.empty());
  EXPECT_TRUE(host.statusMessages.empty()) << "nothing was written";

  // One position that is not a number does not fail the export: the file is written without that
  // marker, and the summary box, not an error, reports the count.
  doc.GetCourse().holes[0]->typeLists[MarkerType::Tree].sets[0]->markers[0].latitude =
      std::numeric_limits<double>::quiet_NaN();
  const std::string path = (folder.path / "x.geojson").string();
  dialogs.answers.push_back(path);
  commands.OnCommand(ID_EXPORT_GEOJSON);
  EXPECT_EQ(summaries.shown,
            (std::vector<std::string>{"The course was exported to " + path +
                                      ".\n1 marker was left out: not a position on the globe"}));
}

TEST_F(InterchangeCommands, ADraftReplacesTheCourseLikeAnOpenedFile) {
  Edit();
  // Answering No gives up the edits and lets the import go on; Cancel, in the next test, stops it.
  messages.answers.push_back(MessageAnswer::No);
  dialogs.answers.push_back(HOLMARK_OSM_FIXTURE);
  EXPECT_TRUE(commands.OnCommand(ID_IMPORT_OSM));
  EXPECT_EQ(dialogs.requests[0].kind, FileDialogKind::Open);
  EXPECT_EQ(dialogs.requests[0].filter, CInterchangeCommands::kOsmFilter);
  EXPECT_EQ(dialogs.requests[0].title, "Import OpenStreetMap golf course");
  EXPECT_EQ(messages.questions, (std::vector<std::string>{"Save changes to heathmoor.pvs?"}));

  const CCourse& course = doc.GetCourse();
  EXPECT_EQ(course.name, "Fernhill Golf Club");
  ASSERT_EQ(course.GetHoleCount(), 3);
  EXPECT_EQ(course.holes[2]->name, "Hole 10: Long Drive");
  // The draft has no path of its own, so it is no longer tied to heathmoor.pvs and the title falls
  // back to "Untitled".
  EXPECT_EQ(course.filePath, "");
  EXPECT_TRUE(course.IsModifiedDeep()) << "a draft is not saved anywhere yet";
  EXPECT_TRUE(doc.GetUndoHistory().IsUndoEmpty());
  EXPECT_EQ(host.hints, (std::vector<UpdateHint>{UpdateHint::Course}));
  EXPECT_EQ(doc.GetTitle(), "Untitled");
  EXPECT_EQ(Remembered(CInterchangeCommands::kOpenStreetMapPath),
            fs::path(HOLMARK_OSM_FIXTURE).parent_path().string());

  // The expected summary comes from importing the same extract directly, so this test does not
  // depend on the wording of the report.
  CCourse expected;
  COsmCourseImporter importer;
  ASSERT_TRUE(importer.Import(HOLMARK_OSM_FIXTURE, expected));
  EXPECT_EQ(summaries.shown, (std::vector<std::string>{importer.Summary().Format()}));
}

TEST_F(InterchangeCommands, TheCourseStaysWhenTheUserCancelsOrTheExtractFails) {
  Edit();
  messages.answers.push_back(MessageAnswer::Cancel);
  dialogs.answers.push_back(HOLMARK_OSM_FIXTURE);
  commands.OnCommand(ID_IMPORT_OSM);
  EXPECT_EQ(doc.GetCourse().name, "Heathmoor (edited)");
  EXPECT_EQ(doc.GetCourse().GetHoleCount(), 18);
  EXPECT_FALSE(doc.GetUndoHistory().IsUndoEmpty());
  EXPECT_TRUE(summaries.shown.empty());

  // A failing extract asks nothing: the course is never at stake.
  messages.questions.clear();
  const fs::path extract = folder.path / "empty.osm";
  const std::string text = "<osm version=\"0.6\"></osm>";
  ASSERT_TRUE(WriteFileSafely(extract, {text.begin(), text.end()}));
  dialogs.answers.push_back(extract.string());
  commands.OnCommand(ID_IMPORT_OSM);
  // The edit from above is still unsaved, so a question would be due if the import asked before
  // reading the extract. Reading has to come first.
  EXPECT_TRUE(messages.questions.empty());
  EXPECT_EQ(messages.errors,
            (std::vector<std::string>{"Failed to import the OpenStreetMap extract\n"
                                      "the extract holds no way tagged golf=hole"}));
  EXPECT_EQ(doc.GetCourse().GetHoleCount(), 18);
  EXPECT_TRUE(host.hints.empty());
}

TEST_F(InterchangeCommands, OwnsOnlyItsThreeCommands) {
  SCommandState state;
  for (const int id : {ID_EXPORT_GEOJSON, ID_EXPORT_KML, ID_IMPORT_OSM}) {
    EXPECT_TRUE(commands.OnUpdateCommand(id, state));
    EXPECT_TRUE(state.enabled);
  }
  // False tells the caller that the id is not handled here.
  EXPECT_FALSE(commands.OnUpdateCommand(ID_FILE_SAVE, state));
  EXPECT_FALSE(commands.OnCommand(ID_FILE_SAVE));
}
