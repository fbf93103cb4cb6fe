/*
 * Builds one dialog request from the arguments and the stored folder, then lets DoModal show it.
 * DoModal's outcome stays in pathName, which the title, extension and folder calls read, so they
 * need a confirmed DoModal first.
 */
#include "app/path_saving_file_dlg.h"

#include <utility>

#include "app/file_type.h"
#include "formats/course_file.h"

CPathSavingFileDlg::CPathSavingFileDlg(CFileDialogs& dialogs, FileDialogKind kind, CSettingsKey key,
                                       const std::string& section, std::string valueName,
                                       std::string defaultExtension, std::string initialFileName,
                                       std::string filter)
    : dialogs(dialogs), key(std::move(key)), valueName(std::move(valueName)) {
  // The key parameter has been moved from, so this-> is needed to reach the member. The section
  // goes on before the read below, which uses the extended path.
  this->key.AppendSubKey(section);
  request.kind = kind;
  request.initialFolder = this->key.ReadString(this->valueName, "");
  request.initialFileName = std::move(initialFileName);
  request.defaultExtension = std::move(defaultExtension);
  request.filter = std::move(filter);
  request.overwritePrompt = true;
}

void CPathSavingFileDlg::SetInitialTypeFor(std::string_view extension) {
  request.initialType = TypeForExtension(FileTypesOf(request.filter), extension);
}

bool CPathSavingFileDlg::DoModal() {
  const auto chosen = dialogs.Show(request);
  pathName = chosen.value_or(std::string());
  return chosen.has_value();
}

std::string CPathSavingFileDlg::GetFileTitle() const {
  return TitleOf(pathName);
}

std::string CPathSavingFileDlg::GetFileExt() const {
  return ExtensionOf(pathName);
}

void CPathSavingFileDlg::RememberFolder() const {
  // After a cancelled dialog pathName is empty, and the folder stored earlier stays.
  if (pathName.empty()) return;
  key.WriteString(valueName, FolderOfPath(pathName));
}

std::string FolderOfPath(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return path;
  // Cutting "/a" at position 0 would give an empty text.
  if (slash == 0) return "/";
  return path.substr(0, slash);
}
