#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "history/undo_history.h"
#include "model/course.h"
#include "platform/document_host.h"
#include "platform/file_dialog.h"

class CFileDialogs;
class CMessageBox;
class CRecentFileList;
class CSettingsBackend;

// What the document reaches of the windows around it.
struct DocumentServices {
  CDocumentHost& host;
  CMessageBox& messages;
  CFileDialogs& dialogs;
  CRecentFileList& recentFiles;
  CSettingsBackend& settings;
};

// The one document: the course being edited, its edit history and the whole-course flag, and
// the File menu that reads and writes course files.
class CHolmarkDoc {
 public:
  static constexpr std::int32_t kHistoryCapacity = 10;
  static constexpr const char* kFileFilter =
      "Pinvale files (*.pvs)|*.pvs|Pinvale XML files (*.pvsx)|*.pvsx|"
      "Pinvale BEBin files (*.pvsb)|*.pvsb|All Files (*.*)|*.*||";
  // The title of a course that has no file yet.
  static constexpr const char* kUntitled = "Untitled";

  // Starts with a course of 18 empty holes and an empty history.
  explicit CHolmarkDoc(const DocumentServices& services);
  CHolmarkDoc(const CHolmarkDoc&) = delete;
  CHolmarkDoc& operator=(const CHolmarkDoc&) = delete;

  CCourse& GetCourse() { return course; }
  CUndoHistory& GetUndoHistory() { return history; }
  bool IsWholeCourse() const { return wholeCourse; }
  // Tells every view (hint 2) when the flag changes.
  void SetWholeCourse(bool flag);
  void UpdateAllViews(UpdateHint hint);
  // The one way an edit enters the history: pushes it (the redo stack emptied) and tells every
  // view with the hint. An absent action or a group without members changed nothing: no hint,
  // and false.
  bool Commit(std::unique_ptr<CUndoAction> action, UpdateHint hint);

  // The unsaved-changes flag; brought up to date from the course before every save decision.
  bool IsModified() const { return modified; }
  void SetModifiedFlag(bool flag) { modified = flag; }
  const std::string& GetTitle() const { return title; }
  void SetTitle(const std::string& text);

  // Entry points for the windows: the new-course command (after the save question), and
  // opening by path (recent-file entry, command line, shell request, dropped file).
  bool OnFileNew();
  bool OpenDocumentFile(const std::string& path);
  // Asked before the course is discarded (new course, open by path, closing the main window):
  // true when the user saved or declined to save, false to stop.
  bool SaveModified();

  // Steps of the two entry points above; both report to the views themselves.
  bool OnNewDocument();
  bool OnOpenDocument(const std::string& path);
  // Saves after the user agreed in SaveModified: to the course's own file, else through the
  // save dialog.
  bool OnSaveDocument();

  // Writes any course (the document's own or a temporary one) in the format of the extension
  // and reports its own failures. The previous file stays untouched unless the whole write
  // succeeded.
  bool WriteCourseFile(CCourse& target, const std::string& path, const std::string& fileTitle,
                       const std::string& extension);
  // Asks about unsaved changes, then replaces the course by the file's content; reports its
  // own failures.
  bool LoadCourseFile(const std::string& path, const std::string& fileTitle,
                      const std::string& extension);
  // The save question: true to go on (saved or declined), false to stop.
  bool PromptSaveChanges();

  // Commands.
  void OnFileOpen();
  void OnFileSave();
  void OnFileSaveAs();
  void OnAppExit();
  void OnWholeCourse();
  void OnEditUndo();
  void OnEditRedo();

 private:
  struct ChosenFile {
    std::string path;
    std::string title;
    std::string extension;
  };

  // The open or save dialog for course files; remembers the folder of a confirmed choice.
  std::optional<ChosenFile> ChooseCourseFile(FileDialogKind kind);
  // LoadCourseFile after the question was answered.
  bool ReplaceCourseFromFile(const std::string& path, const std::string& fileTitle,
                             const std::string& extension);
  bool ReadCourseFile(const std::string& path, const std::string& fileTitle,
                      const std::string& extension);
  bool SaveToChosenFile();

  DocumentServices services;
  CCourse course;
  // Declared after the course so that its actions go first when the document ends.
  CUndoHistory history{kHistoryCapacity};
  bool wholeCourse = false;
  bool modified = false;
  std::string title;
};
