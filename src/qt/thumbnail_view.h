#pragma once

#include <QWidget>

#include "app/command_target.h"
#include "app/document_view.h"

class CHolmarkDoc;

// The hole list: a column of thumbnails of every hole, the current one marked.
class CThumbnailView : public QWidget, public CDocumentView, public CCommandTarget {
  Q_OBJECT

 public:
  CThumbnailView(CHolmarkDoc& document, QWidget* parent = nullptr);
  ~CThumbnailView() override;

  void OnUpdate(UpdateHint hint) override;
  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, SCommandState& state) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};
