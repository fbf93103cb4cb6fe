#include "qt/main_frame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <utility>

#include "app/command_table.h"
#include "app/holmark_app.h"
#include "app/recent_files.h"
#include "app/settings_catalogue.h"
#include "app/settings_key.h"
#include "qt/about_box.h"
#include "qt/command_icons.h"
#include "qt/hole_list_splitter.h"
#include "qt/information_bar.h"
#include "qt/lock_keys.h"
#include "qt/widget_placement.h"
#include "view/marker_readout.h"
#include "view/units.h"

namespace {

constexpr int kHoleListMinimumWidth = 50;
// How often toolbar states and lock-key indicators are refreshed while the window is idle.
constexpr int kIdleUpdateMs = 200;

QString MenuText(int id) {
  const SCommandText* c = FindCommand(id);
  if (!c) return {};
  const QString text = QString::fromUtf8(c->menuText);
  return text.section('\t', 0, 0);
}

QList<QKeySequence> ShortcutsOf(int id) {
  QList<QKeySequence> keys;
  for (const SAccelerator& a : Accelerators()) {
    if (a.id == id) keys << QKeySequence(QString::fromUtf8(a.keys));
  }
  return keys;
}

// The course view's keys work only while it has the focus; the others anywhere in the window.
Qt::ShortcutContext ContextOf(int id) {
  return ScopeOfKeys(id) == KeyScope::CourseView ? Qt::WidgetShortcut : Qt::WindowShortcut;
}

CSettingsKey PreferencesKey(CSettingsBackend& settings) {
  CSettingsKey key = ApplicationSettingsKey(settings);
  key.AppendSubKey(settings::kPreferences);
  return key;
}

}  // namespace

CMainFrame::CMainFrame(CHolmarkApp& app, CSettingsBackend& settings, CRecentFiles& recentFiles)
    : app(app), settings(settings), recentFiles(recentFiles) {
  setAcceptDrops(true);
  CreateActions();
  CreateMenus();
  CreateToolbar();
  CreateStatusBar();

  auto* client = new QWidget(this);
  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  CreateInformationBar();
  informationBar->setParent(client);
  layout->addWidget(informationBar);
  splitter = new CHoleListSplitter(kHoleListMinimumWidth, client);
  splitter->setChildrenCollapsible(true);
  layout->addWidget(splitter, 1);
  setCentralWidget(client);

  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget*, QWidget* now) { FollowFocus(now); });
  menuBar()->installEventFilter(this);

  recentFiles.SetChangedHandler([this] { UpdateRecentFileMenu(); });
  UpdateRecentFileMenu();

  // A first start, with no stored placement, opens at a size that shows a hole well.
  resize(1200, 820);
  placement.Restore(ApplicationSettingsKey(settings), this);

  idleTimer = new QTimer(this);
  connect(idleTimer, &QTimer::timeout, this, [this] {
    UpdateCommandStates();
    UpdateLockIndicators();
  });
  idleTimer->start(kIdleUpdateMs);
}

CMainFrame::~CMainFrame() {
  recentFiles.SetChangedHandler(nullptr);
  // The widgets going down move the focus; the frame is no longer there to follow it.
  disconnect(qApp, &QApplication::focusChanged, this, nullptr);
  activePane = nullptr;
}

void CMainFrame::CreateActions() {
  for (const SCommandText& c : AllCommands()) {
    auto* action = new QAction(MenuText(c.id), this);
    const QString prompt = QString::fromUtf8(StatusPrompt(c.id).data(),
                                             static_cast<qsizetype>(StatusPrompt(c.id).size()));
    action->setStatusTip(prompt);
    const std::string_view tip = Tooltip(c.id);
    QString toolTip = QString::fromUtf8(tip.data(), static_cast<qsizetype>(tip.size()));
    const QList<QKeySequence> keys = ShortcutsOf(c.id);
    // The course view's single keys are new to most users; their buttons name them.
    if (ScopeOfKeys(c.id) == KeyScope::CourseView && !keys.isEmpty()) {
      toolTip += " (" + keys.first().toString(QKeySequence::NativeText) + ")";
    }
    action->setToolTip(toolTip);
    action->setShortcuts(keys);
    action->setShortcutContext(ContextOf(c.id));
    action->setIcon(CommandIcon(c.id));
    action->setIconVisibleInMenu(false);
    const int id = c.id;
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    actions[id] = action;
    addAction(action);
  }
  // Keys without a menu item of their own.
  for (const int id : {ID_NEXT_PANE, ID_PREV_PANE}) actions[id]->setEnabled(true);
}

