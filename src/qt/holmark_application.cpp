#include "qt/holmark_application.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <ctime>

#include "holelist/thumbnail_pane.h"
#include "layers/course_imagery.h"
#include "qt/check_dock.h"
#include "qt/command_icons.h"
#include "qt/holmark_view.h"
#include "qt/main_frame.h"
#include "qt/qt_comments_window.h"
#include "qt/thumbnail_view.h"
#include "view/course_view_logic.h"
#include "view/elevation_heights.h"
#include "view/print_commands.h"

class CHolmarkApplication::CRouter : public CCommandTarget {
 public:
  explicit CRouter(CHolmarkApplication& owner) : owner(owner) {}

  bool OnCommand(int id) override {
    for (CCommandTarget* t : Order()) {
      if (t->OnCommand(id)) return true;
    }
    return false;
  }
  bool OnUpdateCommand(int id, SCommandState& state) override {
    for (CCommandTarget* t : Order()) {
      if (t->OnUpdateCommand(id, state)) return true;
    }
    return false;
  }
  // Both panes' commands and the document's; the ones both panes own go to the active one.
  std::vector<int> CommandIds() const override {
    std::vector<int> ids;
    for (const CCommandTarget* t : Order()) {
      const std::vector<int> part = t->CommandIds();
      ids.insert(ids.end(), part.begin(), part.end());
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
  }

 private:
  std::vector<CCommandTarget*> Order() const {
    CCommandTarget* course = owner.courseView;
    CCommandTarget* list = owner.holeList;
    const bool listActive = owner.frame->ActivePane() == owner.holeList;
    return {listActive ? list : course, listActive ? course : list, owner.document.get()};
  }

  CHolmarkApplication& owner;
};

CHolmarkApplication::CHolmarkApplication(std::unique_ptr<CSettingsBackend> backend,
                                         std::filesystem::path recoveryFolder,
                                         const SImageryPlaces& imageryPlaces)
    : settings(std::move(backend)), app(*settings), recentFiles(*settings) {
  QApplication::setWindowIcon(ApplicationIcon());
  frame = std::make_unique<CMainFrame>(app, *settings, recentFiles);
  messages.SetParent(frame.get());
  dialogs.SetParent(frame.get());
  heightDialog.SetParent(frame.get());
  heightScopes.SetParent(frame.get());
  document = std::make_unique<CHolmarkDoc>(
      DocumentServices{*this, messages, dialogs, recentFiles, *settings});
  router = std::make_unique<CRouter>(*this);

  holeList = new CThumbnailView(*document, clipboard, dialogs, *settings);
  courseView = new CHolmarkView(*document, app, *frame, clipboard, heightDialog);
  courseView->SetCommentsFactory([this](CCommentsDlg*& slot) {
    // Owned by the course view as its parent, above the main window.
    auto* dialog = new CQtCommentsWindow(slot, shell, *settings, courseView);
    // Names and comments tell no view: the caption and autosave learn of them here.
    dialog->Logic().SetStoredHandler([this] {
      document->NoteChanges();
      if (autosave) autosave->OnTextsStored();
    });
    dialog->show();
  });
  courseView->SetImportServices(messages, dialogs, *settings);
  courseView->SetElevationServices(
      SElevationServices{dialogs, messages, summaries, *settings, heightScopes});
  courseView->SetContextMenuHandler(
      [this](QPoint globalPosition) { frame->PopUpCourseViewMenu(globalPosition); });
  frame->SetPanes(holeList, courseView);
  // Beside the view, hidden until "Check course..." shows it.
  checkPanel = new CCheckDock(*document, app, *courseView, frame.get());
  frame->addDockWidget(Qt::RightDockWidgetArea, checkPanel);
  checkPanel->hide();
  views = {&holeList->Pane(), &courseView->Logic(), checkPanel};
  for (CDocumentView* view : views) document->AddView(*view);
  holeList->SetActivePaneQuery([this] { return frame->ActivePane() == holeList; });
  pageOutput = std::make_unique<CQtPageOutput>(document->GetCourse(), app);
  pageOutput->SetParent(frame.get());
  printCommands = std::make_unique<CPrintCommands>(*document, app, *pageOutput, dialogs, messages);
  helpViewer = std::make_unique<CQtHelpViewer>(messages);
  helpCommands = std::make_unique<CHelpCommands>(
      *helpViewer, [this] { return frame->ActivePane() == holeList; });
  summaries.SetParent(frame.get());
  interchangeCommands = std::make_unique<CInterchangeCommands>(*document, dialogs, messages,
                                                               summaries, *settings);
  imagery = std::make_unique<CQtImagery>(imageryPlaces, *frame, *settings, messages, dialogs);
  imagery->ShowIn(*courseView, *holeList, *pageOutput);
  document->SetReplacedHandler(
      [this](const std::string& path) { imagery->Course().CourseReplaced(path); });
  std::vector<CCommandTarget*> frameTargets = {router.get()};
  for (CCommandTarget* target : TargetsBesideThePanes()) frameTargets.push_back(target);
  frame->SetCommandTargets(frameTargets);
  frame->SetCloseQuestion([this] { return document->SaveModified(); });
  frame->SetOpenHandler([this](const std::string& path) { document->OnOpenDocument(path); });
  frame->SetDisplayPreferencesHandler(
      [this] { document->UpdateAllViews(UpdateHint::Preferences); });
  if (!recoveryFolder.empty()) {
    recoveryQuestion.SetParent(frame.get());
    autosaveTimer = std::make_unique<CQtOneShotTimer>([this] { autosave->OnTimer(); });
    autosave = std::make_unique<CAutosave>(
        std::move(recoveryFolder), AutosaveIntervalSetting(*settings),
        SAutosaveServices{
            .document = *document,
            .timer = *autosaveTimer,
            .messages = messages,
            .question = recoveryQuestion,
            // A held button is a gesture in either pane, or a drag of the divider.
            .gestureUnderWay = [] { return QGuiApplication::mouseButtons() != Qt::NoButton; },
            .clock = [] { return static_cast<std::int64_t>(std::time(nullptr)); }});
    // After the panes: it writes what they have already taken in.
    views.push_back(autosave.get());
    document->AddView(*autosave);
  }
  courseView->setFocus();
}

CHolmarkApplication::~CHolmarkApplication() {
  if (autosave) autosave->OnCleanExit();
  // The panes belong to the frame's splitter and go with it; the document outlives them.
  for (CDocumentView* view : views) document->RemoveView(*view);
  views.clear();
  frame.reset();
  imagery.reset();
}

bool CHolmarkApplication::Start(const std::vector<std::string>& arguments) {
  std::vector<std::string> files, sources;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--imagery" && i + 1 < arguments.size()) {
      sources.push_back(arguments[++i]);
    } else {
      files.push_back(arguments[i]);
    }
  }
  bool opened = false;
  // Several files, as a file manager passes them, open one after the other: the last stays,
  // and one that cannot be opened leaves the one before it.
  for (const std::string& path : files) opened = document->OnOpenDocument(path) || opened;
  // Without a file to show, the editor starts with a new course.
  if (!opened && !document->OnFileNew()) return false;
  for (const std::string& source : sources) imagery->AddSource(source);
  frame->show();
  if (autosave) autosave->OfferRecoveries();
  return true;
}

