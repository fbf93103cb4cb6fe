#pragma once

#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "app/command_target.h"
#include "app/document_commands.h"
#include "app/holmark_app.h"
#include "app/holmark_doc.h"
#include "app/recent_files.h"
#include "platform/document_host.h"
#include "platform/settings_backend.h"
#include "qt/qt_clipboard.h"
#include "qt/qt_height_dialog.h"
#include "qt/qt_platform.h"

class CHolmarkView;
class CMainFrame;
class CThumbnailView;
class CDocumentView;

// Everything one run of the editor needs, put together: settings, preferences, the document,
// the main window with its two panes, and the Qt implementations of the platform interfaces.
class CHolmarkApplication : public QObject, public CDocumentHost {
  Q_OBJECT

 public:
  explicit CHolmarkApplication(std::unique_ptr<CSettingsBackend> settings);
  ~CHolmarkApplication() override;

  // Opens the course file named on the command line, else starts a new course; then shows the
  // main window. False when the start failed.
  bool Start(const std::vector<std::string>& arguments);

  CMainFrame& Frame() { return *frame; }
  CHolmarkDoc& Document() { return *document; }
  CHolmarkApp& Preferences() { return app; }
  CHolmarkView& CourseView() { return *courseView; }
  CThumbnailView& HoleList() { return *holeList; }

  // CDocumentHost
  void UpdateAllViews(UpdateHint hint) override;
  void TitleChanged(const std::string& title) override;
  void PostCloseRequest() override;

 private:
  // The active pane first, then the other pane, then the document.
  class CRouter;

  std::unique_ptr<CSettingsBackend> settings;
  CHolmarkApp app;
  CRecentFiles recentFiles;
  CQtMessageBox messages;
  CQtFileDialogs dialogs;
  CQtClipboard clipboard;
  CQtHeightDialog heightDialog;
  std::unique_ptr<CMainFrame> frame;
  std::unique_ptr<CHolmarkDoc> document;
  std::unique_ptr<CDocumentCommands> documentCommands;
  std::unique_ptr<CRouter> router;
  CHolmarkView* courseView = nullptr;
  CThumbnailView* holeList = nullptr;
  std::vector<CDocumentView*> views;
};