QAction* CMainFrame::Action(int commandId) const {
  const auto it = actions.find(commandId);
  return it == actions.end() ? nullptr : it->second;
}

void CMainFrame::AddMenuEntries(QMenu* menu, const std::vector<SMenuEntry>& entries) {
  for (const SMenuEntry& entry : entries) {
    if (entry.popupText) {
      QMenu* popup = menu->addMenu(QString::fromUtf8(entry.popupText));
      AddMenuEntries(popup, entry.children);
    } else if (entry.id == kSeparator) {
      menu->addSeparator();
    } else if (entry.id == ID_FILE_MRU_FILE1) {
      // The recent files take the place of this item.
      menu->addAction(Action(ID_FILE_MRU_FILE1));
      for (int i = 1; i < static_cast<int>(CRecentFiles::kCapacity); ++i) {
        auto* extra = new QAction(this);
        menu->addAction(extra);
        recentActions.push_back(extra);
      }
      recentActions.insert(recentActions.begin(), Action(ID_FILE_MRU_FILE1));
    } else {
      menu->addAction(Action(entry.id));
    }
  }
  connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
  menu->installEventFilter(this);
}

void CMainFrame::CreateMenus() {
  for (const SMenuEntry& top : MainMenu()) {
    QMenu* menu = menuBar()->addMenu(QString::fromUtf8(top.popupText));
    if (!fileMenu) fileMenu = menu;
    AddMenuEntries(menu, top.children);
  }
  for (std::size_t i = 0; i < recentActions.size(); ++i) {
    QAction* action = recentActions[i];
    disconnect(action, &QAction::triggered, nullptr, nullptr);
    connect(action, &QAction::triggered, this, [this, i] {
      if (i >= recentFiles.Entries().size() || !openHandler) return;
      // A copy: opening moves the entry to the top of the list while the path is in use.
      const std::string path = recentFiles.Entries()[i];
      openHandler(path);
    });
  }
}

void CMainFrame::UpdateRecentFileMenu() {
  const auto& entries = recentFiles.Entries();
  for (std::size_t i = 0; i < recentActions.size(); ++i) {
    QAction* action = recentActions[i];
    if (i < entries.size()) {
      const QString path = QDir::toNativeSeparators(QString::fromStdString(entries[i]));
      action->setText(QString("&%1 %2").arg(i + 1).arg(path));
      action->setVisible(true);
      action->setEnabled(true);
    } else if (i == 0) {
      action->setText(MenuText(ID_FILE_MRU_FILE1));
      action->setVisible(true);
      action->setEnabled(false);
    } else {
      action->setVisible(false);
    }
  }
}

void CMainFrame::CreateToolbar() {
  toolbar = new QToolBar(this);
  toolbar->setObjectName("toolbar");
  toolbar->setIconSize(QSize(16, 15));
  for (const int id : ToolbarButtons()) {
    if (id == kSeparator) {
      toolbar->addSeparator();
    } else {
      toolbar->addAction(Action(id));
    }
  }
  addToolBar(Qt::LeftToolBarArea, toolbar);
}

