/*
 * Runs the whole application on a settings file in a temporary folder and checks the map import
 * and export commands of its File menu. Each test starts the application, queues answers for the
 * file choosers and message boxes to come, then runs a command on the main frame. Results are read
 * from the written files, the status bar, the document and the caption.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/command_table.h"
#include "app/settings_file_backend.h"
#include "application_fixture.h"
#include "formats/file_io.h"
#include "modal_answers.h"
#include "qt/holmark_application.h"
#include "qt/main_frame.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

const std::string kSample = (fs::path(HOLMARK_SOURCE_DIR) / "examples" / "heathmoor.pvs").string();
const std::string kExtract =
    (fs::path(HOLMARK_SOURCE_DIR) / "tests" / "interchange" / "data" / "fernhill.osm").string();

class InterchangeMenus : public ::testing::Test {
 protected:
  // Settings live in the test's own folder, so neither the user's settings nor those of another
  // test play a part.
  std::unique_ptr<CHolmarkApplication> Start(const std::vector<std::string>& arguments) {
    auto backend = std::make_unique<CSettingsFileBackend>(
        SettingsFileLocation(folder.path.c_str(), nullptr), "SOFTWARE\\Brackenfold\\Pinvale");
    auto app = std::make_unique<CHolmarkApplication>(std::move(backend));
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(app->Start(arguments));
    QApplication::processEvents();
    return app;
  }

  // Tests hold the application in a local variable, so it is destroyed before this folder.
  TempFolder folder;
  ModalAnswers windows;
};

// Titles are compared with their "&" included. Null when there is no such submenu.
QMenu* SubMenu(QMenu* menu, const QString& title) {
  for (QAction* action : menu->actions()) {
    if (action->menu() && action->text() == title) return action->menu();
  }
  return nullptr;
}

// Takes null and gives an empty list, so a missing submenu fails the comparison instead of
// crashing the test.
QStringList Texts(QMenu* menu) {
  QStringList texts;
  if (menu) {
    for (QAction* action : menu->actions()) {
      if (!action->isSeparator()) texts << action->text();
    }
  }
  return texts;
}

}  // namespace

TEST_F(InterchangeMenus, TheFileMenuOffersTheMapFormats) {
  auto app = Start({});
  QMenu* file = app->Frame().menuBar()->actions().front()->menu();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(Texts(SubMenu(file, "&Import")), QStringList({"&OpenStreetMap golf course..."}));
  EXPECT_EQ(Texts(SubMenu(file, "&Export")), QStringList({"&GeoJSON...", "&KML..."}));
  // Brings the enabled states up to date before they are read.
  app->Frame().UpdateCommandStates();
  for (const int id : {ID_IMPORT_OSM, ID_EXPORT_GEOJSON, ID_EXPORT_KML}) {
    EXPECT_TRUE(app->Frame().Action(id)->isEnabled()) << id;
  }
}

TEST_F(InterchangeMenus, AnExportTakesTheExtensionOfItsTypeAndSaysWhatItWrote) {
  auto app = Start({kSample});
  // Typed without an extension, as a user would.
  windows.ThenChooseFile((folder.path / "wensley").string());
  windows.Run([&] { app->Frame().RunCommand(ID_EXPORT_KML); });
  EXPECT_TRUE(fs::exists(folder.path / "wensley.kml"));
  // The message names the file with the added extension and without its folder.
  EXPECT_EQ(app->Frame().statusBar()->currentMessage(), "Wrote 18 holes to wensley.kml");
}

TEST_F(InterchangeMenus, ExportAndDraftThroughTheRealDialogs) {
  auto app = Start({kSample});
  const std::string geojson = (folder.path / "heathmoor.geojson").string();
  windows.ThenChooseFile(geojson);
  windows.Run([&] { app->Frame().RunCommand(ID_EXPORT_GEOJSON); });
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(ReadFileBytes(geojson, bytes));
  EXPECT_EQ(nlohmann::json::parse(bytes)["name"], "Heathmoor Links");

  QString headline, details;
  // Answers are queued in the order the windows appear: first the file chooser, then the summary.
  windows.ThenChooseFile(kExtract);
  windows.Then("the draft's summary", [&](QWidget& window) {
    auto* box = ModalAs<QMessageBox>(window);
    ASSERT_NE(box, nullptr);
    headline = box->text();
    details = box->informativeText();
    box->close();
  });
  windows.Run([&] { app->Frame().RunCommand(ID_IMPORT_OSM); });
  EXPECT_EQ(headline, "Drafted 3 holes with 15 features from fernhill.osm.");
  EXPECT_TRUE(details.contains("golf=cartpath: 2")) << details.toStdString();
  // The draft replaces the sample course rather than adding to it.
  EXPECT_EQ(app->Document().GetCourse().GetHoleCount(), 3);
  EXPECT_EQ(Caption(app->Frame()), "Untitled* - holmark") << "a draft not yet saved";
}
