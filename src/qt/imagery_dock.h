#pragma once

#include <QDockWidget>

#include "platform/imagery_panel_window.h"

class CImageryPanel;
class QAction;
class QLabel;
class QListWidget;
class QPushButton;
class QSlider;

// The imagery panel: a dock beside the course view listing the layers, the top one first,
// each with its show box and a second line for its status and credit; the selected layer's
// opacity slider and its Up, Down and Remove buttons; rows can be dragged to another place.
class CImageryDock : public QDockWidget, public CImageryPanelWindow {
  Q_OBJECT

 public:
  explicit CImageryDock(QWidget* parent = nullptr);

  // The logic the controls report to; set once, before the dock is shown.
  void SetPanel(CImageryPanel& logic);
  // Buttons for commands that add layers, beside the list.
  void AddCommandButtons(const std::vector<QAction*>& actions);

  QListWidget& List() const { return *list; }
  QSlider& Opacity() const { return *opacity; }

  // CImageryPanelWindow
  void ShowRows(const std::vector<SImageryPanelRow>& rows) override;
  void ShowSelection(const SImageryPanelSelection& selection) override;
  bool IsShown() const override;
  void SetShown(bool shown) override;

 private:
  void RowsMoved(int from, int to);

  CImageryPanel* panel = nullptr;
  QListWidget* list = nullptr;
  QSlider* opacity = nullptr;
  QLabel* opacityText = nullptr;
  QPushButton* raiseButton = nullptr;
  QPushButton* lowerButton = nullptr;
  QPushButton* removeButton = nullptr;
  QWidget* commandRow = nullptr;
  // Set while the dock shows the logic's state, so that its own signals are not taken for
  // the user's.
  bool showing = false;
};
