#include "document/holmark_doc.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "app/command_table.h"
#include "app/settings_catalogue.h"
#include "app/settings_key.h"
#include "formats/course_file.h"
#include "formats/file_io.h"
#include "platform/message_box.h"
#include "platform/recent_file_list.h"

namespace {

constexpr const char* kNeedsCourseExtension = "The file name must end in .pvs, .pvsx or .pvsb";

// Where reading or writing a course file stopped.
enum class FileStage {
  Open,    // the file cannot be opened or read
  Read,    // its content is no course of the format, or a damaged one
  Create,  // the file cannot be created or replaced
  Write,   // writing failed, or the course cannot be written in the format
};

// The messages of one format, by stage; "%s" stands for the file's name.
struct SFailureMessages {
  CourseFileFormat format;
  const char* open;
  const char* read;
  const char* create;
  const char* write;
};

constexpr SFailureMessages kFailureMessages[] = {
    {.format = CourseFileFormat::Binary,
     .open = "Failed to open the course file",
     .read = "Failed to load %s",
     .create = "Failed to save file %s",
     .write = "Failed to save file %s"},
    {.format = CourseFileFormat::Xml,
     .open = "Failed to load %s",
     .read = "Failed to load %s",
     .create = "Failed to save file %s",
     .write = "Failed to export the course file"},
    {.format = CourseFileFormat::BigEndian,
     .open = "Failed to open the course file",
     .read = "Failed to import the course file",
     .create = "Failed to save file %s",
     .write = "Failed to export the course file"},
};

std::string FailureMessage(CourseFileFormat format, FileStage stage, const CCourseFileName& file) {
  for (const SFailureMessages& messages : kFailureMessages) {
    if (messages.format != format) continue;
    const char* pattern = nullptr;
    switch (stage) {
      case FileStage::Open:
        pattern = messages.open;
        break;
      case FileStage::Read:
        pattern = messages.read;
        break;
      case FileStage::Create:
        pattern = messages.create;
        break;
      case FileStage::Write:
        pattern = messages.write;
        break;
    }
    std::string text = pattern;
    if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, file.Name());
    return text;
  }
  return {};
}

std::string SaveQuestion(const std::string& title) {
  return "Save changes to " + title + "?";
}

std::string NotACourseFile(const CCourseFileName& file) {
  return file.Name() + " is not a course file (.pvs, .pvsx or .pvsb)";
}

}  // namespace

CHolmarkDoc::CHolmarkDoc(const DocumentServices& services) : services(services) {
  course.ResetToDefault();
}

void CHolmarkDoc::SetWholeCourse(bool flag) {
  if (flag == wholeCourse) return;
  wholeCourse = flag;
  UpdateAllViews(UpdateHint::Course);
}

void CHolmarkDoc::AddView(CDocumentView& view) {
  views.push_back(&view);
}

void CHolmarkDoc::RemoveView(CDocumentView& view) {
  views.erase(std::remove(views.begin(), views.end(), &view), views.end());
}

void CHolmarkDoc::UpdateAllViews(UpdateHint hint) {
  // Every edit, undo and redo marks the caption first; the views follow and see whether the
  // course has unsaved changes as the caption does.
  NoteChanges();
  TellViews(hint);
}

void CHolmarkDoc::TellViews(UpdateHint hint) {
  for (CDocumentView* view : views) view->OnUpdate(hint);
  services.host.ViewsUpdated(hint);
}

void CHolmarkDoc::SetModifiedFlag(bool flag) {
  if (flag == modified) return;
  modified = flag;
  services.host.ModifiedChanged(modified);
}

void CHolmarkDoc::NoteChanges() {
  SetModifiedFlag(course.IsModifiedDeep());
}

void CHolmarkDoc::ReportWritten(int holes, const std::string& path) {
  const std::string count = std::to_string(holes) + (holes == 1 ? " hole" : " holes");
  services.host.ShowStatusMessage("Wrote " + count + " to " +
                                  std::filesystem::path(path).filename().string());
}

bool CHolmarkDoc::Commit(std::unique_ptr<CUndoAction> action, UpdateHint hint) {
  if (!action || !action->IsWorthKeeping()) return false;
  // A change of what is shown alone leaves the flags as they are: walking the markers of a
  // large course for them would cost a click on a thumbnail more than its frame.
  const bool content = action->ChangesContent();
  history.PushEdit(std::move(action));
  if (content) NoteChanges();
  TellViews(hint);
  return true;
}

