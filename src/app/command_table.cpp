/*
 * Holds the program's commands as data: one table with each command's menu label and prompt, and
 * separate lists that arrange the ids into the menu bar, the course view's menu, the toolbar and
 * the keys. The lists name commands by id alone, and FindCommand() ties an id back to its texts
 * for the label, status bar and tooltip helpers. The table is built at start-up and the lists on
 * first request, and nothing changes them afterwards, so returned references stay valid. A new
 * command needs a table row, then its id in the lists that should offer it.
 */
#include "app/command_table.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

// Keep one row per id, since a lookup stops at the first match. The menu text marks its mnemonic
// with "&" and shows the key after a tab; that key is label text, so a changed shortcut has to be
// edited both here and in Accelerators(). The last field holds the status bar text, then a newline
// and the tooltip. Rows with an empty menu text (help and the pane switches) stand in no menu and
// are bound to keys instead.
const std::vector<SCommandText> kCommands = {
    {ID_FILE_NEW, "Close and &New\tCtrl+N", "Create a new document\nNew"},
    {ID_FILE_OPEN, "&Open...\tCtrl+O", "Open an existing document\nOpen"},
    {ID_FILE_SAVE, "&Save\tCtrl+S", "Save the active document\nSave"},
    {ID_FILE_SAVE_AS, "Save &As...", "Save the active document with a new name\nSave As"},
    {ID_FILE_PRINT, "&Print...\tCtrl+P", "Print the current hole, or the whole course\nPrint"},
    {ID_FILE_PRINT_PREVIEW, "Print Pre&view", "Show the printed page on screen\nPrint Preview"},
    {ID_EXPORT_HOLE_BOOK, "Export hole &book (PDF)...",
     "Write every hole on a page of its own to a PDF file\nHole book"},
    {ID_PAGE_YARDAGES, "&Yardages on pages",
     "Print each hole's length and green distances under its title\nYardages on pages"},
    {ID_IMPORT_OSM, "&OpenStreetMap golf course...",
     "Draft a course from an OpenStreetMap extract\nOpenStreetMap import"},
    {ID_EXPORT_GEOJSON, "&GeoJSON...",
     "Export the course for map tools as GeoJSON\nGeoJSON export"},
    {ID_EXPORT_KML, "&KML...", "Export the course for globe viewers as KML\nKML export"},
    {ID_ADD_IMAGERY, "A&dd imagery...",
     "Add a georeferenced image under the plan: GeoTIFF, JPEG or PNG with a world file, MBTiles, "
     "GeoPackage, VRT\nAdd imagery"},
    {ID_ADD_TILE_SERVICE, "Add &tile service...",
     "Add imagery from a tile server by its URL template, or a WMTS or TMS description\n"
     "Add tile service"},
    // Each entry's number is its letter; the texts show the sources once there are some.
    {ID_RECENT_IMAGERY_FIRST, "&1 (none)", "Add this imagery again"},
    {ID_RECENT_IMAGERY_FIRST + 1, "&2 Recent imagery", "Add this imagery again"},
    {ID_RECENT_IMAGERY_FIRST + 2, "&3 Recent imagery", "Add this imagery again"},
    {ID_RECENT_IMAGERY_FIRST + 3, "&4 Recent imagery", "Add this imagery again"},
    {ID_RECENT_IMAGERY_FIRST + 4, "&5 Recent imagery", "Add this imagery again"},
    {ID_RECENT_IMAGERY_FIRST + 5, "&6 Recent imagery", "Add this imagery again"},
    {ID_RECENT_IMAGERY_FIRST + 6, "&7 Recent imagery", "Add this imagery again"},
    {ID_RECENT_IMAGERY_LAST, "&8 Recent imagery", "Add this imagery again"},
    {ID_FILE_MRU_FILE1, "&Recent File", "Open this document"},
    {ID_APP_EXIT, "E&xit", "Quit the application; prompts to save documents\nExit"},
    {ID_EDIT_UNDO, "&Undo\tCtrl+Z", "Undo the last action\nUndo"},
    {ID_EDIT_REDO, "&Redo", "Redo the previously undone action\nRedo"},
    {ID_EDIT_COPY, "&Copy\tCtrl+C", "Copy the selection and put it on the Clipboard\nCopy"},
    {ID_EDIT_PASTE, "&Paste\tCtrl+V", "Insert Clipboard contents\nPaste"},
    {ID_PASTE_HERE, "Paste h&ere\tCtrl+Shift+V",
     "Insert the markers on the Clipboard with their centre under the pointer\nPaste here"},
    {ID_PASTE_HEIGHT, "Paste hei&ght", ""},
    {ID_IMAGE_TO_CLIPBOARD, "&To clipboard", "Copy course or hole to clipboard"},
    {ID_IMAGE_WITH_SCALE, "With &scale", "Place scale on clipboard hole"},
    {ID_IMAGE_WITH_TGT_REF, "With target and &reference",
     "Place target and reference markers on clipboard hole"},
    {ID_IMAGE_WITH_HOLE_NUMBERS, "With hole &numbers", "Place hole numbers on clipboard course"},
    {ID_VIEW_TOOLBAR, "&Toolbar", "Show or hide the toolbar\nToggle ToolBar"},
    {ID_VIEW_STATUS_BAR, "&Status Bar", "Show or hide the status bar\nToggle StatusBar"},
    {ID_COMMENTS, "&Comments ...", "Open hole / course name and comments dialogue"},
    {ID_IMPERIAL_UNITS, "&Imperial units", "Use imperial units"},
    {ID_SHOW_MARKERS, "Show &markers", ""},
    {ID_SHOW_HEIGHT_LINES, "Show &height lines", ""},
    {ID_WHOLE_COURSE, "&Whole course", "Display the whole course"},
    {ID_VIEW_IMAGERY, "Ima&gery", "Show or hide the imagery layers\nImagery"},
    {ID_IMAGERY_IN_THUMBNAILS, "Imagery in &thumbnails",
     "Draw the imagery under the thumbnails of the hole list\nImagery in thumbnails"},
    {ID_ZOOM_IN, "Zoom i&n", "Zoom in"},
    {ID_ZOOM_OUT, "Zoom &out", "Zoom out"},
    {ID_ZOOM_AREA, "&Zoom", "Zoom to area"},
    {ID_ZOOM_RIGHT_OUT, "Zoom &right out", "Cancel zoom"},
    {ID_MEASURE, "&Measure", "Enter measure mode"},
    {ID_SELECT, "&Select", "Enter select mode"},
    {ID_DELETE, "&Delete", "Delete selected marker(s)"},
    {ID_MARKER_REFERENCE, "Referen&ce",
     "Place the hole's reference marker, or move it, where you click\nReference"},
    {ID_MARKER_TARGET, "&Target", "Add target marker(s)"},
    {ID_MARKER_FAIRWAY, "&Fairway", "Add fairway marker(s)"},
    {ID_MARKER_TREE, "T&ree", "Add tree marker(s)"},
    {ID_MARKER_WATER, "&Water", "Add water marker(s)"},
    {ID_MARKER_SAND, "&Sand", "Add sand (bunker) marker(s)"},
    {ID_MARKER_OOB, "&Out of bounds", "Add out of bounds marker(s)"},
    {ID_MARKER_GREEN, "&Green", "Add green marker(s)"},
    {ID_MARKER_TEE, "T&ee", "Add tee marker(s)"},
    {ID_MARKER_OTHER, "Ot&her", "Add other marker(s)"},
    {ID_LINK, "&Link", "Link selected markers of the same type"},
    {ID_UNLINK, "&Unlink", "Unlink selected markers"},
    {ID_FLOOD, "Floo&d", "Flood selected marker area"},
    {ID_UNFLOOD, "U&nflood", "Unflood area(s) containing selected markers"},
    {ID_OFFSET_REMOVE_COURSE, "&Course", ""},
    {ID_OFFSET_REMOVE_HOLE, "Current &hole", ""},
    {ID_OFFSET_REMOVE_ALL_HOLES, "&All Holes", ""},
    {ID_FLATTEN_COURSE, "&Flatten course", ""},
    {ID_FLATTEN_HOLE, "Flatten ho&le", ""},
    {ID_SET_HEIGHT, "Set &height ...", ""},
    {ID_HEIGHTS_FROM_ELEVATION, "Heights from ele&vation model...",
     "Set the heights of markers from a digital elevation model\nHeights from elevation model"},
    {ID_EXPORT_HOLES, "&Export selected holes ...", "Export selected holes"},
    {ID_CHECK_COURSE, "Check co&urse...",
     "Show or hide the problems and yardages of every hole beside the view\nCheck course"},
    {ID_CLIPBOARD_IMPORT, "&Clipboard import ...", "Import markers from clipboard"},
    {ID_GOOGLE_EARTH_IMPORT, "&Google Earth import ...", "Import markers from Google Earth file"},
    {ID_GPS_IMPORT, "G&PS import ...",
     "Import waypoints, tracks and routes from a GPS exchange (GPX) file\nGPS import"},
    {ID_HELP_CONTENTS, "&Contents ...", "Show help contents page"},
    {ID_HELP_SEARCH, "&Search ...", "Show help search page"},
    {ID_HELP_INDEX, "&Index ...", "Show help index page"},
    {ID_APP_ABOUT, "&About holmark...", "Show the program information and version number\nAbout"},
    {ID_HELP, "", "Show the help page for the window with the focus\nHelp"},
    {ID_NEXT_PANE, "", "Switch to the next window pane\nNext Pane"},
    {ID_PREV_PANE, "", "Switch back to the previous window pane\nPrevious Pane"},
};

