// The imagery in the whole editor, offscreen: the menus, the real dialogs, the Imagery dock, the
// status-bar line, the layers a course file gets back, thumbnails and the hole book.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "app/command_table.h"
#include "application_fixture.h"
#include "layers/course_imagery.h"
#include "layers/imagery_layer_stack.h"
#include "modal_answers.h"
#include "qt/holmark_view.h"
#include "qt/imagery_dock.h"
#include "qt/qt_tile_service_window.h"
#include "qt/thumbnail_view.h"
#include "raster_fixture.h"
#include "tile_server.h"
#include "view_fixture.h"

namespace {

// The longest wait, in milliseconds, for work done in the background. QTest::qWaitFor returns as
// soon as its condition holds, so only a failing test takes this long.
constexpr int kWait = 15000;

QMenu* MenuOf(CMainFrame& frame, const QString& title) {
  for (QAction* action : frame.menuBar()->actions()) {
    // Titles are compared with their & marks, as in &File. Without a match the result is null.
    if (action->text() == title) return action->menu();
  }
  return nullptr;
}

QStringList Texts(const QMenu* menu) {
  QStringList texts;
  // A missing menu gives an empty list, so the test fails on the comparison and does not crash
  // here.
  if (!menu) return texts;
  for (QAction* action : menu->actions()) {
    // Disabled items are kept, which is how the greyed (none) entry can be checked.
    if (!action->isSeparator() && action->isVisible()) texts << action->text();
  }
  return texts;
}

// The shade of the test rasters between their marks. All three channels must match exactly, so a
// pixel blended with something else does not count.
bool IsGrey(QRgb pixel) {
  return qRed(pixel) == kBackgroundGrey && qGreen(pixel) == kBackgroundGrey &&
         qBlue(pixel) == kBackgroundGrey;
}

// A course whose first hole lies over a marked raster of the folder, and that raster.
class ImageryMenus : public Application {
 protected:
  void SetUp() override {
    // The same marks and centre serve the raster and the hole, which is what puts one on top of
    // the other.
    std::vector<SMark> marks = MarksAround(kCentre);
    DatasetPtr raster = MakeMarkedRaster(
        {"EPSG:32631", kCentre.latitude, kCentre.longitude, 0.5, 1200, 1200}, marks);
    ortho = (folder.path / "ortho.tif").string();
    ASSERT_TRUE(WriteRaster(*raster, ortho, "GTiff", {"TILED=YES"}, 2));
    CCourse course;
    // The default course supplies the first hole, which the next line fills.
    course.ResetToDefault();
    BuildMarkedHole(*course.holes[0], kCentre, 30, {});
    coursePath = (folder.path / "marked.pvs").string();
    bool contentFault = false;
    // A failure here or in writing the raster makes gtest skip the test body, so no test starts
    // the editor with missing files.
    ASSERT_TRUE(SaveCourseFile(CourseFileFormat::Binary, course, coursePath, contentFault));
  }

  CImageryLayerStack& Stack(CHolmarkApplication& app) { return app.Imagery().Stack(); }
  // Waits until no layer is opening any more.
  bool Opened(CHolmarkApplication& app) {
    // Also true when a layer has failed or when there is none at all. The tests therefore check
    // the number of layers, their state or the picture afterwards.
    return QTest::qWaitFor(
        [&] {
          const auto& layers = Stack(app).Layers();
          return std::none_of(layers.begin(), layers.end(), [](const SStackedLayer& l) {
            return l.state == LayerState::Opening;
          });
        },
        kWait);
  }
  // Waits until the course view shows the raster's grey in its top-left corner.
  bool ViewShowsImagery(CHolmarkApplication& app) {
    // Each try grabs the view anew, so imagery that arrives later is seen. The corner lies away
    // from the hole's symbols, where only the background or the imagery can show.
    return QTest::qWaitFor([&] { return IsGrey(app.CourseView().grab().toImage().pixel(8, 8)); },
                           kWait);
  }

