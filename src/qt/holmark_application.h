#pragma once

#include <QObject>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/command_target.h"
#include "app/help_commands.h"
#include "app/holmark_app.h"
#include "app/recent_files.h"
#include "document/autosave.h"
#include "document/document_commands.h"
#include "document/document_host.h"
#include "document/holmark_doc.h"
#include "document/interchange_commands.h"
#include "platform/settings_backend.h"
#include "qt/qt_clipboard.h"
#include "qt/qt_help_viewer.h"
#include "qt/qt_one_shot_timer.h"
#include "qt/qt_page_output.h"
#include "qt/qt_platform.h"
#include "qt/qt_set_height_window.h"
#include "qt/qt_summary_box.h"

class CHolmarkView;
class CMainFrame;
class CThumbnailView;
class CDocumentView;
class CPrintCommands;

// Everything one run of the editor needs, put together: settings, preferences, the document,
// the main window with its two panes, and the Qt implementations of the platform interfaces.
class CHolmarkApplication : public QObject, public CDocumentHost {
  Q_OBJECT

 public:
  // With a recovery folder, unsaved changes are written there from time to time and the copies
  // of runs that did not end cleanly are offered at start; without one there is no autosave.
  explicit CHolmarkApplication(std::unique_ptr<CSettingsBackend> settings,
                               std::filesystem::path recoveryFolder = {});
  // The end of a run as the user asked for it: the recovery copy goes.
  ~CHolmarkApplication() override;

  // Opens the course files named on the command line one after the other, else starts a new
  // course; then shows the main window and offers what earlier runs left to recover. False
  // when the start failed.
  bool Start(const std::vector<std::string>& arguments);

  CMainFrame& Frame() { return *frame; }
  CHolmarkDoc& Document() { return *document; }
  CHolmarkApp& Preferences() { return app; }
  CHolmarkView& CourseView() { return *courseView; }
  CThumbnailView& HoleList() { return *holeList; }
  CQtHelpViewer& Help() { return *helpViewer; }
  // None without a recovery folder.
  CAutosave* Autosave() { return autosave.get(); }
  // Every command target the main window asks, besides its own commands: the two panes (the
  // active one first), the document, printing, help and the map interchange.
  std::vector<const CCommandTarget*> CommandTargets() const;

  // CDocumentHost
  void UpdateAllViews(UpdateHint hint) override;
  void TitleChanged(const std::string& title) override;
  void PostCloseRequest() override;
  void CourseSaved() override;

 private:
  // The active pane first, then the other pane, then the document.
  class CRouter;

  std::unique_ptr<CSettingsBackend> settings;
  CHolmarkApp app;
  CRecentFiles recentFiles;
  CQtMessageBox messages;
  CQtFileDialogs dialogs;
  CQtClipboard clipboard;
  CQtDesktopShell shell;
  CQtSetHeightWindow heightDialog;
  std::unique_ptr<CMainFrame> frame;
  std::unique_ptr<CHolmarkDoc> document;
  std::unique_ptr<CDocumentCommands> documentCommands;
  CQtSummaryBox summaries;
  std::unique_ptr<CInterchangeCommands> interchangeCommands;
  std::unique_ptr<CRouter> router;
  std::unique_ptr<CQtPageOutput> pageOutput;
  std::unique_ptr<CPrintCommands> printCommands;
  std::unique_ptr<CQtHelpViewer> helpViewer;
  std::unique_ptr<CHelpCommands> helpCommands;
  CQtRecoveryQuestion recoveryQuestion;
  std::unique_ptr<CQtOneShotTimer> autosaveTimer;
  std::unique_ptr<CAutosave> autosave;
  CHolmarkView* courseView = nullptr;
  CThumbnailView* holeList = nullptr;
  std::vector<CDocumentView*> views;
};