void CMainFrame::CreateStatusBar() {
  QStatusBar* bar = statusBar();
  bar->showMessage("Ready");
  // The tool's hint, or the idle text, comes back whenever a prompt or a report is taken away.
  connect(bar, &QStatusBar::messageChanged, this, [this, bar](const QString& text) {
    if (text.isEmpty()) bar->showMessage(toolHint.isEmpty() ? QString("Ready") : toolHint);
  });
  // What is selected in the course view, beside the lock keys; hidden while nothing is.
  selectionPane = new QLabel(bar);
  selectionPane->setObjectName("selectionSummary");
  selectionPane->hide();
  bar->addPermanentWidget(selectionPane);
  capsIndicator = new QLabel("CAP", bar);
  numIndicator = new QLabel("NUM", bar);
  scrollIndicator = new QLabel("SCRL", bar);
  for (QLabel* label : {capsIndicator, numIndicator, scrollIndicator}) {
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance("SCRL") + 10);
    bar->addPermanentWidget(label);
  }
  UpdateLockIndicators();
}

void CMainFrame::UpdateLockIndicators() {
  const auto keys = ReadLockKeys();
  // Where the platform cannot tell, the labels stay as they are.
  if (!keys) return;
  capsIndicator->setText(keys->caps ? "CAP" : "");
  numIndicator->setText(keys->num ? "NUM" : "");
  scrollIndicator->setText(keys->scroll ? "SCRL" : "");
}

void CMainFrame::CreateInformationBar() {
  auto* bar = new CInformationBar(this);
  for (const int control : {kPositionReadout, kPointerReadout, kCourseOffsetReadout,
                            kHoleOffsetReadout, kMarkerReadout, kGroundReadout}) {
    readouts[control] = bar->Readout(control);
  }
  informationBar = bar;
}

void CMainFrame::SetPanes(QWidget* holeList, QWidget* courseView) {
  holeList->setMinimumWidth(kHoleListMinimumWidth);
  splitter->addWidget(holeList);
  splitter->addWidget(courseView);
  splitter->setCollapsible(0, true);
  splitter->setCollapsible(1, false);
  splitter->setStretchFactor(1, 1);
  const int ideal = static_cast<int>(
      PreferencesKey(settings).ReadDword(settings::kSplitterPos, settings::kSplitterPosDefault));
  // Narrower than the minimum means hidden, until the divider is dragged out again.
  const int width = ideal < kHoleListMinimumWidth ? 0 : ideal;
  splitter->setSizes({width, std::max(1, this->width() - width)});
  activePane = courseView;
  for (const auto& [id, action] : actions) {
    if (ScopeOfKeys(id) == KeyScope::CourseView) courseView->addAction(action);
  }
}

void CMainFrame::PopUpCourseViewMenu(QPoint globalPosition) {
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  AddMenuEntries(menu, CourseViewMenu());
  UpdateCommandStates();
  // Not modal: the chosen command runs from the event loop, and the menu goes once closed.
  menu->popup(globalPosition);
}

void CMainFrame::FollowFocus(QWidget* now) {
  // Menus, the menu bar and dialogs take the focus for a while; the active pane stays.
  for (int i = 0; i < splitter->count(); ++i) {
    QWidget* pane = splitter->widget(i);
    if (now && (now == pane || pane->isAncestorOf(now))) activePane = pane;
  }
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
  const bool menuOpen = qobject_cast<QMenu*>(watched) ||
                        (watched == menuBar() && QApplication::activePopupWidget());
  if (event->type() == QEvent::ShortcutOverride && menuOpen) {
    // An open menu takes its letters and digits for its own items, and hands the others to
    // the menu bar: the course view keeps the focus under a menu, and its single keys
    // (S, 1, ...) would otherwise win.
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers typing = Qt::ShiftModifier | Qt::KeypadModifier;
    if ((key->modifiers() & ~typing) == Qt::NoModifier && !key->text().isEmpty() &&
        key->text().front().isPrint()) {
      event->accept();
      return true;
    }
  }
  const bool result = QMainWindow::eventFilter(watched, event);
  if (watched == menuBar() && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
      !QApplication::activePopupWidget()) {
    // Escape ends the menu bar's keyboard mode; the keys go back to the pane they came from,
    // also when the menu was opened with the mouse and the menu bar did not note that pane.
    QTimer::singleShot(0, this, [this] {
      if (activePane && QApplication::focusWidget() == menuBar()) {
        activePane->setFocus(Qt::OtherFocusReason);
      }
    });
  }
  return result;
}

