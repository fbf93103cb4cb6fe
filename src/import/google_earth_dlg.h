#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/window_placement_setting.h"
#include "import/import_options_panel.h"
#include "import/import_services.h"
#include "import/marker_source.h"

class CHole;
class CMarker;
class CGoogleEarthWindow;

// The modeless Google Earth import dialog without its window (the GPS import is the same dialog
// for another kind of file): a file's folders and placemarks as a tree beside the import
// options panel. Selecting a placemark reads its positions; Import puts them
// into the hole as one undoable edit. The dialog stays open while the user works in the
// course view, which tells it the current hole whenever that may have changed.
class CGoogleEarthDlg {
 public:
  // Registers itself in the owner's slot until it goes.
  CGoogleEarthDlg(const SImportServices& services, const SImportFileKind& kind, CHole* hole,
                  CGoogleEarthDlg** ownerSlot, CGoogleEarthWindow& window);
  // Saves where the window was, when it was shown, and clears the owner's slot.
  ~CGoogleEarthDlg();
  CGoogleEarthDlg(const CGoogleEarthDlg&) = delete;
  CGoogleEarthDlg& operator=(const CGoogleEarthDlg&) = delete;

  // Puts the window where it was last time and asks for the file; closes the window and answers
  // false when the user cancels. Only a window that was shown has a place worth remembering.
  bool Open();
  // The owner goes before the dialog: its slot must no longer be cleared.
  void DetachOwner() { ownerSlot = nullptr; }

  // The hole imports go to; may be none.
  void SetHole(CHole* target);
  CHole* Hole() const { return hole; }

  // The tree's selection moved to the item (none: nothing selected). A placemark without
  // positions says so, naming it.
  void SelectItem(const SImportItem* item);
  // A double click: on the file item, choose and load another file.
  void ActivateItem(const SImportItem* item);
  // A click on a button or the Closed box of the panel.
  void Click(ImportControl id);
  // Imports the held markers as the panel says; without a type or a display it says which is
  // missing and imports nothing.
  void Import();

  // The tree of the loaded file; none before a file was chosen.
  const SImportItem* Tree() const { return source ? &source->Tree() : nullptr; }
  const CImportOptionsPanel& Panel() const { return panel; }
  std::int32_t HeldMarkerCount() const { return static_cast<std::int32_t>(held.markers.size()); }
  // The caption of the dialog's window.
  const char* Caption() const { return kind.caption; }

 private:
  bool ChooseAndLoad();
  // Sets the panel up for the held markers and the hole as it is now.
  void SetUpPanel();
  void PanelChanged();

  SImportServices services;
  const SImportFileKind& kind;
  CHole* hole;
  CGoogleEarthDlg** ownerSlot;
  CGoogleEarthWindow& window;
  CWindowPlacementSetting placement;
  // The window has been on the screen: its placement is the user's.
  bool shown = false;
  std::unique_ptr<CMarkerSource> source;
  // The positions of the selected placemark, until they are imported.
  SPlacemarkMarkers held;
  CImportOptionsPanel panel;
  // Whether the hole had its reference when the panel was set up for the held markers.
  bool panelWithReference = false;
};
