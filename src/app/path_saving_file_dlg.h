#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "app/settings_key.h"
#include "platform/file_dialog.h"

class CFileDialogs;

// A standard open or save dialog that starts in the folder last chosen for its purpose and,
// when asked after a confirmed choice, remembers the folder of that choice.
class CPathSavingFileDlg {
 public:
  // Appends the section to its copy of the key and reads the remembered folder under the
  // value name; an empty folder leaves the choice to the system.
  CPathSavingFileDlg(CFileDialogs& dialogs, FileDialogKind kind, CSettingsKey key,
                     const std::string& section, std::string valueName,
                     std::string defaultExtension, std::string initialFileName, std::string filter);

  // What the dialog is for, in its caption ("Export selected holes").
  void SetTitle(std::string title) { request.title = std::move(title); }
  // Opens with the file type that names the extension chosen; the first type when none does.
  void SetInitialTypeFor(std::string_view extension);

  // Shows the dialog modally; true when the user confirmed a file.
  bool DoModal();

  const std::string& GetPathName() const { return pathName; }
  // The file name without folder and extension.
  std::string GetFileTitle() const;
  // The extension without its dot.
  std::string GetFileExt() const;
  const FileDialogRequest& GetRequest() const { return request; }

  // Stores the folder of the chosen file under the value name.
  void RememberFolder() const;

 private:
  CFileDialogs& dialogs;
  CSettingsKey key;
  std::string valueName;
  FileDialogRequest request;
  std::string pathName;
};

// The folder part of a full path: everything before its last separator ("/" for a file at the
// top); a path without a separator stays whole.
std::string FolderOfPath(const std::string& path);
