#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "app/command_target.h"
#include "app/document_view.h"

class CCommentsOwner;
class CCourseViewLogic;
class CFileDialogs;
class CClipboard;
class CHeightDialog;
class CHolmarkApp;
class CHolmarkDoc;
class CMessageBox;
class CPlanUnderlay;
class CQtImports;
class CReadoutSink;
class CSettingsBackend;
struct SElevationServices;

// The course view: the current hole (or the whole course) drawn into a backing image, with
// zoom, scroll bars, the pointer read-outs, the pointer tools and the commands on markers.
class CHolmarkView : public QWidget, public CDocumentView, public CCommandTarget {
  Q_OBJECT

 public:
  CHolmarkView(CHolmarkDoc& document, const CHolmarkApp& app, CReadoutSink& readouts,
               CClipboard& clipboard, CHeightDialog& heightDialog, QWidget* parent = nullptr);
  ~CHolmarkView() override;

  // The comments dialog this view opens and keeps up to date.
  void SetCommentsOwner(std::unique_ptr<CCommentsOwner> owner);
  // The import commands and the Google Earth dialog they open, reaching these windows.
  void SetImportServices(CMessageBox& messages, CFileDialogs& fileDialogs,
                         CSettingsBackend& settings);
  // The windows "Heights from elevation model..." reaches.
  void SetElevationServices(const SElevationServices& services);

  // Opens the view's menu at a point of the screen; the main window builds it from its commands.
  void SetContextMenuHandler(std::function<void(QPoint)> handler) {
    contextMenuHandler = std::move(handler);
  }

  // The view without its window: what the check panel selects markers and scrolls through,
  // and what tests read the zoom, the tool and the selection from.
  CCourseViewLogic& Logic();
  const CCourseViewLogic& Logic() const;
  // Drawn under the markers (the imagery); none by default.
  void SetUnderlay(const CPlanUnderlay* underlay);
  // Paints the picture again: what is drawn under the markers changed.
  void RedrawPicture();

  void OnUpdate(UpdateHint hint) override;
  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, SCommandState& state) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // The modifiers changed with the pointer still: its feedback follows them.
  void ModifiersChanged(Qt::KeyboardModifiers modifiers);
  // The pointer shape while the view can be dragged or is being dragged.
  void ShowDragPointer();

  // The window side of the view: backing image and scroll bars around the view's logic.
  struct Impl;
  std::unique_ptr<Impl> impl;
  std::unique_ptr<CCommentsOwner> comments;
  std::unique_ptr<CQtImports> imports;
  std::function<void(QPoint)> contextMenuHandler;
  // Space is held down: the left button drags the view.
  bool spaceHeld = false;
};
