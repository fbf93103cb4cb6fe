/*
 * Keeps check results for the course's holes while the panel is shown and turns them into window
 * rows. Commands and document hints refresh the results first, then fill the window from them;
 * changing the filter only refills. Each fill also rebuilds the lists that map a row back to its
 * problem or hole, which activating a row relies on. Activation goes through the document, whose
 * hint can in turn refresh and refill the panel.
 */
#include "checkpanel/check_panel.h"

#include <memory>

#include "app/command_table.h"
#include "app/holmark_app.h"
#include "check/problem_text.h"
#include "document/holmark_doc.h"
#include "model/course.h"
#include "view/course_view_logic.h"

namespace {

std::string DistanceCell(const std::optional<double>& metres, const CUnits& units) {
  return metres ? DistanceText(*metres, units) : "-";
}

}  // namespace

const char* ProblemFilterText(ProblemFilter filter) {
  switch (filter) {
    case ProblemFilter::Errors:
      return "Errors";
    case ProblemFilter::Warnings:
      return "Warnings";
    case ProblemFilter::All:
      break;
  }
  return "All problems";
}

CCheckPanel::CCheckPanel(CHolmarkDoc& document, const CHolmarkApp& app, CCourseViewLogic& view,
                         CCheckPanelWindow& window)
    : document(document), app(app), view(view), window(window) {}

CUnits CCheckPanel::Units() const {
  return CUnits(app.Imperial());
}

void CCheckPanel::OnUpdate(UpdateHint hint) {
  if (!shown) return;
  // An edit of one hole comes with the hole hint or the view's own, and is the current hole's:
  // the view's edits that reach every hole change only heights and offset histories, which no
  // check reads. Anything else (another course, an undo, other units) may change any hole.
  const bool oneHole = hint == UpdateHint::Hole || hint == UpdateHint::ViewEdit;
  // The single-hole check is tried only for a one-hole hint; when it cannot be applied to the
  // stored results, everything is checked instead.
  if (!oneHole || !CheckCurrentHole()) CheckAll();
  Fill();
}

bool CCheckPanel::OnCommand(int id) {
  if (id != ID_CHECK_COURSE) return false;
  shown = !shown;
  window.ShowPanel(shown);
  if (shown) {
    CheckAll();
    Fill();
  } else {
    Closed();
  }
  return true;
}

bool CCheckPanel::OnUpdateCommand(int id, SCommandState& state) {
  if (id != ID_CHECK_COURSE) return false;
  state.enabled = true;
  state.checked = shown;
  return true;
}

// Reached from the command as well as from the window's close button, so it clears the flag
// itself. With the row lists empty, a late activation finds no row and does nothing.
void CCheckPanel::Closed() {
  shown = false;
  // Hidden, the panel follows no edits: it checks afresh when shown again.
  checked.clear();
  listed.clear();
  tabulatedHoles.clear();
}

void CCheckPanel::SetFilter(ProblemFilter chosen) {
  if (chosen == filter) return;
  filter = chosen;
  // The stored results hold problems of every severity, so no new check is needed. While hidden,
  // the choice is just kept for the next fill.
  if (shown) Fill();
}

void CCheckPanel::CheckAll() {
  const CCourse& course = document.GetCourse();
  const CUnits units = Units();
  checked.clear();
  for (int i = 0; i < course.GetHoleCount(); ++i) {
    // The address is kept only to recognise the hole later; it is compared, never followed.
    const CHole& hole = *course.GetHole(i);
    checked.push_back({.hole = &hole, .check = CheckHole(hole, i + 1, units)});
  }
}

bool CCheckPanel::CheckCurrentHole() {
  const CCourse& course = document.GetCourse();
  // Every stored hole must still be in its place before one result is replaced. If holes A, B, C
  // become B, A, C, the count still fits but the first address differs, and keeping the other
  // results would show them under the wrong numbers. All tests come before the write, so a false
  // return leaves the results untouched.
  if (static_cast<int>(checked.size()) != course.GetHoleCount()) return false;
  for (int i = 0; i < course.GetHoleCount(); ++i) {
    if (checked[static_cast<std::size_t>(i)].hole != course.GetHole(i)) return false;
  }
  const int current = course.currentHole;
  if (current < 0 || current >= course.GetHoleCount()) return false;
  checked[static_cast<std::size_t>(current)].check =
      CheckHole(*course.GetHole(current), current + 1, Units());
  return true;
}

bool CCheckPanel::Passes(const SCourseProblem& problem) const {
  switch (filter) {
    case ProblemFilter::Errors:
      return problem.severity == ProblemSeverity::Error;
    case ProblemFilter::Warnings:
      return problem.severity == ProblemSeverity::Warning;
    case ProblemFilter::All:
      break;
  }
  return true;
}

void CCheckPanel::Fill() {
  const CUnits units = Units();
  listed.clear();
  tabulatedHoles.clear();
  std::vector<SProblemRow> problemRows;
  std::vector<SYardageRow> yardageRows;
  int errors = 0;
  int warnings = 0;
  for (std::size_t i = 0; i < checked.size(); ++i) {
    const SHoleCheck& hole = checked[i].check;
    for (const SCourseProblem& problem : hole.problems) {
      // Counted before the filter: with 2 errors and 3 warnings, the Errors filter lists two rows
      // while the summary still gives both counts.
      ++(problem.severity == ProblemSeverity::Error ? errors : warnings);
      if (!Passes(problem)) continue;
      problemRows.push_back({.severity = problem.severity,
                             .severityName = SeverityName(problem.severity),
                             .message = problem.message,
                             .code = ProblemCodeName(problem.code)});
      // Added in step with the row above, so a row number in the window is also the index here; a
      // problem skipped by the filter must enter neither.
      listed.push_back(problem);
    }
    if (const auto& yardage = hole.yardage) {
      yardageRows.push_back({.hole = std::to_string(yardage->hole),
                             .length = DistanceText(yardage->length, units),
                             .front = DistanceCell(yardage->greenFront, units),
                             .centre = DistanceCell(yardage->greenCentre, units),
                             .back = DistanceCell(yardage->greenBack, units)});
      // Holes without a yardage get no row, so row and hole can differ: if only the second of
      // three holes has none, row 1 stands for hole index 2.
      tabulatedHoles.push_back(static_cast<int>(i));
    }
  }
  window.ShowProblems(problemRows, ProblemCountText(errors, warnings));
  window.ShowYardages(yardageRows);
}

void CCheckPanel::GoToHole(int index) {
  if (document.IsWholeCourse()) document.SetWholeCourse(false);
  // Filled in by SelectHole and handed on to the document; when that returns false, nothing is
  // committed.
  std::unique_ptr<CUndoAction> action;
  // The hole list makes a hole current the same way: one step of the history.
  if (document.GetCourse().SelectHole(index, &action)) {
    document.Commit(std::move(action), UpdateHint::Hole);
  }
}

void CCheckPanel::ActivateProblem(std::size_t row) {
  if (row >= listed.size()) return;
  // A copy: going to the hole checks again and fills the list afresh.
  const SCourseProblem problem = listed[row];
  // Problems number holes from 1, the course from 0. The hole is made current before the view is
  // asked to show markers belonging to it.
  GoToHole(problem.hole - 1);
  view.ShowMarkers(problem.markerIds);
}

void CCheckPanel::ActivateYardage(std::size_t row) {
  if (row >= tabulatedHoles.size()) return;
  // The index is passed by value, so it survives the table being refilled while the hole is made
  // current.
  GoToHole(tabulatedHoles[row]);
}

std::vector<int> CCheckPanel::CommandIds() const {
  return {ID_CHECK_COURSE};
}