  // Used for the raster, for the hole and for the second raster of the dock test, so all of them
  // overlap.
  const SMark kCentre{0.9, 0.1};
  std::string ortho;
  std::string coursePath;
  // Shared by a whole test: replies are queued here just before the command that opens the window.
  ModalAnswers windows;
};

TEST_F(ImageryMenus, TheFileAndViewMenusOfferTheImagery) {
  auto app = Start({});
  CMainFrame& frame = app->Frame();
  // Brings the items up to date with the editor before their enabled and ticked states are read.
  frame.UpdateCommandStates();
  const QStringList file = Texts(MenuOf(frame, "&File"));
  EXPECT_TRUE(file.contains("A&dd imagery...")) << file.join(", ").toStdString();
  EXPECT_TRUE(file.contains("Add &tile service..."));
  QMenu* recent = nullptr;
  for (QAction* action : MenuOf(frame, "&File")->actions()) {
    // The submenu is found by its text among the actions of the File menu and stays null if it is
    // not there.
    if (action->text() == "Recent ima&gery") recent = action->menu();
  }
  ASSERT_NE(recent, nullptr);
  EXPECT_EQ(Texts(recent), QStringList{"(none)"});
  EXPECT_FALSE(frame.Action(ID_RECENT_IMAGERY_FIRST)->isEnabled());
  // Both options start unticked in a fresh editor.
  for (const int id : {ID_VIEW_IMAGERY, ID_IMAGERY_IN_THUMBNAILS}) {
    QAction* action = frame.Action(id);
    EXPECT_TRUE(Texts(MenuOf(frame, "&View")).contains(action->text()));
    EXPECT_TRUE(action->isEnabled());
    EXPECT_TRUE(action->isCheckable());
    EXPECT_FALSE(action->isChecked());
  }
  EXPECT_EQ(frame.Action(ID_ADD_IMAGERY)->statusTip().toStdString(), StatusPrompt(ID_ADD_IMAGERY));
  // View > Imagery shows the dock and ticks the item; closing the dock unticks it.
  frame.RunCommand(ID_VIEW_IMAGERY);
  EXPECT_FALSE(app->Imagery().Dock().isHidden());
  EXPECT_TRUE(frame.Action(ID_VIEW_IMAGERY)->isChecked());
  app->Imagery().Dock().close();
  // The dock was closed as a widget, without a command, so the states are brought up to date
  // before the tick is read.
  frame.UpdateCommandStates();
  EXPECT_FALSE(frame.Action(ID_VIEW_IMAGERY)->isChecked());
}

TEST_F(ImageryMenus, ImageryAddedThroughTheFileDialogLiesUnderTheHole) {
  auto app = Start({coursePath});
  // Before any imagery is added the corner is not grey, so grey there later can only come from the
  // raster.
  EXPECT_FALSE(IsGrey(app->CourseView().grab().toImage().pixel(8, 8)));
  windows.ThenChooseFile(ortho);
  windows.Run([&] { app->Frame().RunCommand(ID_ADD_IMAGERY); });
  // The command returns while the file may still be opening in the background.
  ASSERT_TRUE(Opened(*app));
  CImageryDock& dock = app->Imagery().Dock();
  EXPECT_FALSE(dock.isHidden()) << "a new layer shows the panel";
  ASSERT_EQ(dock.List().count(), 1);
  EXPECT_EQ(dock.List().item(0)->text(), "ortho.tif");
  EXPECT_EQ(dock.List().item(0)->checkState(), Qt::Checked);
  EXPECT_TRUE(ViewShowsImagery(*app));
  // The status line is for trouble with the imagery, and there is none here.
  EXPECT_TRUE(app->Imagery().StatusLine().isHidden());
  // The recent entry is read after an update of the states. It holds a number as its key, the file
  // name and the full path.
  app->Frame().UpdateCommandStates();
  EXPECT_EQ(app->Frame().Action(ID_RECENT_IMAGERY_FIRST)->text().toStdString(),
            "&1 ortho.tif - " + ortho);
}

TEST_F(ImageryMenus, ImageryThatCannotBeReadGivesOneMessageAndNoLayer) {
  auto app = Start({coursePath});
  std::vector<SMark> none;
  DatasetPtr raster = MakeMarkedRaster({"EPSG:32631", 0.9, 0.1, 0.5, 64, 64}, none);
  // Only the PNG's own bytes go into the folder, with no side file to tell where the picture lies
  // on the earth, and the editor is expected to refuse it.
  const std::vector<std::uint8_t> png = EncodeRaster(*raster, "PNG");
  const std::string bare = (folder.path / "bare.png").string();
  ASSERT_TRUE(WriteFileSafely(bare, png));
  // Filled by the reply to the message box; the text also serves as the sign that the box has
  // appeared.
  QString text, detail;
  windows.ThenChooseFile(bare);
  windows.Then("the failure", [&](QWidget& window) {
    auto* box = ModalAs<QMessageBox>(window);
    ASSERT_NE(box, nullptr);
    text = box->text();
    detail = box->informativeText();
    box->close();
  });
  windows.Run([&] {
    // The wait belongs inside Run, because the reply to the message box must still be ready when
    // the failure arrives.
    app->Frame().RunCommand(ID_ADD_IMAGERY);
    // The file opens on another thread; its failure comes back through the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !text.isEmpty(); }, kWait));
  });
  EXPECT_EQ(text, "Failed to open the imagery");
  EXPECT_TRUE(detail.startsWith("bare.png: ")) << detail.toStdString();
  EXPECT_EQ(app->Imagery().Dock().List().count(), 0);
}

TEST_F(ImageryMenus, ATileServiceComesThroughItsDialogAndABrokenOneGivesAStatusLine) {
  // Both are filled in by BlockCentre on the next line, so that call has to come before the raster
  // and the server are made from them.
  int firstX = 0, firstY = 0;
  std::vector<SMark> marks = MarksAround(BlockCentre(firstX, firstY));
  DatasetPtr raster =
      MakeMercatorRaster(kTileZoom, firstX, firstY, kBlockTiles, kBlockTiles, marks);
  CTestTileServer server(*raster, kTileZoom, firstX, firstY);
  ASSERT_TRUE(server.IsListening());
  CCourse course;
  course.ResetToDefault();
  // The hole lies at the centre of the block that the server offers, so the view asks for tiles
  // that exist there.
  BuildMarkedHole(*course.holes[0], BlockCentre(firstX, firstY), 0, {});
  const std::string tiled = (folder.path / "tiled.pvsx").string();
  bool contentFault = false;
  ASSERT_TRUE(SaveCourseFile(CourseFileFormat::Xml, course, tiled, contentFault));
  auto app = Start({tiled});

  // Two services on the same server: one that delivers tiles, and one whose tiles fail. The
  // address is a std::string so that the table owns it.
  const struct {
    std::string location;
    const char* name;
    const char* attribution;
  } services[] = {{server.Template("ok"), "Local tiles", "\u00a9 Test survey"},
                  {server.Template("fail"), "Failing tiles", ""}};
  for (const auto& service : services) {
    // The reply may refer to the loop variable, because it runs within the same pass, during the
    // Run call below.
    windows.Then("the tile service dialog", [&](QWidget& window) {
      auto* dialog = ModalAs<CQtTileServiceWindow>(window);
      ASSERT_NE(dialog, nullptr);
      auto* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
      // Add is possible only once the form is filled in; the button is checked before and after.
      EXPECT_FALSE(ok->isEnabled()) << "nothing to add yet";
      dialog->Location().setEditText(QString::fromStdString(service.location));
      dialog->Name().setText(service.name);
      dialog->Attribution().setText(QString::fromUtf8(service.attribution));
      ASSERT_TRUE(ok->isEnabled());
      ok->click();
    });
    windows.Run([&] { app->Frame().RunCommand(ID_ADD_TILE_SERVICE); });
    // Waiting inside the loop fixes the order of the layers: the service added last is on top, so
    // Failing tiles is row 0 and Local tiles is row 1.
    ASSERT_TRUE(Opened(*app));
  }
  QListWidget& list = app->Imagery().Dock().List();
  ASSERT_EQ(list.count(), 2);
  // The attribution forms the second line of the item.
  EXPECT_EQ(list.item(1)->text(), QString::fromUtf8("Local tiles\n\u00a9 Test survey"));
  // The failing service's tiles answer 500: one line in the status bar, no message box.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return app->Imagery().StatusLine().text().startsWith("Imagery \"Failing tiles\": "); },
      kWait))
      << app->Imagery().StatusLine().text().toStdString();
  EXPECT_FALSE(app->Imagery().StatusLine().isHidden());
  // This service was given no attribution, yet its item has a second line as well.
  EXPECT_TRUE(list.item(0)->text().startsWith("Failing tiles\n"))
      << list.item(0)->text().toStdString();
  // A message box would be a modal window, so none may be open at this point.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // Hidden, the failing service says nothing more.
  list.item(0)->setCheckState(Qt::Unchecked);
  // Read at once, without a wait: hiding the layer has to clear the line directly.
  EXPECT_EQ(app->Imagery().StatusLine().text(), "");
}