std::vector<CCommandTarget*> CHolmarkApplication::TargetsBesideThePanes() const {
  return {printCommands.get(), helpCommands.get(), interchangeCommands.get(), checkPanel,
          &imagery->Commands()};
}

std::vector<const CCommandTarget*> CHolmarkApplication::CommandTargets() const {
  std::vector<const CCommandTarget*> targets = {courseView, holeList, document.get()};
  for (const CCommandTarget* target : TargetsBesideThePanes()) targets.push_back(target);
  return targets;
}

void CHolmarkApplication::ViewsUpdated(UpdateHint hint) {
  if (!frame) return;
  frame->UpdateCommandStates();
  // Another course or hole in view: a report about the one before no longer applies.
  if (hint == UpdateHint::Course || hint == UpdateHint::Hole) frame->GiveWayToToolHint();
}

void CHolmarkApplication::TitleChanged(const std::string& title) {
  if (frame) frame->SetDocumentTitle(title);
  // Saved under a name: the layers are kept for that file.
  if (imagery) imagery->Course().CourseNamed(document->GetCourse().filePath);
}

void CHolmarkApplication::CourseSaved() {
  if (autosave) autosave->OnCourseSaved();
}

void CHolmarkApplication::ModifiedChanged(bool modified) {
  if (frame) frame->setWindowModified(modified);
}

void CHolmarkApplication::ShowStatusMessage(const std::string& text) {
  if (frame) frame->ShowStatusMessage(text);
}

// The close waits for the event loop, so the call that asked for it returns before the window
// starts to close.
void CHolmarkApplication::PostCloseRequest() {
  QTimer::singleShot(0, frame.get(), [this] { frame->close(); });
}