void CMainFrame::SetCommandTargets(std::vector<CCommandTarget*> list) {
  targets = std::move(list);
  UpdateCommandStates();
}

void CMainFrame::UpdateCommandStates() {
  for (auto& [id, action] : actions) {
    if (id == ID_FILE_MRU_FILE1 && !recentFiles.Entries().empty()) continue;
    SCommandState state;
    bool known = false;
    if (id == ID_VIEW_TOOLBAR || id == ID_VIEW_STATUS_BAR) {
      known = true;
      // Shown with the window, also before the window itself is on the screen.
      state.checked =
          (id == ID_VIEW_TOOLBAR ? static_cast<QWidget*>(toolbar) : statusBar())->isVisibleTo(this);
    } else if (id == ID_APP_ABOUT || id == ID_NEXT_PANE || id == ID_PREV_PANE) {
      known = true;
    } else if (app.IsPreferenceCommand(id)) {
      known = true;
      state.checked = app.IsChecked(id);
    } else {
      for (CCommandTarget* target : targets) {
        if (target->OnUpdateCommand(id, state)) {
          known = true;
          break;
        }
      }
    }
    // A command that nobody handles is not available.
    action->setEnabled(known && state.enabled);
    action->setVisible(state.visible);
    // Link shows its check mark only while it means linking new markers.
    action->setCheckable(HasCheckMark(id) || state.checked);
    action->setChecked(state.checked);
    const QString text =
        state.text ? QString::fromStdString(MenuTextWithMnemonic(id, *state.text)) : MenuText(id);
    if (action->text() != text) action->setText(text.section('\t', 0, 0));
  }
}

void CMainFrame::RunCommand(int commandId) { OnCommand(commandId); }

std::vector<int> CMainFrame::OwnCommandIds() const {
  std::vector<int> ids = {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, ID_APP_ABOUT, ID_NEXT_PANE,
                          ID_PREV_PANE};
  for (const SCommandText& command : AllCommands()) {
    if (app.IsPreferenceCommand(command.id)) ids.push_back(command.id);
  }
  return ids;
}

void CMainFrame::OnCommand(int commandId) {
  if (app.IsPreferenceCommand(commandId)) {
    if (app.OnPreferenceCommand(commandId) && displayPreferencesChanged) {
      displayPreferencesChanged();
    }
  } else if (commandId == ID_VIEW_TOOLBAR) {
    toolbar->setVisible(!toolbar->isVisibleTo(this));
  } else if (commandId == ID_VIEW_STATUS_BAR) {
    statusBar()->setVisible(!statusBar()->isVisibleTo(this));
  } else if (commandId == ID_APP_ABOUT) {
    ShowAbout();
  } else if (commandId == ID_NEXT_PANE || commandId == ID_PREV_PANE) {
    QWidget* left = splitter->widget(0);
    QWidget* right = splitter->widget(1);
    if (left && right) (activePane == right ? left : right)->setFocus(Qt::OtherFocusReason);
  } else {
    for (CCommandTarget* target : targets) {
      if (target->OnCommand(commandId)) break;
    }
  }
  UpdateCommandStates();
}

void CMainFrame::ShowAbout() {
  CAboutBox box(this);
  box.exec();
}

void CMainFrame::SetDocumentTitle(const std::string& title) {
  // "[*]" becomes "*" while the window is modified, as desktops mark unsaved work.
  QString shown = QString::fromStdString(title);
  // A file name holding the mark itself shows it as written.
  shown.replace("[*]", "[*][*]");
  setWindowTitle(shown + "[*] - " + CHolmarkApp::kName);
}

void CMainFrame::ShowStatusMessage(const std::string& text) {
  report = QString::fromStdString(text);
  statusBar()->showMessage(report, static_cast<int>(kReportTime.count()));
}

void CMainFrame::GiveWayToToolHint() {
  QStatusBar* bar = statusBar();
  if (report.isEmpty() || bar->currentMessage() != report) return;
  report.clear();
  bar->clearMessage();
}