// The letter after the "&" that is not an "&&"; none in a text without one.
std::optional<char> MnemonicOf(std::string_view text) {
  // Adding 1 to the index, instead of taking 1 from the size, keeps an empty text from wrapping
  // the unsigned arithmetic round. The bound also leaves out an "&" that ends the text, which has
  // no letter after it.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') return text[i + 1];
    // Steps over the second half of the pair, or it would be taken for the start of a mnemonic: "A
    // && &B" gives 'B', not the blank after the pair.
    ++i;
  }
  return std::nullopt;
}

// The casts matter where char is signed: std::tolower() needs a value in the range of unsigned
// char, or EOF, and a byte above 127, as in UTF-8 text, would otherwise reach it as a negative
// number.
bool SameLetter(char a, char b) {
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// An item carries no text of its own, only the id whose row in kCommands has the label, so
// renaming a command leaves the menus untouched.
SMenuEntry Item(int id) { return SMenuEntry{id, nullptr, {}}; }
SMenuEntry Separator() { return SMenuEntry{}; }
// A popup is not a command, so its id field holds kSeparator. That id alone therefore does not
// mean a dividing line; a popup is known by its text and children.
SMenuEntry Popup(const char* text, std::vector<SMenuEntry> children) {
  return SMenuEntry{kSeparator, text, std::move(children)};
}

// The types, linking and flooding, in the Operations menu and in the course view's menu.
SMenuEntry MarkersPopup() {
  // Returns a fresh tree on each call, so the two menus hold copies of their own. A marker type
  // added here shows in both, but the toolbar, the digit keys and HasCheckMark() list the types
  // separately and need it too.
  return Popup("Mar&kers",
               {Item(ID_MARKER_REFERENCE), Item(ID_MARKER_TARGET), Item(ID_MARKER_FAIRWAY),
                Item(ID_MARKER_TREE), Item(ID_MARKER_WATER), Item(ID_MARKER_SAND),
                Item(ID_MARKER_OOB), Item(ID_MARKER_GREEN), Item(ID_MARKER_TEE),
                Item(ID_MARKER_OTHER), Separator(), Item(ID_LINK), Item(ID_UNLINK), Separator(),
                Item(ID_FLOOD), Item(ID_UNFLOOD)});
}

std::vector<SMenuEntry> RecentImageryItems() {
  std::vector<SMenuEntry> items;
  // The last id is included. The ids must run from first to last without a gap, and each needs a
  // row in kCommands, which writes them out one by one, so a larger range calls for more rows as
  // well.
  for (int id = ID_RECENT_IMAGERY_FIRST; id <= ID_RECENT_IMAGERY_LAST; ++id) items.push_back(Item(id));
  return items;
}

}  // namespace

