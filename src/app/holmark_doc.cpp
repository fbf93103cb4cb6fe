#include "app/holmark_doc.h"

#include <filesystem>
#include <vector>

#include "app/path_saving_file_dlg.h"
#include "app/settings_catalogue.h"
#include "app/settings_key.h"
#include "formats/course_file.h"
#include "formats/file_io.h"
#include "platform/message_box.h"
#include "platform/recent_file_list.h"

namespace {

constexpr const char* kFailedToOpen = "Failed to open the course file";
constexpr const char* kFailedToSave = "Failed to save file";
constexpr const char* kFailedToExport = "Failed to export the course file";
constexpr const char* kFailedToImport = "Failed to import the course file";
constexpr const char* kNeedsCourseExtension = "The file name must end in .pvs, .pvsx or .pvsb";

std::string SaveQuestion(const std::string& title) {
  return "Save changes to " + title + "?";
}

std::string FailedToLoad(const std::string& title, const std::string& extension) {
  return "Failed to load " + title + "." + extension;
}

std::string FileNameOf(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

std::string NotACourseFile(const std::string& path) {
  return FileNameOf(path) + " is not a course file (.pvs, .pvsx or .pvsb)";
}

// The message for a write of this format that failed at the given stage.
const char* WriteFailureMessage(CourseFileFormat format, FileWriteFailure failure) {
  if (format == CourseFileFormat::Xml) return kFailedToExport;
  if (failure == FileWriteFailure::Create) return kFailedToOpen;
  return format == CourseFileFormat::Binary ? kFailedToSave : kFailedToExport;
}

}  // namespace

CHolmarkDoc::CHolmarkDoc(const DocumentServices& services) : services(services) {
  course.ResetToDefault();
}

void CHolmarkDoc::SetWholeCourse(bool flag) {
  if (flag == wholeCourse) return;
  wholeCourse = flag;
  UpdateAllViews(HintCourse);
}

void CHolmarkDoc::UpdateAllViews(UpdateHint hint) {
  services.host.UpdateAllViews(hint);
}

bool CHolmarkDoc::Commit(std::unique_ptr<CUndoAction> action, UpdateHint hint) {
  if (!action || !action->IsWorthKeeping()) return false;
  history.PushEdit(std::move(action));
  UpdateAllViews(hint);
  return true;
}

void CHolmarkDoc::SetTitle(const std::string& text) {
  title = text;
  services.host.TitleChanged(title);
}

bool CHolmarkDoc::OnFileNew() {
  if (!SaveModified()) return false;
  OnNewDocument();
  SetTitle(kUntitled);
  return true;
}

bool CHolmarkDoc::OpenDocumentFile(const std::string& requested) {
  // Our own copy: the caller's may live in the recent-file list, which the open reorders.
  const std::string path = requested;
  // A file of no course format is not read at all, so the course on screen stays.
  if (!path.empty() && !FormatForExtension(ExtensionOf(path))) {
    services.messages.ShowError(NotACourseFile(path));
    return false;
  }
  if (!SaveModified() || !OnOpenDocument(path)) return false;
  // The path is kept even when the file could not be read, as for any opened document.
  services.recentFiles.Add(path);
  SetTitle(FileNameOf(path));
  return true;
}

bool CHolmarkDoc::SaveModified() {
  SetModifiedFlag(course.IsModifiedDeep());
  if (!IsModified()) return true;
  switch (services.messages.AskYesNoCancel(SaveQuestion(title))) {
    case MessageAnswer::Yes:
      return OnSaveDocument();
    case MessageAnswer::No:
      return true;
    case MessageAnswer::Cancel:
      break;
  }
  return false;
}

bool CHolmarkDoc::OnNewDocument() {
  SetModifiedFlag(false);
  history.Clear(CategoryAll);
  course.ResetToDefault();
  UpdateAllViews(HintCourse);
  return true;
}

bool CHolmarkDoc::OnOpenDocument(const std::string& path) {
  if (path.empty()) return false;
  // SaveModified has asked about the changes already: a second question would only repeat it.
  ReplaceCourseFromFile(path, TitleOf(path), ExtensionOf(path));
  return true;
}

bool CHolmarkDoc::OnSaveDocument() {
  if (course.filePath.empty()) return SaveToChosenFile();
  return WriteCourseFile(course, course.filePath, course.fileTitle, course.fileExtension);
}

bool CHolmarkDoc::WriteCourseFile(CCourse& target, const std::string& path,
                                  const std::string& fileTitle, const std::string& extension) {
  const auto format = FormatForExtension(extension);
  if (!format) {
    // Nothing is written: saying nothing would let the user believe the course is saved.
    services.messages.ShowError(kNeedsCourseExtension);
    return false;
  }
  // Writing stamps the modification time; a failed save leaves the course as it was.
  const std::int32_t previousTime = target.modificationTime;
  std::string reason;
  bool contentFault = false;
  FileWriteFailure failure = FileWriteFailure::None;
  if (!SaveCourseFile(*format, target, path, contentFault, &failure, &reason)) {
    target.modificationTime = previousTime;
    if (contentFault) {
      services.messages.ShowError(
          format == CourseFileFormat::Binary ? kFailedToSave : kFailedToExport, reason);
    } else {
      services.messages.ShowError(WriteFailureMessage(*format, failure), reason);
    }
    return false;
  }
  target.SetFileInfo(path, fileTitle, extension);
  target.ClearModified();
  services.recentFiles.Add(path);
  if (&target == &course) SetTitle(course.fileName);
  return true;
}

bool CHolmarkDoc::LoadCourseFile(const std::string& path, const std::string& fileTitle,
                                 const std::string& extension) {
  if (!FormatForExtension(extension)) {
    services.messages.ShowError(NotACourseFile(path));
    return false;
  }
  if (!PromptSaveChanges()) return false;
  if (ReplaceCourseFromFile(path, fileTitle, extension)) return true;
  // What the reader recovered is on screen now, not the previous file: the caption says so.
  SetTitle(FileNameOf(path));
  return false;
}

bool CHolmarkDoc::ReplaceCourseFromFile(const std::string& path, const std::string& fileTitle,
                                        const std::string& extension) {
  // No undo action may outlive the holes it refers to.
  history.Clear(CategoryAll);
  course.Clear();
  if (!ReadCourseFile(path, fileTitle, extension)) {
    UpdateAllViews(HintCourse);
    return false;
  }
  course.SetFileInfo(path, fileTitle, extension);
  course.ClearModified();
  UpdateAllViews(HintCourse);
  services.recentFiles.Add(path);
  SetTitle(course.fileName);
  return true;
}

bool CHolmarkDoc::ReadCourseFile(const std::string& path, const std::string& fileTitle,
                                 const std::string& extension) {
  const auto format = FormatForExtension(extension);
  if (!format) return false;
  const bool xml = *format == CourseFileFormat::Xml;
  FileBytes bytes;
  std::string reason;
  if (!ReadCourseFileBytes(path, *format, bytes, &reason)) {
    services.messages.ShowError(xml ? FailedToLoad(fileTitle, extension) : kFailedToOpen, reason);
    return false;
  }
  // An unnamed course is called after its file.
  if (!ReadCourseBytes(*format, std::move(bytes), course, fileTitle, &reason)) {
    const bool bigEndian = *format == CourseFileFormat::BigEndian;
    services.messages.ShowError(bigEndian ? kFailedToImport : FailedToLoad(fileTitle, extension),
                                reason);
    return false;
  }
  return true;
}

bool CHolmarkDoc::PromptSaveChanges() {
  SetModifiedFlag(course.IsModifiedDeep());
  if (!IsModified()) return true;
  switch (services.messages.AskYesNoCancel(SaveQuestion(title))) {
    case MessageAnswer::Yes:
      // Always through the dialog, also for a course that has a file already.
      return SaveToChosenFile();
    case MessageAnswer::No:
      return true;
    case MessageAnswer::Cancel:
      break;
  }
  return false;
}

std::optional<CHolmarkDoc::ChosenFile> CHolmarkDoc::ChooseCourseFile(FileDialogKind kind) {
  const bool save = kind == FileDialogKind::Save;
  CPathSavingFileDlg dialog(services.dialogs, kind, ApplicationSettingsKey(services.settings),
                            settings::kPaths, save ? settings::kSavePath : settings::kOpenPath,
                            "pvs", save ? course.fileTitle : std::string(), kFileFilter);
  if (!dialog.DoModal()) return std::nullopt;
  dialog.RememberFolder();
  return ChosenFile{dialog.GetPathName(), dialog.GetFileTitle(), dialog.GetFileExt()};
}

bool CHolmarkDoc::SaveToChosenFile() {
  const auto chosen = ChooseCourseFile(FileDialogKind::Save);
  return chosen && WriteCourseFile(course, chosen->path, chosen->title, chosen->extension);
}

void CHolmarkDoc::OnFileOpen() {
  if (const auto chosen = ChooseCourseFile(FileDialogKind::Open)) {
    LoadCourseFile(chosen->path, chosen->title, chosen->extension);
  }
}

void CHolmarkDoc::OnFileSave() {
  SetModifiedFlag(course.IsModifiedDeep());
  // A course without unsaved changes is not written, even one that was never saved.
  if (!IsModified()) return;
  if (course.filePath.empty()) {
    OnFileSaveAs();
    return;
  }
  WriteCourseFile(course, course.filePath, course.fileTitle, course.fileExtension);
}

void CHolmarkDoc::OnFileSaveAs() {
  SaveToChosenFile();
}

void CHolmarkDoc::OnAppExit() {
  if (!PromptSaveChanges()) return;
  // Declined or saved: closing must not ask again.
  course.ClearModified();
  services.host.PostCloseRequest();
}

void CHolmarkDoc::OnWholeCourse() {
  SetWholeCourse(!wholeCourse);
}

void CHolmarkDoc::OnEditUndo() {
  history.Undo();
  UpdateAllViews(HintUndoRedo);
}

void CHolmarkDoc::OnEditRedo() {
  history.Redo();
  UpdateAllViews(HintUndoRedo);
}
