#pragma once

#include <QDialog>
#include <memory>

#include "platform/google_earth_window.h"
#include "platform/import_dialogs.h"
#include "qt/qt_platform.h"

class CImportOptionsWidget;
class CGoogleEarthDlg;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
struct SImportItem;

// The modeless Google Earth dialog, and the GPS dialog built the same way: the tree of the
// file's folders and placemarks beside the import options panel, under the caption its logic
// gives. It owns its logic and goes when it is closed.
class CQtGoogleEarthWindow : public QDialog, public CGoogleEarthWindow {
  Q_OBJECT

 public:
  CQtGoogleEarthWindow(const CImportDialogs::TreeLogicMaker& makeLogic, QWidget* parent);
  ~CQtGoogleEarthWindow() override;

  // Runs the opening (placement, choice of file); shows the dialog unless the user cancelled.
  void Start();

  QTreeWidget* Tree() const { return tree; }
  CImportOptionsWidget& Options() const { return *options; }
  QPushButton* ImportButton() const { return importButton; }
  CGoogleEarthDlg& Logic() const { return *logic; }

  // CGoogleEarthWindow
  void TreeChanged() override;
  void PanelChanged() override;
  void CloseWindow() override;
  CMessageBox& Messages() override;
  bool GetWindowPlacement(WindowPlacement& placement) const override;
  void SetWindowPlacement(const WindowPlacement& placement) override;
  bool IsMinimized() const override;
  bool IsMaximized() const override;

  // Control numbers of the tree and the Import button.
  static constexpr int kTreeId = 1020;
  static constexpr int kImportId = 1021;

 private:
  const SImportItem* ItemOf(const QTreeWidgetItem* item) const;

  QTreeWidget* tree;
  CImportOptionsWidget* options;
  QPushButton* importButton;
  CQtMessageBox messages;
  std::unique_ptr<CGoogleEarthDlg> logic;
};
