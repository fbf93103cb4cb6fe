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
#include "document/document_host.h"
#include "document/holmark_doc.h"
#include "document/interchange_commands.h"
#include "platform/settings_backend.h"
#include "qt/qt_clipboard.h"
#include "qt/qt_height_scope_window.h"
#include "qt/qt_help_viewer.h"
#include "qt/qt_imagery.h"
#include "qt/qt_one_shot_timer.h"
#include "qt/qt_page_output.h"
#include "qt/qt_platform.h"
#include "qt/qt_set_height_window.h"
#include "qt/qt_summary_box.h"

class CCheckDock;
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
  // The imagery's memory and cache are in the user's folders unless given.
  explicit CHolmarkApplication(
      std::unique_ptr<CSettingsBackend> settings, std::filesystem::path recoveryFolder = {},
      const SImageryPlaces& imageryPlaces = SImageryPlaces::ForCurrentUser());
  // The end of a run as the user asked for it: the recovery copy goes.
  ~CHolmarkApplication() override;

  // Opens the course files named on the command line one after the other, else starts a new
  // course, and adds the imagery of each "--imagery SOURCE" to it; then shows the main window
  // and offers what earlier runs left to recover. False when the start failed.
  bool Start(const std::vector<std::string>& arguments);

  CMainFrame& Frame() { return *frame; }
  CHolmarkDoc& Document() { return *document; }
  CHolmarkApp& Preferences() { return app; }
  CHolmarkView& CourseView() { return *courseView; }
  CThumbnailView& HoleList() { return *holeList; }
  CCheckDock& CheckPanel() { return *checkPanel; }
  CQtHelpViewer& Help() { return *helpViewer; }
  CQtImagery& Imagery() { return *imagery; }
  // None without a recovery folder.
  CAutosave* Autosave() { return autosave.get(); }
  // Every command target the main window asks, besides its own commands: the two panes (the
  // active one first), the document, and the targets beside the panes.
  std::vector<const CCommandTarget*> CommandTargets() const;

  // CDocumentHost
  void ViewsUpdated(UpdateHint hint) override;
  void TitleChanged(const std::string& title) override;
  void ModifiedChanged(bool modified) override;
  void ShowStatusMessage(const std::string& text) override;
  void PostCloseRequest() override;
  void CourseSaved() override;

 private:
  // The active pane first, then the other pane, then the document.
  class CRouter;
  // What the main window asks after the router: printing, help, the map interchange, the check
  // panel and the imagery.
  std::vector<CCommandTarget*> TargetsBesideThePanes() const;

  std::unique_ptr<CSettingsBackend> settings;
  CHolmarkApp app;
  CRecentFiles recentFiles;
  CQtMessageBox messages;
  CQtFileDialogs dialogs;
  CQtClipboard clipboard;
  CQtDesktopShell shell;
  CQtSetHeightWindow heightDialog;
  CQtHeightScopeWindow heightScopes;
  std::unique_ptr<CMainFrame> frame;
  std::unique_ptr<CHolmarkDoc> document;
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
  // Goes after the frame, whose views draw over its layers.
  std::unique_ptr<CQtImagery> imagery;
  CHolmarkView* courseView = nullptr;
  CThumbnailView* holeList = nullptr;
  CCheckDock* checkPanel = nullptr;
  std::vector<CDocumentView*> views;
};