TEST_F(ImageryMenus, TheDockShowsHidesOrdersAndFadesTheLayers) {
  auto app = Start({coursePath});
  const std::string second = (folder.path / "second.tif").string();
  std::vector<SMark> none;
  DatasetPtr raster =
      MakeMarkedRaster({"EPSG:32631", kCentre.latitude, kCentre.longitude, 1.0, 512, 512}, none);
  ASSERT_TRUE(WriteRaster(*raster, second, "GTiff"));
  app->Imagery().AddSource(ortho);
  // Added second and therefore on top, so the list reads second.tif, ortho.tif.
  app->Imagery().AddSource(second);
  ASSERT_TRUE(Opened(*app));
  CImageryDock& dock = app->Imagery().Dock();
  QListWidget& list = dock.List();
  // Reads the list afresh at each call, so it can be used after every change.
  const auto names = [&] {
    QStringList texts;
    for (int i = 0; i < list.count(); ++i) texts << list.item(i)->text();
    return texts;
  };
  ASSERT_EQ(names(), (QStringList{"second.tif", "ortho.tif"}));
  const auto button = [&](const QString& text) {
    for (QPushButton* b : dock.findChildren<QPushButton*>()) {
      if (b->text() == text) return b;
    }
    // The cast gives both returns the same type, which the lambda needs to deduce its result.
    return static_cast<QPushButton*>(nullptr);
  };
  EXPECT_FALSE(button("Remove")->isEnabled()) << "nothing selected";

  // The top row can go down but not up.
  list.setCurrentRow(0);
  EXPECT_TRUE(button("Down")->isEnabled());
  EXPECT_FALSE(button("Up")->isEnabled());
  button("Down")->click();
  EXPECT_EQ(names(), (QStringList{"ortho.tif", "second.tif"}));
  EXPECT_EQ(list.currentRow(), 1) << "the selection follows its layer";
  // Acts on the selected row, which is now second.tif at 1. The stack counts in the same order as
  // the list, so its layer 1 has to take the value.
  dock.Opacity().setValue(35);
  EXPECT_EQ(Stack(*app).Layers()[1].settings.opacityPercent, 35);
  list.item(0)->setCheckState(Qt::Unchecked);
  EXPECT_FALSE(Stack(*app).Layers()[0].settings.visible);
  // A row dragged to another place.
  list.model()->moveRow(QModelIndex(), 1, QModelIndex(), 0);
  EXPECT_EQ(names(), (QStringList{"second.tif", "ortho.tif"}));
  EXPECT_EQ(Stack(*app).NameOf(0), "second.tif");
  // Row 1 is ortho.tif after the move, so second.tif is what remains.
  list.setCurrentRow(1);
  ASSERT_TRUE(button("Remove")->isEnabled());
  button("Remove")->click();
  EXPECT_EQ(names(), QStringList{"second.tif"});
}