// The table is filled during static initialisation, whose order between source files is not fixed,
// so a global elsewhere must not call this, or anything that looks a command up, from its own
// initialiser.
const std::vector<SCommandText>& AllCommands() { return kCommands; }

// Gives null when the id has no row, and that covers more than stray numbers: ID_EDIT_CUT has keys
// in Accelerators() but no row here, so callers must check. The pointer goes into the constant
// table and is not the caller's to free.
const SCommandText* FindCommand(int id) {
  const auto it = std::find_if(kCommands.begin(), kCommands.end(),
                               [id](const SCommandText& c) { return c.id == id; });
  return it == kCommands.end() ? nullptr : &*it;
}

// The letters marked in kCommands and in the popup titles are distinct within each menu, so one
// letter picks one entry. File, for example, uses N, O, S, A, I, E, D, T, G, P, V, B, Y, R and X,
// and among the markers Tree has the R, so Reference is marked at its c. Compare a new entry's
// letter with its neighbours before adding it.
const std::vector<SMenuEntry>& MainMenu() {
  static const std::vector<SMenuEntry> menu = {
      Popup("&File", {Item(ID_FILE_NEW), Item(ID_FILE_OPEN), Item(ID_FILE_SAVE),
                      Item(ID_FILE_SAVE_AS), Separator(),
                      Popup("&Import", {Item(ID_IMPORT_OSM)}),
                      Popup("&Export", {Item(ID_EXPORT_GEOJSON), Item(ID_EXPORT_KML)}),
                      Separator(), Item(ID_ADD_IMAGERY), Item(ID_ADD_TILE_SERVICE),
                      Popup("Recent ima&gery", RecentImageryItems()), Separator(),
                      Item(ID_FILE_PRINT), Item(ID_FILE_PRINT_PREVIEW),
                      Item(ID_EXPORT_HOLE_BOOK), Item(ID_PAGE_YARDAGES), Separator(),
                      Item(ID_FILE_MRU_FILE1), Separator(),
                      Item(ID_APP_EXIT)}),
      Popup("&Edit",
            {Item(ID_EDIT_UNDO), Item(ID_EDIT_REDO), Separator(), Item(ID_EDIT_COPY),
             Item(ID_EDIT_PASTE), Item(ID_PASTE_HERE), Item(ID_PASTE_HEIGHT), Separator(),
             Popup("Course / hole &image",
                   {Item(ID_IMAGE_TO_CLIPBOARD), Separator(), Item(ID_IMAGE_WITH_SCALE),
                    Item(ID_IMAGE_WITH_TGT_REF), Separator(), Item(ID_IMAGE_WITH_HOLE_NUMBERS)})}),
      Popup("&View", {Popup("&Show", {Item(ID_VIEW_TOOLBAR), Item(ID_VIEW_STATUS_BAR)}),
                      Item(ID_COMMENTS), Separator(), Item(ID_IMPERIAL_UNITS), Separator(),
                      Item(ID_SHOW_MARKERS), Item(ID_SHOW_HEIGHT_LINES), Item(ID_WHOLE_COURSE),
                      Separator(), Item(ID_VIEW_IMAGERY), Item(ID_IMAGERY_IN_THUMBNAILS),
                      Separator(), Item(ID_ZOOM_IN), Item(ID_ZOOM_OUT), Item(ID_ZOOM_AREA),
                      Item(ID_ZOOM_RIGHT_OUT)}),
      Popup("&Operations",
            {Item(ID_MEASURE), Item(ID_SELECT), Item(ID_DELETE), Separator(),
             MarkersPopup(),
             Separator(),
             Popup("&Offset history removal", {Item(ID_OFFSET_REMOVE_COURSE),
                                              Item(ID_OFFSET_REMOVE_HOLE),
                                              Item(ID_OFFSET_REMOVE_ALL_HOLES)}),
             Separator(), Item(ID_FLATTEN_COURSE), Item(ID_FLATTEN_HOLE), Item(ID_SET_HEIGHT),
             Item(ID_HEIGHTS_FROM_ELEVATION),
             Separator(), Item(ID_CHECK_COURSE), Separator(), Item(ID_EXPORT_HOLES), Separator(),
             Item(ID_CLIPBOARD_IMPORT),
             Item(ID_GOOGLE_EARTH_IMPORT), Item(ID_GPS_IMPORT)}),
      Popup("&Help", {Item(ID_HELP_CONTENTS), Item(ID_HELP_SEARCH), Item(ID_HELP_INDEX),
                      Separator(), Item(ID_APP_ABOUT)}),
  };
  return menu;
}