QString CMainFrame::ReadoutText(int control) const {
  const auto it = readouts.find(control);
  return it == readouts.end() ? QString() : it->second->text();
}

void CMainFrame::SetReadout(int control, const QString& text) {
  if (!informationBar) return;
  const auto it = readouts.find(control);
  // The pointer's read-outs are set at every move; one whose text stays is not repainted.
  if (it != readouts.end() && it->second->text() != text) it->second->setText(text);
}

void CMainFrame::ShowPosition(const CMarker& position) {
  SetReadout(kPositionReadout, QString::fromStdString(PositionText(position)));
}

void CMainFrame::ClearPosition() {
  SetReadout(kPositionReadout, QString());
}

void CMainFrame::ShowPointerReadout(const std::string& text) {
  SetReadout(kPointerReadout, QString::fromStdString(text));
}

void CMainFrame::ShowCourseOffset(const std::string& text) {
  SetReadout(kCourseOffsetReadout, QString::fromStdString(text));
}

void CMainFrame::ShowHoleOffset(const std::string& text) {
  SetReadout(kHoleOffsetReadout, QString::fromStdString(text));
}

void CMainFrame::ShowMarkerReadout(const CMarker& reference, double rotation,
                                   const CMarker& position, bool imperial) {
  SetReadout(kMarkerReadout,
             QString::fromStdString(MarkerReadoutText(reference, rotation, position, imperial)));
}

void CMainFrame::ClearMarkerReadout() { SetReadout(kMarkerReadout, QString()); }

void CMainFrame::ShowGroundHeight(const std::string& text) {
  SetReadout(kGroundReadout, QString::fromStdString(text));
}

void CMainFrame::ShowToolHint(const std::string& text) {
  // The hint takes the place of the idle text, the way a button's prompt does while the
  // pointer is over it. A report of the program's own (what an export wrote, why a click
  // placed nothing) stays while the pointer comes and goes, and gives way once another tool
  // is taken up: it was about the tool before.
  QStatusBar* bar = statusBar();
  const QString shown = bar->currentMessage();
  const QString previous = std::exchange(toolHint, QString::fromStdString(text));
  if (!toolHint.isEmpty()) {
    if (!hintedTool.isEmpty() && toolHint != hintedTool) GiveWayToToolHint();
    hintedTool = toolHint;
  }
  if (shown != "Ready" && shown != previous) return;
  const QString message = toolHint.isEmpty() ? QString("Ready") : toolHint;
  if (shown != message) bar->showMessage(message);
}

void CMainFrame::ShowSelectionSummary(const std::string& text) {
  const QString summary = QString::fromStdString(text);
  if (selectionPane->text() != summary) selectionPane->setText(summary);
  selectionPane->setVisible(!summary.isEmpty());
}

QString CMainFrame::SelectionSummaryText() const {
  return selectionPane->text();
}

bool CMainFrame::GetWindowPlacement(WindowPlacement& record) const {
  record = PlacementOfWidget(*this);
  return true;
}

void CMainFrame::SetWindowPlacement(const WindowPlacement& record) {
  PlaceWidget(*this, record);
}

bool CMainFrame::IsMinimized() const { return isMinimized(); }

bool CMainFrame::IsMaximized() const { return isMaximized(); }

void CMainFrame::StoreLayout() {
  const QList<int> sizes = splitter->sizes();
  const int width = sizes.isEmpty() ? 0 : sizes.first();
  PreferencesKey(settings).WriteDword(settings::kSplitterPos, static_cast<std::uint32_t>(width));
  placement.Save(ApplicationSettingsKey(settings));
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // The information bar stays: a cancelled close leaves the window as it was.
  StoreLayout();
  if (closeQuestion && !closeQuestion()) {
    event->ignore();
    return;
  }
  idleTimer->stop();
  event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  event->acceptProposedAction();
  // One after the other, so the last one stays open.
  for (const QUrl& url : urls) {
    if (url.isLocalFile() && openHandler) openHandler(url.toLocalFile().toStdString());
  }
}
