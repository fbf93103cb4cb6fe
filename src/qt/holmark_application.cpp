#include "qt/holmark_application.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <ctime>

#include "qt/command_icons.h"
#include "qt/holmark_view.h"
#include "qt/main_frame.h"
#include "qt/qt_comments_window.h"
#include "qt/thumbnail_view.h"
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
    return {listActive ? list : course, listActive ? course : list, owner.documentCommands.get()};
  }

  CHolmarkApplication& owner;
};

CHolmarkApplication::CHolmarkApplication(std::unique_ptr<CSettingsBackend> backend,
                                         std::filesystem::path recoveryFolder)
    : settings(std::move(backend)), app(*settings), recentFiles(*settings) {
  QApplication::setWindowIcon(ApplicationIcon());
  frame = std::make_unique<CMainFrame>(app, *settings, recentFiles);
  messages.SetParent(frame.get());
  dialogs.SetParent(frame.get());
  heightDialog.SetParent(frame.get());
  document = std::make_unique<CHolmarkDoc>(
      DocumentServices{*this, messages, dialogs, recentFiles, *settings});
  documentCommands = std::make_unique<CDocumentCommands>(*document);
  router = std::make_unique<CRouter>(*this);

  holeList = new CThumbnailView(*document, clipboard, dialogs, *settings);
  courseView = new CHolmarkView(*document, app, *frame, clipboard, heightDialog);
  courseView->SetCommentsFactory([this](CCommentsDlg*& slot) {
    // Owned by the course view as its parent, above the main window.
    auto* dialog = new CQtCommentsWindow(slot, shell, *settings, courseView);
    // Names and comments tell no view, but autosave has to know of them.
    dialog->Logic().SetStoredListener([this] {
      if (autosave) autosave->OnTextsStored();
    });
    dialog->show();
  });
  courseView->SetImportServices(messages, dialogs, *settings);
  views = {holeList, courseView};
  frame->SetPanes(holeList, courseView);
  holeList->SetActivePaneQuery([this] { return frame->ActivePane() == holeList; });
  pageOutput = std::make_unique<CQtPageOutput>(document->GetCourse(), app);
  pageOutput->SetParent(frame.get());
  printCommands = std::make_unique<CPrintCommands>(*document, *pageOutput, dialogs, messages);
  helpViewer = std::make_unique<CQtHelpViewer>(messages);
  helpCommands = std::make_unique<CHelpCommands>(
      *helpViewer, [this] { return frame->ActivePane() == holeList; });
  summaries.SetParent(frame.get());
  interchangeCommands = std::make_unique<CInterchangeCommands>(*document, dialogs, messages,
                                                               summaries, *settings);
  frame->SetCommandTargets(
      {router.get(), printCommands.get(), helpCommands.get(), interchangeCommands.get()});
  frame->SetCloseQuestion([this] { return document->SaveModified(); });
  frame->SetOpenHandler([this](const std::string& path) { document->OnOpenDocument(path); });
  frame->SetDisplayPreferencesHandler([this] { UpdateAllViews(UpdateHint::Preferences); });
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
  }
  courseView->setFocus();
}

CHolmarkApplication::~CHolmarkApplication() {
  if (autosave) autosave->OnCleanExit();
  // The panes belong to the frame's splitter and go with it; the document outlives them.
  views.clear();
  frame.reset();
}

bool CHolmarkApplication::Start(const std::vector<std::string>& arguments) {
  bool opened = false;
  // Several files, as a file manager passes them, open one after the other: the last stays,
  // and one that cannot be opened leaves the one before it.
  for (const std::string& path : arguments) opened = document->OnOpenDocument(path) || opened;
  // Without a file to show, the editor starts with a new course.
  if (!opened && !document->OnFileNew()) return false;
  frame->show();
  if (autosave) autosave->OfferRecoveries();
  return true;
}

std::vector<const CCommandTarget*> CHolmarkApplication::CommandTargets() const {
  return {courseView,          holeList,           documentCommands.get(),
          printCommands.get(), helpCommands.get(), interchangeCommands.get()};
}

void CHolmarkApplication::UpdateAllViews(UpdateHint hint) {
  for (CDocumentView* view : views) view->OnUpdate(hint);
  if (autosave) autosave->OnUpdate(hint);
  if (frame) frame->UpdateCommandStates();
}

void CHolmarkApplication::TitleChanged(const std::string& title) {
  if (frame) frame->SetDocumentTitle(title);
}

void CHolmarkApplication::CourseSaved() {
  if (autosave) autosave->OnCourseSaved();
}

void CHolmarkApplication::PostCloseRequest() {
  QTimer::singleShot(0, frame.get(), [this] { frame->close(); });
}
