#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "app/command_target.h"
#include "platform/hole_list_window.h"

class CClipboard;
class CFileDialogs;
class CHolmarkDoc;
class CPlanUnderlay;
class CSettingsBackend;
class CThumbnailPane;

// The hole list's window: a column of thumbnails of every hole, the current one marked, around
// the list's logic, which the document tells of every change.
class CThumbnailView : public QWidget, public CHoleListWindow, public CCommandTarget {
  Q_OBJECT

 public:
  CThumbnailView(CHolmarkDoc& document, CClipboard& clipboard, CFileDialogs& dialogs,
                 CSettingsBackend& settings, QWidget* parent = nullptr);
  ~CThumbnailView() override;

  // Tells whether the list is the window's active pane. Without it, the list is active while
  // it has the input focus.
  void SetActivePaneQuery(std::function<bool()> query) { activePaneQuery = std::move(query); }

  // Drawn under each thumbnail's markers (the imagery), or nothing; the list is repainted.
  void SetUnderlay(const CPlanUnderlay* underlay);

  // The list without its window.
  CThumbnailPane& Pane();

  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, SCommandState& state) override;
  std::vector<int> CommandIds() const override;

 private:
  struct Impl;

  // The pane has the input focus, so Copy, Paste and Export act on holes.
  bool IsActivePane() const;
  // CHoleListWindow: shows the pane's state, scroll bar and picture.
  void Refresh() override;

  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

  std::unique_ptr<Impl> impl;
  std::function<bool()> activePaneQuery;
};
