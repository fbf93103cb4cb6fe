/*
 * Opens the comments dialog on its command and refills it on updates whose hint asks for that. The
 * dialog fills the slot when made and empties it when deleted, so a null slot lets the command
 * open a new one.
 */
#include "view/comments_owner.h"

#include "app/command_table.h"
#include "model/course.h"
#include "view/comments_dlg.h"
#include "view/view_update.h"

CCommentsOwner::CCommentsOwner(CCourse& course, Factory factory)
    : course(course), factory(std::move(factory)) {}

CCommentsOwner::~CCommentsOwner() {
  // The window may outlive the view for a moment; it must not write into this slot then.
  if (dialog) dialog->ForgetOwner();
}

bool CCommentsOwner::OnCommand(int id) {
  if (id != ID_COMMENTS) return false;
  if (dialog) return true;
  factory(dialog);
  Refresh();
  return true;
}

bool CCommentsOwner::OnUpdateCommand(int id, SCommandState& state) {
  if (id != ID_COMMENTS) return false;
  state.enabled = true;
  return true;
}

void CCommentsOwner::OnUpdate(UpdateHint hint) {
  if (ViewUpdateForHint(hint).refreshDialogs) Refresh();
}

void CCommentsOwner::Refresh() {
  if (!dialog) return;
  // The course goes first: SetCourse forgets the hole, and SetHole looks its index up in the
  // course last set.
  dialog->SetCourse(&course);
  dialog->SetHole(course.currentHole);
}

std::vector<int> CCommentsOwner::CommandIds() const {
  return {ID_COMMENTS};
}