void CHolmarkDoc::SetTitle(const std::string& text) {
  title = text;
  services.host.TitleChanged(title);
}

bool CHolmarkDoc::ReplaceCourse(const CourseContent& content,
                                const std::optional<CCourseFileName>& file, CourseState state) {
  history.Clear(CategoryAll);
  course.Clear();
  const bool whole = content(course);
  const bool fromFile = whole && file;
  if (fromFile) course.SetFileInfo(file->Path(), file->Title(), file->Extension());
  // A whole file comes as its reader leaves it, every flag cleared: it is not walked again.
  const bool saved = fromFile && state == CourseState::Saved;
  if (state == CourseState::Unsaved) course.SetModified();
  SetModifiedFlag(state == CourseState::Unsaved || (!saved && course.IsModifiedDeep()));
  if (replacedHandler) replacedHandler(file ? file->Path() : std::string());
  TellViews(UpdateHint::Course);
  if (saved) services.recentFiles.Add(file->Path());
  SetTitle(file ? file->Name() : kUntitled);
  return whole;
}

bool CHolmarkDoc::SaveModified() {
  return AskToSaveChanges(YesSaves::ToOwnFile);
}

bool CHolmarkDoc::PromptSaveChanges() {
  return AskToSaveChanges(YesSaves::ThroughDialog);
}

bool CHolmarkDoc::AskToSaveChanges(YesSaves yes) {
  NoteChanges();
  if (!IsModified()) return true;
  switch (services.messages.AskYesNoCancel(SaveQuestion(title))) {
    case MessageAnswer::Yes:
      return yes == YesSaves::ToOwnFile ? OnSaveDocument() : SaveThroughDialog();
    case MessageAnswer::No:
      return true;
    case MessageAnswer::Cancel:
      break;
  }
  return false;
}

bool CHolmarkDoc::OnNewDocument() {
  ReplaceCourse(
      [](CCourse& fresh) {
        fresh.ResetToDefault();
        return true;
      },
      std::nullopt);
  return true;
}

bool CHolmarkDoc::OnOpenDocument(const std::string& path) {
  if (path.empty()) return false;
  // Taken apart at once: the caller's path may be an entry of the recent-file list, which the
  // open reorders.
  const CCourseFileName file = CCourseFileName::FromPath(path);
  const CourseLoad load = LoadCourseFile(file, YesSaves::ToOwnFile);
  // Opened by its name, a damaged file stays at hand in the list like any other.
  if (load == CourseLoad::Damaged) services.recentFiles.Add(file.Path());
  return load != CourseLoad::Refused;
}

bool CHolmarkDoc::OnSaveDocument() {
  if (course.filePath.empty()) return SaveThroughDialog();
  return WriteCourseFile(course, CCourseFileName::FromPath(course.filePath));
}

bool CHolmarkDoc::WriteCourseFile(CCourse& target, const CCourseFileName& file) {
  const auto format = file.Format();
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
  if (!SaveCourseFile(*format, target, file.Path(), contentFault, &failure, &reason)) {
    target.modificationTime = previousTime;
    const bool notCreated = !contentFault && failure == FileWriteFailure::Create;
    services.messages.ShowError(
        FailureMessage(*format, notCreated ? FileStage::Create : FileStage::Write, file), reason);
    return false;
  }
  target.SetFileInfo(file.Path(), file.Title(), file.Extension());
  target.ClearModified();
  services.recentFiles.Add(file.Path());
  if (&target == &course) {
    SetTitle(course.fileName);
    services.host.CourseSaved();
    NoteChanges();
  }
  return true;
}

CourseLoad CHolmarkDoc::LoadCourseFile(const CCourseFileName& file, YesSaves yes) {
  const auto format = file.Format();
  if (!format) {
    services.messages.ShowError(NotACourseFile(file));
    return CourseLoad::Refused;
  }
  if (!AskToSaveChanges(yes)) return CourseLoad::Refused;
  FileBytes bytes;
  std::string reason;
  // A file that a cut-off save left unreadable names the backup of its content.
  if (!ReadCourseFileBytes(file.Path(), *format, bytes, &reason)) {
    services.messages.ShowError(FailureMessage(*format, FileStage::Open, file),
                                reason + SaveBackupNote(file.Path()));
    return CourseLoad::Refused;
  }
  // A file that does not even start like a course file of its format has nothing to show.
  reason = CourseHeadFault(*format, bytes.data(), bytes.size());
  if (!reason.empty()) {
    services.messages.ShowError(FailureMessage(*format, FileStage::Read, file),
                                reason + SaveBackupNote(file.Path()));
    return CourseLoad::Refused;
  }
  const bool whole = ReplaceCourse(
      [&](CCourse& read) {
        // An unnamed course is called after its file.
        return ReadCourseBytes(*format, std::move(bytes), read, file.Title(), &reason);
      },
      file);
  if (whole) return CourseLoad::Loaded;
  services.messages.ShowError(FailureMessage(*format, FileStage::Read, file),
                              reason + SaveBackupNote(file.Path()));
  return CourseLoad::Damaged;
}

