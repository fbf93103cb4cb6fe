/*
 * Runs several undo actions as one history entry. Members move between two lists: Add fills done,
 * Undo drains it into undone, and Redo refills it with what the members return. The group object
 * itself survives the whole cycle.
 */
#include "history/undo_group.h"

bool CUndoGroup::Add(std::unique_ptr<CUndoAction> action) {
  if (!action) return false;
  if (done.empty()) {
    // Read before the move below, which leaves action null.
    category = action->GetCategory();
    name = "group of " + action->GetDescription();
  }
  done.push_front(std::move(action));
  return true;
}

int CUndoGroup::GetEditCount() const {
  int count = 0;
  for (const auto& member : done) count += member->GetEditCount();
  for (const auto& member : undone) count += member->GetEditCount();
  return count;
}

std::string CUndoGroup::GetDescription() const {
  if (name.empty()) return "empty group";
  if (GetEditCount() >= 2) return name + "s";
  return name;
}

std::unique_ptr<CUndoAction> CUndoGroup::Execute(ExecuteMode mode,
                                                 std::unique_ptr<CUndoAction>& self) {
  if (mode == ExecuteMode::Undo) {
    // Newest first; the oldest ends at the front of the undone list.
    while (!done.empty()) {
      std::unique_ptr<CUndoAction> member = std::move(done.front());
      done.pop_front();
      member->Execute(ExecuteMode::Undo, member);
      undone.push_front(std::move(member));
    }
    return nullptr;
  }
  if (mode == ExecuteMode::Redo) {
    // Oldest first; each member is replaced by the action its edit builds again.
    while (!undone.empty()) {
      std::unique_ptr<CUndoAction> member = std::move(undone.front());
      undone.pop_front();
      std::unique_ptr<CUndoAction> result = member->Execute(ExecuteMode::Redo, member);
      if (result) done.push_front(std::move(result));
    }
    // self has to be the pointer that owns this group: it is handed on, which keeps the group
    // alive for the next undo.
    return std::move(self);
  }
  return nullptr;
}
