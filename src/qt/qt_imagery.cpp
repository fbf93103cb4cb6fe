/*
 * Builds the imagery objects around one layer stack and ties that stack to the frame's dock and
 * status bar. After construction the status line already follows the stack, but nothing is drawn
 * until ShowIn hands over the views. From then on a change in the stack redraws the course view,
 * and the hole list as well while thumbnail imagery is on. Printed pages ask the stack for an
 * underlay of their own when an output needs one.
 */
#include "qt/qt_imagery.h"

#include <QLabel>
#include <QStatusBar>

#include "app/command_table.h"
#include "layers/course_imagery.h"
#include "layers/course_imagery_memory.h"
#include "layers/imagery_commands.h"
#include "layers/imagery_layer_stack.h"
#include "layers/imagery_panel.h"
#include "layers/thumbnail_imagery.h"
#include "qt/holmark_view.h"
#include "qt/imagery_dock.h"
#include "qt/main_frame.h"
#include "qt/qt_page_output.h"
#include "qt/thumbnail_view.h"

namespace {

// How long a printout or a hole book waits for its imagery before it goes out with what came.
constexpr auto kPaperDeadline = std::chrono::seconds(60);

}  // namespace

SImageryPlaces SImageryPlaces::ForCurrentUser() {
  return {DefaultImageryMemoryFile(), SImageryOptions::Defaults()};
}

// The stack is given work, and the course and thumbnails are given the stack, so these members
// must stay declared in that order.
CQtImagery::CQtImagery(const SImageryPlaces& places, CMainFrame& frame, CSettingsBackend& settings,
                       CMessageBox& messages, CFileDialogs& dialogs)
    : stack(std::make_unique<CImageryLayerStack>(work, places.options)),
      memory(std::make_unique<CCourseImageryMemory>(places.memoryFile)),
      course(std::make_unique<CCourseImagery>(*stack, *memory)),
      thumbnails(std::make_unique<CThumbnailImagery>(*stack)) {
  tileServices.SetParent(&frame);
  dock = new CImageryDock(&frame);
  frame.addDockWidget(Qt::RightDockWidgetArea, dock);
  dock->hide();
  panel = std::make_unique<CImageryPanel>(*stack, *dock);
  dock->SetPanel(*panel);
  dock->AddCommandButtons({frame.Action(ID_ADD_IMAGERY), frame.Action(ID_ADD_TILE_SERVICE)});
  commands = std::make_unique<CImageryCommands>(
      SImageryCommandServices{*stack, *memory, *panel, dialogs, tileServices, messages, settings});

  statusLine = new QLabel(&frame);
  statusLine->setObjectName("imageryStatus");
  frame.statusBar()->insertPermanentWidget(0, statusLine, 1);
  statusLine->hide();
  // The views are null until ShowIn, so a change that comes earlier updates only the status line.
  stack->Listen([this](ImageryChange) {
    if (view) view->RedrawPicture();
    if (holeList && thumbnailImagery) holeList->update();
    ShowStatus();
  });
}

CQtImagery::~CQtImagery() = default;

CCommandTarget& CQtImagery::Commands() {
  return *commands;
}

void CQtImagery::ShowIn(CHolmarkView& courseView, CThumbnailView& list, CQtPageOutput& pages) {
  view = &courseView;
  holeList = &list;
  view->SetUnderlay(stack.get());
  // The flag tells the stack's listener whether the hole list needs repainting; switching off
  // takes the underlay away again.
  commands->SetThumbnailSwitch([this](bool on) {
    thumbnailImagery = on;
    holeList->SetUnderlay(on ? thumbnails.get() : nullptr);
  });
  // The deadline is counted from each call, so every output gets its full 60 seconds. With nothing
  // shown there is no underlay and no wait.
  pages.SetUnderlayMaker([this]() -> std::unique_ptr<CPlanUnderlay> {
    if (stack->Shown().empty()) return nullptr;
    return stack->UnderlayUntil(std::chrono::steady_clock::now() + kPaperDeadline);
  });
}

void CQtImagery::AddSource(const std::string& location) {
  commands->AddSource({.location = location});
}

void CQtImagery::ShowStatus() {
  const QString line = QString::fromStdString(stack->StatusLine());
  if (statusLine->text() != line) statusLine->setText(line);
  statusLine->setVisible(!line.isEmpty());
}
