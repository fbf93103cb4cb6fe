#pragma once

#include <optional>
#include <string>

enum class FileDialogKind { Open, Save };

// What the standard open or save dialog is shown with.
struct FileDialogRequest {
  FileDialogKind kind = FileDialogKind::Open;
  // The folder the dialog opens in; empty leaves the choice to the system.
  std::string initialFolder;
  std::string initialFileName;
  // Without the dot; appended to a typed name that has no extension of its own.
  std::string defaultExtension;
  // Pairs of description and pattern, each followed by "|", the whole ended by a second "|":
  // "Pinvale files (*.pvs)|*.pvs|All Files (*.*)|*.*||".
  std::string filter;
  // Ask before replacing an existing file (save dialogs only).
  bool overwritePrompt = false;
};

// The system's modal file dialogs.
class CFileDialogs {
 public:
  virtual ~CFileDialogs() = default;

  // The full path of the file the user chose, default extension applied; nothing when the
  // user cancelled.
  virtual std::optional<std::string> Show(const FileDialogRequest& request) = 0;
};