TEST_F(ImageryMenus, ACourseSavedWithImageryGetsItBackWhenOpenedAgain) {
  const std::string saved = (folder.path / "traced.pvs").string();
  {
    // This first editor lives only in the inner block and is gone before the second one starts, so
    // the layer can come back only from what was stored.
    auto app = Start({});
    EXPECT_EQ(app->Imagery().Dock().List().count(), 0) << "a new course has no imagery";
    app->Imagery().AddSource(ortho);
    ASSERT_TRUE(Opened(*app));
    // The imagery was added to a course that had no file yet; saving it under a name ties the two
    // together.
    windows.ThenChooseFile(saved);
    windows.Run([&] { app->Frame().RunCommand(ID_FILE_SAVE_AS); });
    ASSERT_EQ(app->Imagery().Course().Path(), saved);
    // The new course empties the dock, so the layer counted after reopening is not a leftover.
    app->Frame().RunCommand(ID_FILE_NEW);
    EXPECT_EQ(app->Imagery().Dock().List().count(), 0);
    ASSERT_TRUE(app->Document().OnOpenDocument(saved));
    // Counted without waiting, since the layer is listed while its file is still opening.
    EXPECT_EQ(app->Imagery().Dock().List().count(), 1);
  }
  // And after a restart.
  auto app = Start({saved});
  ASSERT_TRUE(Opened(*app));
  ASSERT_EQ(app->Imagery().Dock().List().count(), 1);
  // Opened would be content with a failed layer too, so the state is checked as well.
  EXPECT_EQ(Stack(*app).Layers()[0].state, LayerState::Open);
  EXPECT_EQ(Stack(*app).Layers()[0].settings.source.location, ortho);
}

