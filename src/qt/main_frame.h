#pragma once

#include <QMainWindow>
#include <chrono>
#include <functional>
#include <map>
#include <vector>

#include "app/command_target.h"
#include "app/window_placement_setting.h"
#include "platform/placement_window.h"
#include "platform/readout_sink.h"
#include "qt/information_bar.h"

class CHolmarkApp;
class CRecentFiles;
class CSettingsBackend;
class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QTimer;
class QToolBar;

// The main window: menus, toolbar, status bar with the lock-key indicators, the information
// bar with its five read-outs, and the splitter with the hole list on the left and the course
// view on the right.
class CMainFrame : public QMainWindow, public CPlacementWindow, public CReadoutSink {
  Q_OBJECT

 public:
  CMainFrame(CHolmarkApp& app, CSettingsBackend& settings, CRecentFiles& recentFiles);
  ~CMainFrame() override;

  // The two panes; the frame takes them over.
  void SetPanes(QWidget* holeList, QWidget* courseView);
  // Command targets asked in order; the first that knows a command handles it.
  void SetCommandTargets(std::vector<CCommandTarget*> targets);
  // Asked when the window is about to close: true when the course may be discarded.
  void SetCloseQuestion(std::function<bool()> question) { closeQuestion = std::move(question); }
  // Called with the path of a recent-file entry or of a file dropped on the window.
  void SetOpenHandler(std::function<void(const std::string&)> handler) {
    openHandler = std::move(handler);
  }

  // Called when units, markers or height lines were switched, so that the views redraw.
  void SetDisplayPreferencesHandler(std::function<void()> handler) {
    displayPreferencesChanged = std::move(handler);
  }

  QAction* Action(int commandId) const;
  QSplitter* Splitter() const { return splitter; }
  // The pane that last had the input focus: the one whose Copy and Paste the commands reach,
  // also while a menu or the menu bar holds the focus.
  QWidget* ActivePane() const { return activePane; }
  // Brings enabled states, check marks and texts of every command up to date.
  void UpdateCommandStates();
  // The caption: the title, the unsaved-changes mark while the window is modified, the
  // application's name.
  void SetDocumentTitle(const std::string& title);
  // A report in the status bar's message pane for a while, until a prompt, the next report or
  // a change of tool, course or hole replaces it.
  void ShowStatusMessage(const std::string& text);
  // Takes away the last report, if it is still shown, for the tool's hint or the idle text:
  // what it said no longer fits the course or hole in view.
  void GiveWayToToolHint();
  // How long a report stays readable when nothing else replaces it.
  static constexpr std::chrono::milliseconds kReportTime{15000};
  // Runs a command as the menu would.
  void RunCommand(int commandId);
  // The commands the window answers itself: the bars, About, the pane keys and the preferences.
  std::vector<int> OwnCommandIds() const;
  // Opens the course view's menu at a point of the screen, with the actions of the main menu:
  // the same texts, keys, check marks and enabled states.
  void PopUpCourseViewMenu(QPoint globalPosition);
  // The status bar's pane with the selection's summary, for tests.
  QString SelectionSummaryText() const;

  // The information bar's texts, for the views and for tests.
  QString ReadoutText(int control) const;

  // CReadoutSink
  void ShowPosition(const CMarker& position) override;
  void ClearPosition() override;
  void ShowPointerReadout(const std::string& text) override;
  void ShowCourseOffset(const std::string& text) override;
  void ShowHoleOffset(const std::string& text) override;
  void ShowMarkerReadout(const CMarker& reference, double rotation, const CMarker& position,
                         bool imperial) override;
  void ClearMarkerReadout() override;
  void ShowGroundHeight(const std::string& text) override;
  void ShowToolHint(const std::string& text) override;
  void ShowSelectionSummary(const std::string& text) override;

  // CPlacementWindow
  bool GetWindowPlacement(WindowPlacement& placement) const override;
  void SetWindowPlacement(const WindowPlacement& placement) override;
  bool IsMinimized() const override;
  bool IsMaximized() const override;

  // Control numbers of the information bar.
  static constexpr int kPositionReadout = CInformationBar::kPositionReadout;
  static constexpr int kPointerReadout = CInformationBar::kPointerReadout;
  static constexpr int kCourseOffsetReadout = CInformationBar::kCourseOffsetReadout;
  static constexpr int kHoleOffsetReadout = CInformationBar::kHoleOffsetReadout;
  static constexpr int kMarkerReadout = CInformationBar::kMarkerReadout;
  static constexpr int kGroundReadout = CInformationBar::kGroundReadout;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void CreateActions();
  void CreateMenus();
  void AddMenuEntries(QMenu* menu, const std::vector<struct SMenuEntry>& entries);
  void CreateToolbar();
  void CreateStatusBar();
  void CreateInformationBar();
  void UpdateRecentFileMenu();
  void UpdateLockIndicators();
  void SetReadout(int control, const QString& text);
  void OnCommand(int commandId);
  void ShowAbout();
  void StoreLayout();
  void FollowFocus(QWidget* now);
  bool eventFilter(QObject* watched, QEvent* event) override;

  CHolmarkApp& app;
  CSettingsBackend& settings;
  CRecentFiles& recentFiles;
  CWindowPlacementSetting placement;
  std::vector<CCommandTarget*> targets;
  std::function<bool()> closeQuestion;
  std::function<void(const std::string&)> openHandler;
  std::function<void()> displayPreferencesChanged;
  std::map<int, QAction*> actions;
  std::vector<QAction*> recentActions;
  QMenu* fileMenu = nullptr;
  QToolBar* toolbar = nullptr;
  QSplitter* splitter = nullptr;
  QWidget* activePane = nullptr;
  QWidget* informationBar = nullptr;
  std::map<int, QLabel*> readouts;
  // The tool's hint the status bar shows, or empty while the pointer is outside the view.
  QString toolHint;
  // The last hint shown, kept while the pointer is outside the view: another one is another
  // tool.
  QString hintedTool;
  // The last report of the program's own, until it has given way.
  QString report;
  QLabel* selectionPane = nullptr;
  QLabel* capsIndicator = nullptr;
  QLabel* numIndicator = nullptr;
  QLabel* scrollIndicator = nullptr;
  QTimer* idleTimer = nullptr;
};