// A flat list in which kSeparator marks a gap between groups, so a reader must test for it before
// looking a command up. The order is the toolbar's own: out of bounds comes after tee here, but
// before green in the menu.
const std::vector<int>& ToolbarButtons() {
  static const std::vector<int> buttons = {
      ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, kSeparator, ID_EDIT_COPY, ID_EDIT_PASTE,
      ID_EDIT_UNDO, ID_EDIT_REDO, kSeparator, ID_ZOOM_IN, ID_ZOOM_OUT, ID_ZOOM_AREA,
      ID_ZOOM_RIGHT_OUT, kSeparator, ID_MEASURE, ID_SELECT, ID_DELETE, ID_MARKER_REFERENCE,
      ID_MARKER_TARGET,
      ID_MARKER_FAIRWAY, ID_MARKER_TREE, ID_MARKER_WATER, ID_MARKER_SAND, ID_MARKER_GREEN,
      ID_MARKER_TEE, ID_MARKER_OOB, ID_MARKER_OTHER, ID_LINK, ID_UNLINK, ID_FLOOD, ID_UNFLOOD};
  return buttons;
}

// One command may have several keys, and all of them should share a scope, because ScopeOfKeys()
// looks only at the first it meets. An entry written without a scope takes the default of
// SAccelerator. The digits part from the menu's order at the end: 8 is Other and 9 is Tee, though
// the menu lists Tee first.
const std::vector<SAccelerator>& Accelerators() {
  static const std::vector<SAccelerator> keys = {
      {"Ctrl+N", ID_FILE_NEW},         {"Ctrl+O", ID_FILE_OPEN},
      {"Ctrl+S", ID_FILE_SAVE},        {"Ctrl+P", ID_FILE_PRINT},
      {"Ctrl+Z", ID_EDIT_UNDO},        {"Ctrl+X", ID_EDIT_CUT},
      {"Ctrl+C", ID_EDIT_COPY},        {"Ctrl+V", ID_EDIT_PASTE},
      {"Alt+Backspace", ID_EDIT_UNDO}, {"Shift+Delete", ID_EDIT_CUT},
      {"Ctrl+Insert", ID_EDIT_COPY},   {"Shift+Insert", ID_EDIT_PASTE},
      {"F6", ID_NEXT_PANE},            {"Shift+F6", ID_PREV_PANE},
      {"F1", ID_HELP},
      // Redo has no key of its own in the menu; these are the ones desktop users reach for.
      {"Ctrl+Y", ID_EDIT_REDO},        {"Ctrl+Shift+Z", ID_EDIT_REDO},
      {"Ctrl+Shift+V", ID_PASTE_HERE},
      // The course view's own keys, as map editors have them: a letter for each pointer tool,
      // the marker types by their numbers, plus and minus to zoom, Home to see the whole hole
      // again.
      {"S", ID_SELECT, KeyScope::CourseView},
      {"M", ID_MEASURE, KeyScope::CourseView},
      {"Z", ID_ZOOM_AREA, KeyScope::CourseView},
      {"0", ID_MARKER_REFERENCE, KeyScope::CourseView},
      {"1", ID_MARKER_TARGET, KeyScope::CourseView},
      {"2", ID_MARKER_FAIRWAY, KeyScope::CourseView},
      {"3", ID_MARKER_TREE, KeyScope::CourseView},
      {"4", ID_MARKER_WATER, KeyScope::CourseView},
      {"5", ID_MARKER_SAND, KeyScope::CourseView},
      {"6", ID_MARKER_OOB, KeyScope::CourseView},
      {"7", ID_MARKER_GREEN, KeyScope::CourseView},
      {"8", ID_MARKER_OTHER, KeyScope::CourseView},
      {"9", ID_MARKER_TEE, KeyScope::CourseView},
      {"+", ID_ZOOM_IN, KeyScope::CourseView},
      {"=", ID_ZOOM_IN, KeyScope::CourseView},
      {"Ctrl+=", ID_ZOOM_IN, KeyScope::CourseView},
      {"Ctrl++", ID_ZOOM_IN, KeyScope::CourseView},
      {"-", ID_ZOOM_OUT, KeyScope::CourseView},
      {"Ctrl+-", ID_ZOOM_OUT, KeyScope::CourseView},
      {"Home", ID_ZOOM_RIGHT_OUT, KeyScope::CourseView},
      // The hole list deletes holes with the same key.
      {"Delete", ID_DELETE, KeyScope::CourseView},
  };
  return keys;
}

