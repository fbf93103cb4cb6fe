#pragma once

#include <string>
#include <string_view>
#include <vector>

// Command numbers shared by the menus, the accelerators, the toolbar and the status-bar prompts.
enum CommandId : int {
  ID_FILE_NEW = 57600,
  ID_FILE_OPEN = 57601,
  ID_FILE_SAVE = 57603,
  ID_FILE_SAVE_AS = 57604,
  ID_FILE_PRINT = 57607,
  ID_FILE_PRINT_PREVIEW = 57609,
  ID_FILE_MRU_FILE1 = 57616,
  ID_FILE_MRU_FILE4 = 57619,
  ID_APP_EXIT = 57665,
  ID_APP_ABOUT = 57664,
  ID_HELP_INDEX = 57666,
  ID_HELP = 57670,
  ID_EDIT_COPY = 57634,
  ID_EDIT_CUT = 57635,
  ID_EDIT_PASTE = 57637,
  ID_EDIT_UNDO = 57643,
  ID_EDIT_REDO = 57644,
  ID_NEXT_PANE = 57680,
  ID_PREV_PANE = 57681,
  ID_VIEW_TOOLBAR = 59392,
  ID_VIEW_STATUS_BAR = 59393,
  ID_ZOOM_IN = 32777,
  ID_ZOOM_OUT = 32778,
  ID_ZOOM_AREA = 32779,
  ID_SELECT = 32782,
  ID_MARKER_WATER = 32786,
  ID_MARKER_SAND = 32796,
  ID_MARKER_GREEN = 32797,
  ID_MARKER_OOB = 32798,
  ID_MARKER_TARGET = 32800,
  ID_MARKER_FAIRWAY = 32801,
  ID_MARKER_TREE = 32802,
  ID_MARKER_OTHER = 32803,
  ID_LINK = 32804,
  ID_UNLINK = 32805,
  ID_FLOOD = 32807,
  ID_DELETE = 32810,
  ID_UNFLOOD = 32823,
  ID_MARKER_TEE = 32826,
  ID_CLIPBOARD_IMPORT = 32828,
  ID_GOOGLE_EARTH_IMPORT = 32829,
  ID_HELP_CONTENTS = 32830,
  ID_HELP_SEARCH = 32832,
  ID_MEASURE = 32835,
  ID_ZOOM_RIGHT_OUT = 32837,
  ID_IMPERIAL_UNITS = 32839,
  ID_IMAGE_TO_CLIPBOARD = 32840,
  ID_IMAGE_WITH_TGT_REF = 32842,
  ID_IMAGE_WITH_SCALE = 32843,
  ID_EXPORT_HOLES = 32845,
  ID_WHOLE_COURSE = 32847,
  ID_IMAGE_WITH_HOLE_NUMBERS = 32848,
  ID_COMMENTS = 32856,
  ID_OFFSET_REMOVE_COURSE = 32867,
  ID_OFFSET_REMOVE_HOLE = 32868,
  ID_OFFSET_REMOVE_ALL_HOLES = 32869,
  ID_SHOW_MARKERS = 32870,
  ID_SHOW_HEIGHT_LINES = 32871,
  ID_PASTE_HEIGHT = 32872,
  ID_FLATTEN_HOLE = 32873,
  ID_FLATTEN_COURSE = 32874,
  ID_SET_HEIGHT = 32877,
  // Places the hole's reference marker where the user clicks.
  ID_MARKER_REFERENCE = 33000,
  ID_HEIGHTS_FROM_ELEVATION = 33001,
  ID_EXPORT_HOLE_BOOK = 32890,
  ID_EXPORT_GEOJSON = 32950,
  ID_EXPORT_KML = 32951,
  ID_IMPORT_OSM = 32952,
  ID_GPS_IMPORT = 32960,
  ID_CHECK_COURSE = 32970,
  ID_PAGE_YARDAGES = 32971,
  ID_ADD_IMAGERY = 32980,
  ID_ADD_TILE_SERVICE = 32981,
  ID_VIEW_IMAGERY = 32982,
  ID_IMAGERY_IN_THUMBNAILS = 32983,
  // The recent imagery, newest first: eight items in a row.
  ID_RECENT_IMAGERY_FIRST = 32984,
  ID_RECENT_IMAGERY_LAST = 32991,
  ID_PASTE_HERE = 33010,
};

// Marks a separator in menus and the toolbar.
inline constexpr int kSeparator = 0;

struct SCommandText {
  int id;
  // "&" marks the mnemonic; "\t" separates the key name shown in menus.
  const char* menuText;
  // The resource string: the status-bar prompt, then "\n" and the tooltip when there is one.
  const char* prompt;
};

// One entry of a menu: a command, a separator, or a popup with its own entries.
struct SMenuEntry {
  int id = kSeparator;
  const char* popupText = nullptr;
  std::vector<SMenuEntry> children;
};

// Where a key runs its command.
enum class KeyScope {
  // Anywhere in the main window, whichever pane has the focus.
  Window,
  // Only while the course view has the keyboard focus: single keys that would otherwise fire
  // while typing elsewhere, and keys that mean something else in the hole list.
  CourseView,
};

struct SAccelerator {
  const char* keys;  // in the form "Ctrl+Z", "Shift+Delete", "Alt+Backspace", "F6"
  int id;
  KeyScope scope = KeyScope::Window;
};

const SCommandText* FindCommand(int id);
const std::vector<SCommandText>& AllCommands();
// The main menu: top-level popups in order.
const std::vector<SMenuEntry>& MainMenu();
// The toolbar buttons in order, with separators.
const std::vector<int>& ToolbarButtons();
const std::vector<SAccelerator>& Accelerators();
// Where the keys of the command work; all keys of one command work in the same place.
KeyScope ScopeOfKeys(int id);
// The course view's menu on the right button: the commands on markers, the clipboard, heights
// and zoom, built like the main menu.
const std::vector<SMenuEntry>& CourseViewMenu();
// Commands whose menu item shows a check mark for a state (a bar shown, a preference on, a
// tool in use): their items show the state from the start, checked or not.
bool HasCheckMark(int id);

// A command's text of the moment ("Undo 'move marker'") with the mnemonic of its table text
// ("&Undo") on the first appearance of that letter, case ignored; an "&" of the text shows as
// itself.
std::string MenuTextWithMnemonic(int id, std::string_view text);

// The status-bar prompt: the resource string before "\n".
std::string_view StatusPrompt(int id);
// The tooltip: the resource string after "\n", or the prompt when there is no "\n".
std::string_view Tooltip(int id);
