#pragma once

#include <vector>

#include "app/command_target.h"
#include "document/document_view.h"
#include "import/import_services.h"

class CGoogleEarthDlg;
struct SImportFileKind;

// The course view's import commands: markers from coordinate text on the clipboard, and the
// modeless Google Earth and GPS dialogs, of which the view keeps at most one of each open and
// tells them the current hole whenever that may have changed.
class CImportCommands : public CDocumentView, public CCommandTarget {
 public:
  explicit CImportCommands(const SImportServices& services);
  // An open dialog outlives its owner: it no longer reports to it.
  ~CImportCommands() override;
  CImportCommands(const CImportCommands&) = delete;
  CImportCommands& operator=(const CImportCommands&) = delete;

  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, SCommandState& state) override;
  std::vector<int> CommandIds() const override;
  void OnUpdate(UpdateHint hint) override;

  // The open Google Earth dialog's logic; none while it is closed.
  CGoogleEarthDlg* OpenDialog() const { return treeDialog; }
  // The open GPS dialog's logic; none while it is closed.
  CGoogleEarthDlg* OpenGpsDialog() const { return gpsDialog; }

 private:
  void OnClipboardImport();
  // Opens a tree dialog for the kind of file unless the slot holds one already.
  void OnTreeImport(const SImportFileKind& kind, CGoogleEarthDlg*& slot);

  SImportServices services;
  CGoogleEarthDlg* treeDialog = nullptr;
  CGoogleEarthDlg* gpsDialog = nullptr;
};
