#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "app/command_target.h"

class CCommentsDlg;
class CCourseViewLogic;
class CFileDialogs;
class CClipboard;
class CSetHeightWindow;
class CHolmarkApp;
class CHolmarkDoc;
class CMessageBox;
class CPlanUnderlay;
class CReadoutSink;
class CSettingsBackend;
struct SElevationServices;

// The course view's window: the backing image the view's logic paints the current hole (or the
// whole course) into, the scroll bars, and the Qt events turned into the logic's calls. Every
// command of the view is the logic's.
class CHolmarkView : public QWidget, public CCommandTarget {
  Q_OBJECT

 public:
  CHolmarkView(CHolmarkDoc& document, const CHolmarkApp& app, CReadoutSink& readouts,
               CClipboard& clipboard, CSetHeightWindow& heightDialog, QWidget* parent = nullptr);
  ~CHolmarkView() override;

  // Makes the comments dialog's window when Comments ... opens it; the window puts its logic
  // into the slot.
  void SetCommentsFactory(std::function<void(CCommentsDlg*& slot)> factory);
  // The import commands and the Google Earth and GPS dialogs they open, reaching these windows.
  void SetImportServices(CMessageBox& messages, CFileDialogs& fileDialogs,
                         CSettingsBackend& settings);
  // The windows "Heights from elevation model..." reaches.
  void SetElevationServices(const SElevationServices& services);

  // Opens the view's menu at a point of the screen; the main window builds it from its commands.
  void SetContextMenuHandler(std::function<void(QPoint)> handler) {
    contextMenuHandler = std::move(handler);
  }

  // The view without its window: the document tells it every change, the check panel selects
  // markers and scrolls through it, and tests read the zoom, the tool and the selection from it.
  CCourseViewLogic& Logic();
  const CCourseViewLogic& Logic() const;
  // Drawn under the markers (the imagery); none by default.
  void SetUnderlay(const CPlanUnderlay* underlay);
  // Paints the picture again: what is drawn under the markers changed.
  void RedrawPicture();

  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, SCommandState& state) override;
  std::vector<int> CommandIds() const override;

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
  std::function<void(QPoint)> contextMenuHandler;
  // Space is held down: the left button drags the view.
  bool spaceHeld = false;
};
