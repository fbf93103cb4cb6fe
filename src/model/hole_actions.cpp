/*
 * Undoes and redoes edits of the hole list, of whole holes and of offset histories. Undo puts back
 * the state the action stored. Redo mostly runs the ordinary edit again and returns the fresh
 * action that edit hands out; only the add differs, since it reinserts the very hole it holds and
 * builds the next action itself.
 */
#include "model/hole_actions.h"

CChangeHoleAction::CChangeHoleAction(CCourse* course, int newIndex, int previousIndex)
    : CEditAction(course), newIndex(newIndex), previousIndex(previousIndex) {}

void CChangeHoleAction::Undo(CCourse& course) {
  // The previous index as it was: selecting it again would clamp an index left out of range by
  // a hole removal, and the removal's undo would then come back to the wrong hole.
  course.currentHole = previousIndex;
}

std::unique_ptr<CUndoAction> CChangeHoleAction::Redo(CCourse& course) {
  std::unique_ptr<CUndoAction> fresh;
  course.SelectHole(newIndex, &fresh);
  return fresh;
}

CAddHoleAction::CAddHoleAction(CCourse* course, int index, CHole* hole)
    : CEditAction(course), index(index), hole(hole) {}

void CAddHoleAction::Undo(CCourse& course) {
  // A second undo must not detach again: the assignment would overwrite the pointer that owns the
  // hole.
  if (!held) held = course.DetachHole(hole);
}

std::unique_ptr<CUndoAction> CAddHoleAction::Redo(CCourse& course) {
  // Nothing is held until the add has been undone, so there is nothing to reinsert.
  if (!held) return nullptr;
  course.ReinsertHole(std::move(held), index);
  // The move changes only the owner, so `hole` still points at the same object for the next undo.
  return std::make_unique<CAddHoleAction>(&course, index, hole);
}

CRemoveHoleAction::CRemoveHoleAction(CCourse* course, int index, std::unique_ptr<CHole> hole)
    : CEditAction(course), index(index), held(std::move(hole)) {}

void CRemoveHoleAction::Undo(CCourse& course) {
  // Moving empties `held`, which turns a repeated undo into a no-op.
  if (held) course.ReinsertHole(std::move(held), index);
}

std::unique_ptr<CUndoAction> CRemoveHoleAction::Redo(CCourse& course) {
  std::unique_ptr<CUndoAction> fresh;
  course.RemoveHole(index, &fresh);
  return fresh;
}

CReplaceHoleAction::CReplaceHoleAction(CHole* hole, std::unique_ptr<CHole> content,
                                       std::unique_ptr<CHoleSnapshot> snapshot)
    : CEditAction(hole), content(std::move(content)), snapshot(std::move(snapshot)) {}

void CReplaceHoleAction::Undo(CHole& hole) {
  hole.RestoreContent(*snapshot);
}

std::unique_ptr<CUndoAction> CReplaceHoleAction::Redo(CHole& hole) {
  std::unique_ptr<CUndoAction> fresh;
  // Keeping identities lets later actions find the markers by id again. ReplaceContent works on
  // its own copy, so `content` stays intact here.
  hole.ReplaceContent(*content, &fresh, true);
  return fresh;
}

CRemoveCourseOffsetsAction::CRemoveCourseOffsetsAction(CCourse* course, const COffsetHistory& saved)
    : CEditAction(course), saved(saved) {}

void CRemoveCourseOffsetsAction::Undo(CCourse& course) {
  course.RestoreCourseOffsetHistory(saved);
}

std::unique_ptr<CUndoAction> CRemoveCourseOffsetsAction::Redo(CCourse& course) {
  std::unique_ptr<CUndoAction> fresh;
  course.RemoveCourseOffsetHistory(&fresh);
  return fresh;
}

CRemoveHoleOffsetsAction::CRemoveHoleOffsetsAction(CHole* hole, const COffsetHistory& saved)
    : CEditAction(hole), saved(saved) {}

void CRemoveHoleOffsetsAction::Undo(CHole& hole) {
  hole.RestoreHoleOffsetHistory(saved);
}

std::unique_ptr<CUndoAction> CRemoveHoleOffsetsAction::Redo(CHole& hole) {
  std::unique_ptr<CUndoAction> fresh;
  hole.RemoveHoleOffsetHistory(&fresh);
  return fresh;
}
