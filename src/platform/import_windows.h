#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "model/marker_type.h"
#include "platform/placement_window.h"

class CMessageBox;
class CTreeImport;

// What the user chose on the import options panel for a batch of markers.
struct SImportChoice {
  MarkerType type = Ref;
  DisplayMode display = Individual;
  bool closed = false;
  friend bool operator==(const SImportChoice&, const SImportChoice&) = default;
};

// The window of the modeless dialog that shows a file's folders and placemarks beside the
// import options panel. Its logic tells it what to show again.
class CImportTreeWindow : public CPlacementWindow {
 public:
  // The tree of the loaded file changed: show it afresh, nothing selected.
  virtual void TreeChanged() = 0;
  // The options panel changed: show its ticks, enabled states and count line again.
  virtual void PanelChanged() = 0;
  // Ends the dialog; the window and its logic go.
  virtual void CloseWindow() = 0;
  // Message boxes over this dialog while it is shown, else over the window it belongs to.
  virtual CMessageBox& Messages() = 0;
};

// The dialogs of the import commands.
class CImportDialogs {
 public:
  virtual ~CImportDialogs() = default;

  // The import options for a batch of markers as a modal dialog; nothing when cancelled.
  virtual std::optional<SImportChoice> RunImportMarkersDlg(bool hasReference,
                                                           std::int32_t count) = 0;
  // Builds the modeless tree dialog, lets makeLogic build the logic the dialog then owns, shows
  // the dialog and starts the logic's opening.
  using TreeLogicMaker = std::function<std::unique_ptr<CTreeImport>(CImportTreeWindow&)>;
  virtual void OpenTreeDialog(const TreeLogicMaker& makeLogic) = 0;
};

// The plain text on the system clipboard.
class CTextClipboard {
 public:
  virtual ~CTextClipboard() = default;

  // The clipboard's plain text; nothing when it holds none.
  virtual std::optional<std::string> GetText() const = 0;
};
