#pragma once

#include <memory>

#include "import/import_commands.h"
#include "platform/import_dialogs.h"
#include "platform/text_clipboard.h"

class CFileDialogs;
class CHolmarkDoc;
class CMessageBox;
class CSettingsBackend;
class QWidget;

// The import dialogs on Qt: the modal import options, and the modeless tree dialogs (Google
// Earth, GPS), each a window of its own over the owner's window.
class CQtImportDialogs : public CImportDialogs {
 public:
  explicit CQtImportDialogs(QWidget* owner) : owner(owner) {}

  std::optional<SImportChoice> RunImportMarkersDlg(bool hasReference, std::int32_t count) override;
  void OpenTreeDialog(const TreeLogicMaker& makeLogic) override;

 private:
  QWidget* owner;
};

// The plain text of the system clipboard.
class CQtTextClipboard : public CTextClipboard {
 public:
  std::optional<std::string> GetText() const override;
};

// The course view's import commands with the Qt windows they reach.
class CQtImports {
 public:
  CQtImports(QWidget& view, CHolmarkDoc& document, CMessageBox& messages, CFileDialogs& fileDialogs,
             CSettingsBackend& settings);

  CImportCommands& Commands() { return commands; }

 private:
  CQtImportDialogs dialogs;
  CQtTextClipboard clipboard;
  CImportCommands commands;
};
