#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_target.h"
#include "app/path_saving_file_dlg.h"
#include "document/course_file_name.h"
#include "document/document_host.h"
#include "document/document_view.h"
#include "history/undo_history.h"
#include "model/course.h"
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

// Where the save question saves when the user answers Yes.
enum class YesSaves {
  ToOwnFile,      // to the course's own file; through the save dialog for a course without one
  ThroughDialog,  // always through the save dialog, also for a course that has a file
};

// How an open of a course file ended.
enum class CourseLoad {
  Refused,  // nothing changed: the user stopped, or the file could not be opened at all
  Damaged,  // the course holds what could be read of a damaged file
  Loaded,   // the course is the file's
};

// How a course that replaces the old one stands against its file.
enum class CourseState {
  // The content is the file's own as its reader leaves it, every modified flag clear (the
  // readers end so): it counts as saved and enters the recent-file list.
  Saved,
  Unsaved,  // the content holds changes the file lacks (a recovered course): Save writes them
};

// Fills a cleared course with what replaces the old one; true when that content is whole.
using CourseContent = std::function<bool(CCourse&)>;

// The one document: the course being edited, its edit history and the whole-course flag, and
// the commands it carries out itself: the File menu that reads and writes course files, Undo,
// Redo and Whole course.
class CHolmarkDoc : public CCommandTarget {
 public:
  static constexpr std::int32_t kHistoryCapacity = 10;
  // The save dialog's file types: the three formats, then every file.
  static constexpr const char* kSaveFilter =
      "Pinvale files (*.pvs)|*.pvs|Pinvale XML files (*.pvsx)|*.pvsx|"
      "Pinvale BEBin files (*.pvsb)|*.pvsb|All Files (*.*)|*.*||";
  // The open dialog shows every course file first, whatever its format.
  static constexpr const char* kOpenFilter =
      "Course files (*.pvs *.pvsx *.pvsb)|*.pvs;*.pvsx;*.pvsb|"
      "Pinvale files (*.pvs)|*.pvs|Pinvale XML files (*.pvsx)|*.pvsx|"
      "Pinvale BEBin files (*.pvsb)|*.pvsb|All Files (*.*)|*.*||";
  // The title of a course that has no file yet.
  static constexpr const char* kUntitled = "Untitled";

  // Starts with a course of 18 empty holes and an empty history.
  explicit CHolmarkDoc(const DocumentServices& services);
  CHolmarkDoc(const CHolmarkDoc&) = delete;
  CHolmarkDoc& operator=(const CHolmarkDoc&) = delete;

