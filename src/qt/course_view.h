#pragma once

#include <QWidget>

#include "app/command_target.h"
#include "app/document_view.h"

class CHolmarkApp;
class CHolmarkDoc;
class CReadoutSink;

// The course view: the current hole (or the whole course) drawn into a backing image, with
// zoom, scroll bars, the pointer read-outs and the pointer tools.
class CHolmarkView : public QWidget, public CDocumentView, public CCommandTarget {
  Q_OBJECT

 public:
  CHolmarkView(CHolmarkDoc& document, const CHolmarkApp& app, CReadoutSink& readouts,
               QWidget* parent = nullptr);
  ~CHolmarkView() override;

  void OnUpdate(UpdateHint hint) override;
  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, SCommandState& state) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};