bool CHolmarkDoc::OnFileNew() {
  return SaveModified() && OnNewDocument();
}

CPathSavingFileDlg CHolmarkDoc::CourseFileDialog(FileDialogKind kind) const {
  const bool save = kind == FileDialogKind::Save;
  CPathSavingFileDlg dialog(services.dialogs, kind, ApplicationSettingsKey(services.settings),
                            settings::kPaths, save ? settings::kSavePath : settings::kOpenPath,
                            "pvs", save ? course.fileTitle : std::string(),
                            save ? kSaveFilter : kOpenFilter);
  // Saved again in the format it has: the title alone takes the extension of the type shown.
  if (save) dialog.SetInitialTypeFor(course.fileExtension);
  return dialog;
}

bool CHolmarkDoc::SaveThroughDialog() {
  CPathSavingFileDlg dialog = CourseFileDialog(FileDialogKind::Save);
  if (!dialog.DoModal()) return false;
  if (!WriteCourseFile(course, CCourseFileName::FromPath(dialog.GetPathName()))) return false;
  // Only a folder that took the file is worth starting in next time.
  dialog.RememberFolder();
  return true;
}

void CHolmarkDoc::OnFileOpen() {
  CPathSavingFileDlg dialog = CourseFileDialog(FileDialogKind::Open);
  if (!dialog.DoModal()) return;
  dialog.RememberFolder();
  LoadCourseFile(CCourseFileName::FromPath(dialog.GetPathName()));
}

void CHolmarkDoc::OnFileSave() {
  NoteChanges();
  // A course without unsaved changes is not written, even one that was never saved.
  if (!IsModified()) return;
  OnSaveDocument();
}

void CHolmarkDoc::OnFileSaveAs() {
  SaveThroughDialog();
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
  UpdateAllViews(UpdateHint::UndoRedo);
}

void CHolmarkDoc::OnEditRedo() {
  history.Redo();
  UpdateAllViews(UpdateHint::UndoRedo);
}

bool CHolmarkDoc::OnCommand(int id) {
  switch (id) {
    case ID_FILE_NEW:
      OnFileNew();
      return true;
    case ID_FILE_OPEN:
      OnFileOpen();
      return true;
    case ID_FILE_SAVE:
      OnFileSave();
      return true;
    case ID_FILE_SAVE_AS:
      OnFileSaveAs();
      return true;
    case ID_APP_EXIT:
      OnAppExit();
      return true;
    case ID_WHOLE_COURSE:
      OnWholeCourse();
      return true;
    case ID_EDIT_UNDO:
      OnEditUndo();
      return true;
    case ID_EDIT_REDO:
      OnEditRedo();
      return true;
    default:
      return false;
  }
}

bool CHolmarkDoc::OnUpdateCommand(int id, SCommandState& state) {
  switch (id) {
    case ID_FILE_NEW:
    case ID_FILE_OPEN:
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
    case ID_APP_EXIT:
      return true;
    case ID_WHOLE_COURSE:
      state.checked = IsWholeCourse();
      return true;
    case ID_EDIT_UNDO:
    case ID_EDIT_REDO: {
      const SMenuItemState item = id == ID_EDIT_UNDO ? GetUndoHistory().GetUndoMenuItem()
                                                     : GetUndoHistory().GetRedoMenuItem();
      state.enabled = item.enabled;
      state.text = item.text;
      return true;
    }
    default:
      return false;
  }
}

std::vector<int> CHolmarkDoc::CommandIds() const {
  return {ID_FILE_NEW, ID_FILE_OPEN,    ID_FILE_SAVE, ID_FILE_SAVE_AS,
          ID_APP_EXIT, ID_WHOLE_COURSE, ID_EDIT_UNDO, ID_EDIT_REDO};
}