TEST_F(ImageryMenus, ThumbnailsShowTheImageryOnlyWhenAsked) {
  // The imagery comes from the command line here, so neither a file dialog nor the dock is
  // involved.
  auto app = Start({coursePath, "--imagery", ortho});
  ASSERT_TRUE(Opened(*app));
  ASSERT_EQ(app->Imagery().Dock().List().count(), 1) << "the command line's imagery";
  CThumbnailView& holeList = app->HoleList();
  // Inside the first thumbnail, near its top-left corner.
  const auto corner = [&] { return holeList.grab().toImage().pixel(4, 19); };
  // Something that must not appear cannot be waited for; the pause gives imagery drawn by mistake
  // time to show.
  QTest::qWait(200);
  EXPECT_FALSE(IsGrey(corner()));
  app->Frame().RunCommand(ID_IMAGERY_IN_THUMBNAILS);
  // The thumbnails get their imagery in the background, so the first grey may take a while.
  EXPECT_TRUE(QTest::qWaitFor([&] { return IsGrey(corner()); }, kWait));
  app->Frame().RunCommand(ID_IMAGERY_IN_THUMBNAILS);
  // The same command switches the option off again, and the next drawing has to be without
  // imagery, with no wait.
  EXPECT_FALSE(IsGrey(corner()));
}

TEST_F(ImageryMenus, TheHoleBookCarriesTheImagery) {
  auto app = Start({coursePath});
  // Exports the book through the file dialog and returns the bytes of the PDF as a string to
  // search in. Building it from the iterators keeps zero bytes. Each call uses a name of its own,
  // so no question about replacing a file comes up.
  const auto book = [&](const std::string& name) {
    const std::string path = (folder.path / name).string();
    windows.ThenChooseFile(path);
    windows.Run([&] { app->Frame().RunCommand(ID_EXPORT_HOLE_BOOK); });
    std::vector<std::uint8_t> bytes;
    // A file that could not be read would give an empty string, which the first search below would
    // accept, so the failure is reported here.
    EXPECT_TRUE(ReadFileBytes(path, bytes));
    return std::string(bytes.begin(), bytes.end());
  };
  // The text marks a picture object in a PDF. A book without imagery has none, so finding one in
  // the second book shows that the imagery was put in.
  EXPECT_EQ(book("plain.pdf").find("/Subtype /Image"), std::string::npos);
  app->Imagery().AddSource(ortho);
  ASSERT_TRUE(Opened(*app));
  EXPECT_NE(book("imagery.pdf").find("/Subtype /Image"), std::string::npos);
}

}  // namespace
