#include "qt/holmark_application.h"

#include <QApplication>
#include <QTimer>

#include "qt/course_view.h"
#include "qt/main_window.h"
#include "qt/thumbnail_view.h"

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

 private:
  std::vector<CCommandTarget*> Order() const {
    CCommandTarget* course = owner.courseView;
    CCommandTarget* list = owner.holeList;
    const QWidget* focus = QApplication::focusWidget();
    const bool listActive =
        focus && (focus == owner.holeList || owner.holeList->isAncestorOf(focus));
    return {listActive ? list : course, listActive ? course : list, owner.documentCommands.get()};
  }

  CHolmarkApplication& owner;
};

CHolmarkApplication::CHolmarkApplication(std::unique_ptr<CSettingsBackend> backend)
    : settings(std::move(backend)), app(*settings), recentFiles(*settings) {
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
  views = {holeList, courseView};
  frame->SetPanes(holeList, courseView);
  frame->SetCommandTargets({router.get()});
  frame->SetCloseQuestion([this] { return document->SaveModified(); });
  frame->SetOpenHandler([this](const std::string& path) { document->OpenDocumentFile(path); });
  frame->SetDisplayPreferencesHandler([this] { UpdateAllViews(HintPreferences); });
  courseView->setFocus();
}

CHolmarkApplication::~CHolmarkApplication() {
  // The panes belong to the frame's splitter and go with it; the document outlives them.
  views.clear();
  frame.reset();
}

bool CHolmarkApplication::Start(const std::vector<std::string>& arguments) {
  if (!arguments.empty()) {
    // A file that cannot be read leaves a new course, and the editor still runs.
    if (!document->OpenDocumentFile(arguments.front())) document->OnFileNew();
  } else if (!document->OnFileNew()) {
    return false;
  }
  frame->show();
  return true;
}

void CHolmarkApplication::UpdateAllViews(UpdateHint hint) {
  for (CDocumentView* view : views) view->OnUpdate(hint);
  if (frame) frame->UpdateCommandStates();
}

void CHolmarkApplication::TitleChanged(const std::string& title) {
  if (frame) frame->SetDocumentTitle(title);
}

void CHolmarkApplication::PostCloseRequest() {
  QTimer::singleShot(0, frame.get(), [this] { frame->close(); });
}
