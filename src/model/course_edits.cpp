// The edits of a course's list of holes, its current hole and its offset history.
#include <algorithm>

#include "model/course.h"
#include "model/hole_actions.h"

// Changes the hole list, the current hole and the offset history, and builds the action that can
// undo each edit a user makes. An edit checks its input before it touches anything, so a refusal
// leaves the course and the action parameter alone. ReinsertHole, DetachHole and
// RestoreCourseOffsetHistory build no action. Inserting and removing leave currentHole as it is;
// ClampCurrentHole brings it back into range.
bool CCourse::SelectHole(int index, std::unique_ptr<CUndoAction>* action) {
  const int count = GetHoleCount();
  const int clamped = index < 0 ? 0 : (index >= count ? count - 1 : index);
  if (clamped == currentHole) return false;
  auto undo = std::make_unique<CChangeHoleAction>(this, clamped, currentHole);
  currentHole = clamped;
  HandOut(action, std::move(undo));
  return true;
}

bool CCourse::InsertHole(const CHole& templateHole, int index,
                         std::unique_ptr<CUndoAction>* action) {
  if (index < 0 || index > GetHoleCount()) return false;
  auto hole = std::make_unique<CHole>(templateHole);
  // The address is taken before the move, which leaves the local pointer null; the action names
  // the inserted hole by it.
  CHole* inserted = hole.get();
  holes.insert(holes.begin() + index, std::move(hole));
  SetModified();
  HandOut(action, std::make_unique<CAddHoleAction>(this, index, inserted));
  return true;
}

bool CCourse::RemoveHole(int index, std::unique_ptr<CUndoAction>* action) {
  if (index < 0 || index >= GetHoleCount()) return false;
  // Ownership leaves the slot before the slot is erased, so erasing does not destroy the hole.
  std::unique_ptr<CHole> hole = std::move(holes[static_cast<std::size_t>(index)]);
  holes.erase(holes.begin() + index);
  SetModified();
  HandOut(action, std::make_unique<CRemoveHoleAction>(this, index, std::move(hole)));
  return true;
}

bool CCourse::RemoveHoleObject(const CHole* hole, std::unique_ptr<CUndoAction>* action) {
  auto it =
      std::find_if(holes.begin(), holes.end(), [hole](const auto& h) { return h.get() == hole; });
  if (!hole || it == holes.end()) return false;
  return RemoveHole(static_cast<int>(it - holes.begin()), action);
}

void CCourse::ReinsertHole(std::unique_ptr<CHole> hole, int index) {
  if (!hole) return;
  const int at = std::clamp(index, 0, GetHoleCount());
  holes.insert(holes.begin() + at, std::move(hole));
  SetModified();
}

// The caller becomes the owner of the hole. Null comes back, and nothing is marked, when the hole
// is not in this course.
std::unique_ptr<CHole> CCourse::DetachHole(const CHole* hole) {
  auto it =
      std::find_if(holes.begin(), holes.end(), [hole](const auto& h) { return h.get() == hole; });
  if (!hole || it == holes.end()) return nullptr;
  std::unique_ptr<CHole> detached = std::move(*it);
  holes.erase(it);
  SetModified();
  return detached;
}

void CCourse::RemoveCourseOffsetHistory(std::unique_ptr<CUndoAction>* action) {
  // The action is built while offset still holds the old history; after ZeroOffset there would be
  // nothing left to restore.
  auto undo = std::make_unique<CRemoveCourseOffsetsAction>(this, offset);
  offset.ZeroOffset();
  HandOut(action, std::move(undo));
}

void CCourse::RestoreCourseOffsetHistory(const COffsetHistory& saved) {
  offset.SetOffsetValues(saved);
}