  // New, Open, Save, Save As, Exit, Whole course, Undo and Redo.
  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, SCommandState& state) override;
  std::vector<int> CommandIds() const override;

  CCourse& GetCourse() { return course; }
  CUndoHistory& GetUndoHistory() { return history; }
  bool IsWholeCourse() const { return wholeCourse; }
  // Tells every view (UpdateHint::Course) when the flag changes.
  void SetWholeCourse(bool flag);
  // The views the document tells of every change, in the order they were added; each stays,
  // not owned, until it is removed.
  void AddView(CDocumentView& view);
  void RemoveView(CDocumentView& view);
  // Brings the unsaved-changes flag up to date, then tells every view, the sender included,
  // then the host.
  void UpdateAllViews(UpdateHint hint);
  // The one way an edit enters the history: pushes it (the redo stack emptied) and tells every
  // view with the hint. An absent action or a group without members changed nothing: no hint,
  // and false.
  bool Commit(std::unique_ptr<CUndoAction> action, UpdateHint hint);

  // The unsaved-changes flag; brought up to date from the course after every hint and save,
  // and before every save decision. The host hears of every change of it.
  bool IsModified() const { return modified; }
  void SetModifiedFlag(bool flag);
  // Brings the flag up to date from the course, for a change that tells no view (a name typed
  // into the comments dialog).
  void NoteChanges();
  // Says in the main window's status bar that a command wrote so many holes to the file:
  // "Wrote 18 holes to wensley.kml".
  void ReportWritten(int holes, const std::string& path);
  const std::string& GetTitle() const { return title; }
  void SetTitle(const std::string& text);
  // A line in the main window's status bar: what a command did, or why it did nothing.
  void ShowStatusMessage(const std::string& text) { services.host.ShowStatusMessage(text); }

  // The one way the course is replaced (a new course, an opened file, a drafted course, a
  // recovered one): the history is emptied, so that no undo action outlives the holes it names,
  // the course is cleared and filled, and every view is told (UpdateHint::Course). A whole content
  // from a file takes the file's information; a saved one counts as saved and enters the
  // recent-file list, an unsaved one counts as changed, so that Save writes it to the file. The
  // caption names the file, or reads "Untitled" without one. True when the content was whole.
  bool ReplaceCourse(const CourseContent& content, const std::optional<CCourseFileName>& file,
                     CourseState state = CourseState::Saved);
  // Told when a course replaced the last, before the views are, with the path of the file it
  // came from (also a damaged one), or empty: the imagery follows the course.
  void SetReplacedHandler(std::function<void(const std::string& path)> handler) {
    replacedHandler = std::move(handler);
  }

  // The save question before the course is discarded: true to go on (saved or declined),
  // false to stop. Yes in SaveModified saves to the course's own file when it has one (new
  // course, open by path, closing the main window); Yes in PromptSaveChanges always goes
  // through the save dialog (Open, Exit, a drafted course).
  bool SaveModified();
  bool PromptSaveChanges();

  // A new course of 18 empty holes, asking nothing.
  bool OnNewDocument();
  // Opens a file by its path (a recent-file entry, the command line, a desktop request, a
  // dropped file) after SaveModified's question. True when the course was replaced, also by
  // what could be read of a damaged file, whose path then enters the recent-file list all the
  // same; false when the user stopped or the file could not be opened at all.
  bool OnOpenDocument(const std::string& path);
  // Saves after Yes to SaveModified: to the course's own file, else through the save dialog.
  bool OnSaveDocument();

  // The one writer: writes any course (the document's own or a temporary one) in the format of
  // the file's extension and reports its own failures. The previous file stays untouched unless
  // the whole write succeeded.
  bool WriteCourseFile(CCourse& target, const CCourseFileName& file);
  // The one reader: asks the save question, then replaces the course by the file's content.
  // A file that cannot be opened at all (missing, unreadable, of no course format or not even
  // starting like one) leaves the course, the caption and the history as they were; a damaged
  // file leaves what could be read, under the file's name but without its file information,
  // so that it can be saved elsewhere. Reports its own failures.
  CourseLoad LoadCourseFile(const CCourseFileName& file, YesSaves yes = YesSaves::ThroughDialog);

  // Commands.
  // The save question, then a new course; false when the user stopped.
  bool OnFileNew();
  void OnFileOpen();
  void OnFileSave();
  void OnFileSaveAs();
  void OnAppExit();
  void OnWholeCourse();
  void OnEditUndo();
  void OnEditRedo();

 private:
  // The one save question behind SaveModified and PromptSaveChanges.
  bool AskToSaveChanges(YesSaves yes);
  // The open or save dialog for course files, in the folder last used for its purpose.
  CPathSavingFileDlg CourseFileDialog(FileDialogKind kind) const;
  // The save dialog, then the write; the folder is remembered once the file is written.
  bool SaveThroughDialog();
  // Every view, then the host, hear of the change; the flag is left as it is.
  void TellViews(UpdateHint hint);

  std::vector<CDocumentView*> views;
  DocumentServices services;
  CCourse course;
  // Declared after the course so that its actions go first when the document ends.
  CUndoHistory history{kHistoryCapacity};
  bool wholeCourse = false;
  bool modified = false;
  std::string title;
  std::function<void(const std::string&)> replacedHandler;
};
