#pragma once

#include "app/command_target.h"
#include "import/import_services.h"
#include "platform/document_host.h"

class CTreeImport;

// The course view's import commands: markers from coordinate text on the clipboard, and the
// modeless Google Earth dialog, of which the view keeps at most one open and tells it the
// current hole whenever that may have changed.
class CImportCommands : public CCommandTarget {
 public:
  explicit CImportCommands(const SImportServices& services);
  // An open dialog outlives its owner: it no longer reports to it.
  ~CImportCommands() override;
  CImportCommands(const CImportCommands&) = delete;
  CImportCommands& operator=(const CImportCommands&) = delete;

  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, SCommandState& state) override;
  void OnUpdate(UpdateHint hint);

  // The open Google Earth dialog's logic; none while it is closed.
  CTreeImport* OpenDialog() const { return treeDialog; }

 private:
  void OnClipboardImport();
  void OnGoogleEarthImport();

  SImportServices services;
  CTreeImport* treeDialog = nullptr;
};
