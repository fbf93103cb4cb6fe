#pragma once

#include <deque>
#include <memory>
#include <string>

#include "history/undo_action.h"

// Several actions of one user gesture, undone and redone together.
class CUndoGroup : public CUndoAction {
 public:
  // Takes ownership; refuses an absent action. The first member names the group.
  bool Add(std::unique_ptr<CUndoAction> action);
  int GetMemberCount() const { return static_cast<int>(done.size()); }
  // The edits of all members, done or undone.
  int GetEditCount() const override;

  std::string GetDescription() const override;
  std::int32_t GetCategory() const override { return category; }
  std::unique_ptr<CUndoAction> Execute(ExecuteMode mode,
                                       std::unique_ptr<CUndoAction>& self) override;
  bool IsWorthKeeping() const override { return !done.empty(); }

 private:
  // Newest member first.
  std::deque<std::unique_ptr<CUndoAction>> done;
  // Oldest member first.
  std::deque<std::unique_ptr<CUndoAction>> undone;
  std::int32_t category = 0;
  std::string name;
};
