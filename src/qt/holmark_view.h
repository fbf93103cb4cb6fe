#pragma once

#include <QWidget>
#include <memory>

#include "app/command_target.h"
#include "document/document_view.h"

class CCommentsOwner;
class CFileDialogs;
class CClipboard;
class CSetHeightWindow;
class CHolmarkApp;
class CHolmarkDoc;
class CMessageBox;
class CQtImports;
class CReadoutSink;
class CSettingsBackend;

// The course view: the current hole (or the whole course) drawn into a backing image, with
// zoom, scroll bars, the pointer read-outs, the pointer tools and the commands on markers.
class CHolmarkView : public QWidget, public CDocumentView, public CCommandTarget {
  Q_OBJECT

 public:
  CHolmarkView(CHolmarkDoc& document, const CHolmarkApp& app, CReadoutSink& readouts,
               CClipboard& clipboard, CSetHeightWindow& heightDialog, QWidget* parent = nullptr);
  ~CHolmarkView() override;

  // The comments dialog this view opens and keeps up to date.
  void SetCommentsOwner(std::unique_ptr<CCommentsOwner> owner);
  // The import commands and the Google Earth dialog they open, reaching these windows.
  void SetImportServices(CMessageBox& messages, CFileDialogs& fileDialogs,
                         CSettingsBackend& settings);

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

 private:
  // The window side of the view: backing image and scroll bars around the view's logic.
  struct Impl;
  std::unique_ptr<Impl> impl;
  std::unique_ptr<CCommentsOwner> comments;
  std::unique_ptr<CQtImports> imports;
};
