#pragma once

#include <cstddef>
#include <vector>

#include "app/command_target.h"
#include "check/course_check.h"
#include "document/document_view.h"
#include "platform/check_panel_window.h"
#include "view/units.h"

class CCourseViewLogic;
class CHole;
class CHolmarkApp;
class CHolmarkDoc;

// The filter's choices as the panel names them: "All problems", "Errors", "Warnings".
const char* ProblemFilterText(ProblemFilter filter);

// The check panel beside the course view, without its window. While it is shown it keeps the
// checks of every hole current through the document's hints, lists the problems the severity
// filter lets through with a summary of all of them, and tabulates the yardages in the display
// units. A problem the user activates makes its hole current and has the course view select
// and show its markers; an activated line of the table makes its hole current. "Check
// course..." shows and hides it.
class CCheckPanel : public CCommandTarget, public CDocumentView {
 public:
  CCheckPanel(CHolmarkDoc& document, const CHolmarkApp& app, CCourseViewLogic& view,
              CCheckPanelWindow& window);

  // Checks again what the hint may have changed (only the current hole after an edit of it,
  // every hole after anything else) and fills the window again. Nothing while hidden.
  void OnUpdate(UpdateHint hint) override;
  // "Check course...".
  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, SCommandState& state) override;
  std::vector<int> CommandIds() const override;

  bool IsShown() const { return shown; }
  // The window was hidden by its own close button.
  void Closed();
  void SetFilter(ProblemFilter chosen);
  ProblemFilter Filter() const { return filter; }

  // Goes to the problem on that line of the list as last filled; nothing for a line not there.
  void ActivateProblem(std::size_t row);
  // Makes the hole on that line of the yardage table current.
  void ActivateYardage(std::size_t row);

 private:
  // A hole as it was checked: the object, to tell whether the course still holds it there.
  struct SCheckedHole {
    const CHole* hole = nullptr;
    SHoleCheck check;
  };

  CUnits Units() const;
  void CheckAll();
  // False when the course's holes are no longer those checked, or it has no current hole.
  bool CheckCurrentHole();
  void Fill();
  bool Passes(const SCourseProblem& problem) const;
  // Makes the hole current, leaving whole-course mode for it.
  void GoToHole(int index);

  CHolmarkDoc& document;
  const CHolmarkApp& app;
  CCourseViewLogic& view;
  CCheckPanelWindow& window;
  bool shown = false;
  ProblemFilter filter = ProblemFilter::All;
  std::vector<SCheckedHole> checked;
  // What the lines of the list and the table stand for, in the order last shown.
  std::vector<SCourseProblem> listed;
  std::vector<int> tabulatedHoles;
};
