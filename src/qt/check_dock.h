#pragma once

#include <QDockWidget>
#include <memory>
#include <vector>

#include "app/command_target.h"
#include "document/document_view.h"
#include "platform/check_panel_window.h"

class CCheckPanel;
class CHolmarkApp;
class CHolmarkDoc;
class CHolmarkView;
class QComboBox;
class QLabel;
class QTreeView;

// The check panel as a dock window beside the course view: a summary with the severity
// filter, the problem list and the yardage table. It owns the panel's logic and hands it the
// filter, the activated lines (double-click or Return) and its own closing; an activated line
// gives the course view the keyboard, so that Delete and the arrow keys reach its markers.
class CCheckDock : public QDockWidget,
                   public CCheckPanelWindow,
                   public CDocumentView,
                   public CCommandTarget {
  Q_OBJECT

 public:
  CCheckDock(CHolmarkDoc& document, const CHolmarkApp& app, CHolmarkView& view,
             QWidget* parent = nullptr);
  ~CCheckDock() override;

  CCheckPanel& Logic() { return *logic; }
  QTreeView& ProblemList() { return *problems; }
  QTreeView& YardageTable() { return *yardages; }
  QComboBox& FilterBox() { return *filterBox; }
  QLabel& Summary() { return *summary; }

  void OnUpdate(UpdateHint hint) override;
  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, SCommandState& state) override;
  std::vector<int> CommandIds() const override;

  // CCheckPanelWindow
  void ShowPanel(bool shown) override;
  void ShowProblems(const std::vector<SProblemRow>& rows, const std::string& text) override;
  void ShowYardages(const std::vector<SYardageRow>& rows) override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // The line is gone to once Qt is done with the event that activated it, since going there
  // fills the lists afresh.
  template <typename Go>
  void AfterActivation(Go go);

  // The lines of the two lists, read by their views only as far as they show them, so that a
  // course of thousands of problems costs no more than the lines in view.
  class CProblemModel;
  class CYardageModel;

  CHolmarkView& view;
  QComboBox* filterBox = nullptr;
  QLabel* summary = nullptr;
  QTreeView* problems = nullptr;
  QTreeView* yardages = nullptr;
  CProblemModel* problemModel = nullptr;
  CYardageModel* yardageModel = nullptr;
  // Given its first width once shown.
  bool sized = false;
  std::unique_ptr<CCheckPanel> logic;
};