// The first key found stands for all keys of the command; zoom in has four, each in the course
// view. A command without a key gives Window too, so that answer does not prove that a key exists.
KeyScope ScopeOfKeys(int id) {
  for (const SAccelerator& a : Accelerators()) {
    if (a.id == id) return a.scope;
  }
  return KeyScope::Window;
}

// Each command here is also in the main menu, so the two share labels and mnemonics. The letters
// must be distinct among this menu's entries as well, which are grouped differently from the main
// menu's.
const std::vector<SMenuEntry>& CourseViewMenu() {
  static const std::vector<SMenuEntry> menu = {
      MarkersPopup(),       Item(ID_DELETE),       Separator(),
      Item(ID_EDIT_COPY),   Item(ID_EDIT_PASTE),   Item(ID_PASTE_HERE),
      Item(ID_PASTE_HEIGHT), Separator(),           Item(ID_SET_HEIGHT),
      Separator(),          Item(ID_ZOOM_IN),      Item(ID_ZOOM_OUT),
      Item(ID_ZOOM_RIGHT_OUT),
  };
  return menu;
}

// Tells whether a command can carry a check mark, not whether it is ticked at the moment. One-off
// actions such as linking or zooming in are not listed, and an id that is not listed gives false.
// A new toggle or pointer tool has to be added here as well as to the menus.
bool HasCheckMark(int id) {
  // The bars, the preferences, whole-course mode, the pointer tools, the check panel and the
  // imagery panel and option.
  static const std::vector<int> checked = {ID_VIEW_TOOLBAR,
                                           ID_VIEW_STATUS_BAR,
                                           ID_IMPERIAL_UNITS,
                                           ID_SHOW_MARKERS,
                                           ID_SHOW_HEIGHT_LINES,
                                           ID_IMAGE_WITH_SCALE,
                                           ID_IMAGE_WITH_TGT_REF,
                                           ID_IMAGE_WITH_HOLE_NUMBERS,
                                           ID_PAGE_YARDAGES,
                                           ID_WHOLE_COURSE,
                                           ID_VIEW_IMAGERY,
                                           ID_IMAGERY_IN_THUMBNAILS,
                                           ID_MEASURE,
                                           ID_SELECT,
                                           ID_ZOOM_AREA,
                                           ID_MARKER_REFERENCE,
                                           ID_MARKER_TARGET,
                                           ID_MARKER_FAIRWAY,
                                           ID_MARKER_TREE,
                                           ID_MARKER_WATER,
                                           ID_MARKER_SAND,
                                           ID_MARKER_OOB,
                                           ID_MARKER_GREEN,
                                           ID_MARKER_TEE,
                                           ID_MARKER_OTHER,
                                           ID_CHECK_COURSE};
  return std::find(checked.begin(), checked.end(), id) != checked.end();
}

