#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "app/command_target.h"
#include "document/document_view.h"

class CCommentsDlg;
class CFileDialogs;
class CClipboard;
class CSetHeightWindow;
class CHolmarkApp;
class CHolmarkDoc;
class CMessageBox;
class CReadoutSink;
class CSettingsBackend;

// The course view's window: the backing image the view's logic paints the current hole (or the
// whole course) into, the scroll bars, and the Qt events turned into the logic's calls. Every
// command of the view is the logic's.
class CHolmarkView : public QWidget, public CDocumentView, public CCommandTarget {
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

  void OnUpdate(UpdateHint hint) override;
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

 private:
  // The window side of the view: backing image and scroll bars around the view's logic.
  struct Impl;
  std::unique_ptr<Impl> impl;
};
