/*
 * Drives the imagery menu commands by their ids, with a real layer stack, memory and panel, and
 * fakes for the dialogs, the panel's window and the message box. A chosen source is listed in the
 * stack at once and opens in the background; only after SettleOpening is it known whether it joins
 * the recent list or is reported and taken off. The answers a dialog will give are queued before
 * the command that shows it.
 */
#include "layers/imagery_commands.h"

#include <gtest/gtest.h>

#include "app/command_table.h"
#include "app/settings_catalogue.h"
#include "app/settings_key.h"
#include "fake_file_dialogs.h"
#include "fake_imagery_panel_window.h"
#include "fake_message_box.h"
#include "fake_tile_service_form.h"
#include "layers/course_imagery_memory.h"
#include "layers/imagery_panel.h"
#include "layers_fixture.h"
#include "memory_settings_backend.h"

namespace {

const SMark kCentre{0.9, 0.1};

class ImageryCommands : public ::testing::Test, public LayersFixture {
 protected:
  // An id the commands do not handle fails the test here, and the untouched default state is
  // returned.
  SCommandState State(int id) {
    SCommandState state;
    EXPECT_TRUE(commands.OnUpdateCommand(id, state)) << id;
    return state;
  }

  CCourseImageryMemory memory{folder.path / "imagery.json"};
  FakeImageryPanelWindow window;
  CImageryPanel panel{stack, window};
  FakeFileDialogs dialogs;
  FakeTileServiceForm tileServices;
  FakeMessageBox messages;
  MemorySettingsBackend settings;
  // Comes after everything it is handed, since members are built in the order of declaration.
  CImageryCommands commands{
      SImageryCommandServices{stack, memory, panel, dialogs, tileServices, messages, settings}};
};

TEST_F(ImageryCommands, AddImageryOpensTheChosenFileAndShowsThePanel) {
  const std::string ortho = Raster("ortho.tif", kCentre);
  dialogs.answers.push_back(ortho);
  ASSERT_TRUE(commands.OnCommand(ID_ADD_IMAGERY));
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(dialogs.requests[0].kind, FileDialogKind::Open);
  EXPECT_EQ(dialogs.requests[0].title, "Add imagery");
  EXPECT_EQ(dialogs.requests[0].filter, CImageryCommands::kFileFilter);
  EXPECT_TRUE(window.shown);
  EXPECT_EQ(Locations(), std::vector<std::string>{ortho});
  ASSERT_TRUE(SettleOpening());
  EXPECT_TRUE(messages.Silent());
  ASSERT_EQ(memory.Recent().size(), 1u);
  EXPECT_EQ(memory.Recent()[0].location, ortho);
  // The dialog starts where the file was chosen the next time.
  dialogs.answers.push_back(std::nullopt);
  commands.OnCommand(ID_ADD_IMAGERY);
  EXPECT_EQ(dialogs.requests[1].initialFolder, folder.path.string());
  // The same file again adds nothing: the panel comes up with that layer selected, under the
  // one added since.
  const std::string second = Raster("second.tif", kCentre);
  dialogs.answers.push_back(second);
  commands.OnCommand(ID_ADD_IMAGERY);
  ASSERT_TRUE(SettleOpening());
  // Both the window's shown flag and the selection are set to something else first, so the checks
  // below can only pass if the repeated command itself brings up the panel and selects the row.
  // The stack is then second.tif, ortho, which puts ortho at row 1.
  window.shown = false;
  panel.Select(0);
  dialogs.answers.push_back(ortho);
  commands.OnCommand(ID_ADD_IMAGERY);
  ASSERT_EQ(stack.Layers().size(), 2u);
  EXPECT_EQ(stack.Layers()[1].settings.source.location, ortho);
  EXPECT_TRUE(window.shown);
  EXPECT_EQ(window.selection.row, 1);
  EXPECT_TRUE(messages.Silent());
}

TEST_F(ImageryCommands, ImageryThatCannotBeReadSaysSoOnceAndAddsNothing) {
  const struct {
    const char* name;
    int command;
    std::string location;
  } cases[] = {
      {"a picture without georeferencing", ID_ADD_IMAGERY, UnplacedImage("bare.png")},
      {"a file that went", ID_ADD_IMAGERY, (folder.path / "gone.tif").string()},
      {"a template without its tile numbers", ID_ADD_TILE_SERVICE, "http://127.0.0.1:1/tiles.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fake keeps collecting messages, so each case starts from an empty list to count its own
    // error alone.
    messages.errors.clear();
    messages.details.clear();
    if (c.command == ID_ADD_IMAGERY) {
      dialogs.answers.push_back(c.location);
    } else {
      tileServices.answers.push_back(STileServiceFields{c.location, "Broken", ""});
    }
    commands.OnCommand(c.command);
    // The command returns before the source has been tried; the message and the removal from the
    // stack come with the settled outcome.
    ASSERT_TRUE(SettleOpening());
    EXPECT_EQ(messages.errors, std::vector<std::string>{CImageryCommands::kFailedToOpen});
    ASSERT_EQ(messages.details.size(), 1u);
    EXPECT_NE(messages.details[0], "");
    EXPECT_TRUE(stack.Layers().empty());
    EXPECT_TRUE(memory.Recent().empty()) << "only what opened is recent";
  }
}

TEST_F(ImageryCommands, AddTileServiceTakesTheTemplateNameAndCredit) {
  const STileServiceFields service{"https://{s}.tiles.example/{z}/{x}/{y}.png", "Example",
                                   "\u00a9 Example"};
  tileServices.answers.push_back(service);
  commands.OnCommand(ID_ADD_TILE_SERVICE);
  ASSERT_TRUE(SettleOpening());
  ASSERT_EQ(stack.Layers().size(), 1u);
  // The name typed in the form is used, not one made from the template.
  EXPECT_EQ(stack.NameOf(0), "Example");
  EXPECT_EQ(stack.AttributionOf(0), "\u00a9 Example");
  // The next dialog lists the services used lately, not the files.
  dialogs.answers.push_back(Raster("ortho.tif", kCentre));
  commands.OnCommand(ID_ADD_IMAGERY);
  ASSERT_TRUE(SettleOpening());
  // The form is shown a second time only to record the recent list it was given, at index 1; index
  // 0 belongs to the first showing. By then a file has been added as well, and it must not be
  // among the services.
  tileServices.answers.push_back(std::nullopt);
  commands.OnCommand(ID_ADD_TILE_SERVICE);
  ASSERT_EQ(tileServices.shownRecent.size(), 2u);
  EXPECT_EQ(tileServices.shownRecent[1], std::vector<STileServiceFields>{service});
  EXPECT_EQ(stack.Layers().size(), 2u) << "a cancelled dialog adds nothing";
}

// The recent items are a run of ids from ID_RECENT_IMAGERY_FIRST to ID_RECENT_IMAGERY_LAST, and
// the offset from the first is the place in the list. With nothing to list, the first item alone
// stays visible, disabled, as a placeholder.
TEST_F(ImageryCommands, RecentImageryListsTheSourcesAddedLatelyAndAddsThemAgain) {
  const SCommandState empty = State(ID_RECENT_IMAGERY_FIRST);
  EXPECT_FALSE(empty.enabled);
  EXPECT_TRUE(empty.visible) << "an empty list shows that it is empty";
  EXPECT_EQ(empty.text, "(none)");
  EXPECT_FALSE(State(ID_RECENT_IMAGERY_FIRST + 1).visible);

  // The ampersand is there to show that the item text carries the file name unchanged.
  const std::string first = Raster("a&b.tif", kCentre);
  const std::string second = Raster("second.tif", kCentre);
  // The files are added in the order first, second, and the latest comes first in the menu: offset
  // 0 reads "1 second.tif" and offset 1 reads "2 a&b.tif", each followed by the full path.
  for (const std::string& file : {first, second}) {
    dialogs.answers.push_back(file);
    commands.OnCommand(ID_ADD_IMAGERY);
    ASSERT_TRUE(SettleOpening());
  }
  const struct {
    int id;
    bool visible;
    std::string text;
  } items[] = {
      {ID_RECENT_IMAGERY_FIRST, true, "1 second.tif - " + second},
      {ID_RECENT_IMAGERY_FIRST + 1, true, "2 a&b.tif - " + first},
      {ID_RECENT_IMAGERY_FIRST + 2, false, ""},
      {ID_RECENT_IMAGERY_LAST, false, ""},
  };
  for (const auto& item : items) {
    SCOPED_TRACE(item.id);
    const SCommandState state = State(item.id);
    EXPECT_EQ(state.visible, item.visible);
    EXPECT_EQ(state.enabled, item.visible);
    if (item.visible) {
      EXPECT_EQ(state.text, item.text);
    }
  }
  // The stack is emptied because a source it already lists would not be added again. The recent
  // list is kept apart from the stack and survives this.
  stack.Replace({});
  commands.OnCommand(ID_RECENT_IMAGERY_FIRST + 1);
  EXPECT_EQ(Locations(), std::vector<std::string>{first});
  ASSERT_TRUE(SettleOpening());
  EXPECT_EQ(memory.Recent()[0].location, first) << "added again, it comes first";
}

TEST_F(ImageryCommands, TheViewMenuShowsThePanelAndSwitchesThumbnailImagery) {
  std::vector<bool> switched;
  // Setting the switch calls it at once with the current value, so the receiver starts in step
  // without asking; the command then adds the second entry.
  commands.SetThumbnailSwitch([&](bool on) { switched.push_back(on); });
  EXPECT_EQ(switched, std::vector<bool>{false}) << "off until asked for";
  EXPECT_FALSE(State(ID_IMAGERY_IN_THUMBNAILS).checked);
  commands.OnCommand(ID_IMAGERY_IN_THUMBNAILS);
  EXPECT_EQ(switched, (std::vector<bool>{false, true}));
  EXPECT_TRUE(State(ID_IMAGERY_IN_THUMBNAILS).checked);
  CSettingsKey key = ApplicationSettingsKey(settings);
  key.AppendSubKey(settings::kPreferences);
  EXPECT_TRUE(settings::ReadFlag(key, settings::kThumbnailImagery)) << "kept for the next run";
  // A second command object built on the same settings takes the place of the next run and must
  // read the flag back.
  EXPECT_TRUE(CImageryCommands(SImageryCommandServices{stack, memory, panel, dialogs, tileServices,
                                                       messages, settings})
                  .ThumbnailImagery());

  EXPECT_FALSE(State(ID_VIEW_IMAGERY).checked);
  commands.OnCommand(ID_VIEW_IMAGERY);
  EXPECT_TRUE(window.shown);
  EXPECT_TRUE(State(ID_VIEW_IMAGERY).checked);
  // False tells the caller that the id is not an imagery command.
  EXPECT_FALSE(commands.OnCommand(ID_ZOOM_IN));
}

TEST_F(ImageryCommands, ASourceFromTheCommandLineIsTakenByItsWholePathAndOnlyOnce) {
  const std::string ortho = Raster("ortho.tif", kCentre);
  const std::filesystem::path here = std::filesystem::current_path();
  // A relative location is resolved against the current folder, so that is moved to the raster's
  // folder while the sources are added. Both spellings then name the same file, and the second
  // adds nothing.
  std::filesystem::current_path(folder.path);
  commands.AddSource({.location = "./ortho.tif"});
  commands.AddSource({.location = ortho});
  // The current folder belongs to the whole process; it is put back before any check that could
  // end the test early, so that later tests do not inherit it.
  std::filesystem::current_path(here);
  EXPECT_EQ(Locations(), std::vector<std::string>{ortho});
  ASSERT_TRUE(SettleOpening());
  EXPECT_EQ(stack.Layers()[0].state, LayerState::Open);
}

}  // namespace