// Puts the mnemonic letter of the command's table label into another text for the same command,
// and doubles each "&" of that text so that it counts as a literal one. With ID_MARKER_WATER,
// whose letter is W, "Sand & water" becomes "Sand && &water". The text must come in without marks,
// since they would be doubled too. If the id is unknown, its label has no letter or the text does
// not contain it, nothing is marked.
std::string MenuTextWithMnemonic(int id, std::string_view text) {
  const SCommandText* c = FindCommand(id);
  std::optional<char> letter = c ? MnemonicOf(c->menuText) : std::nullopt;
  std::string marked;
  // Room for the mark and one doubled ampersand; further ones only make the string grow.
  marked.reserve(text.size() + 2);
  for (const char ch : text) {
    if (letter && SameLetter(ch, *letter)) {
      marked += '&';
      // Clearing the letter limits the mark to its first occurrence: with R, "Tree border" becomes
      // "T&ree border" and the later r's stay plain.
      letter.reset();
    }
    marked += ch;
    // Looks at the character of the text, not at the mark just added, so the mark stays single.
    // MnemonicOf() never returns '&', so an ampersand cannot be both marked and doubled.
    if (ch == '&') marked += '&';
  }
  return marked;
}

// The part of the prompt before the newline, as a view into the table and not a copy. An empty
// result means either an unknown id or a command with an empty prompt, such as ID_SHOW_MARKERS.
std::string_view StatusPrompt(int id) {
  const SCommandText* c = FindCommand(id);
  if (!c) return {};
  const std::string_view text = c->prompt;
  // Without a newline find() gives npos, and substr() then takes the whole text.
  return text.substr(0, text.find('\n'));
}

// The part of the prompt after the newline: "Undo the last action" goes to the status bar and
// "Undo" to the tooltip. Like StatusPrompt(), it returns a view into the table, empty for an
// unknown id.
std::string_view Tooltip(int id) {
  const SCommandText* c = FindCommand(id);
  if (!c) return {};
  const std::string_view text = c->prompt;
  const auto cut = text.find('\n');
  // A prompt without a newline serves both uses, so "Zoom in" is status text and tooltip alike.
  // Otherwise the 1 skips the newline itself; if that were the last character, substr() would
  // accept a start equal to the size and give an empty view.
  return cut == std::string_view::npos ? text : text.substr(cut + 1);
}
