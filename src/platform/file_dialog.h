#pragma once

#include <cstddef>
#include <optional>
#include <string>

enum class FileDialogKind { Open, Save };

// What the standard open or save dialog is shown with.
struct FileDialogRequest {
  FileDialogKind kind = FileDialogKind::Open;
  // What the dialog is for ("Export KML"); empty leaves the system's "Open" or "Save As".
  std::string title;
  // The folder the dialog opens in; empty leaves the choice to the system.
  std::string initialFolder;
  std::string initialFileName;
  // Without the dot; a typed name without an extension takes the extension of the chosen file
  // type, and this one only while the type has none (every file).
  std::string defaultExtension;
  // Pairs of description and pattern, each followed by "|", the whole ended by a second "|":
  // "Pinvale files (*.pvs)|*.pvs|All Files (*.*)|*.*||".
  std::string filter;
  // The file type chosen when the dialog opens, counted from 0 in the filter.
  std::size_t initialType = 0;
  // Ask before replacing an existing file (save dialogs only).
  bool overwritePrompt = false;
};

// The system's modal file dialogs.
class CFileDialogs {
 public:
  virtual ~CFileDialogs() = default;

  // The full path of the file the user chose, with the extension a typed name without one
  // takes; nothing when the user cancelled.
  virtual std::optional<std::string> Show(const FileDialogRequest& request) = 0;
};
