#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "model/marker_type.h"

class CGoogleEarthWindow;
class CGoogleEarthDlg;

// What the user chose on the import options panel for a batch of markers.
struct SImportChoice {
  MarkerType type = MarkerType::Ref;
  DisplayMode display = DisplayMode::Individual;
  bool closed = false;
  friend bool operator==(const SImportChoice&, const SImportChoice&) = default;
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
  using TreeLogicMaker = std::function<std::unique_ptr<CGoogleEarthDlg>(CGoogleEarthWindow&)>;
  virtual void OpenTreeDialog(const TreeLogicMaker& makeLogic) = 0;
};
