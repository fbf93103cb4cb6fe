#pragma once

#include <memory>
#include <string>

#include "history/undo_action.h"

// An edit that changes nothing; enough to fill the history.
class NoteAction : public CUndoAction {
 public:
  std::string GetDescription() const override { return "note"; }
  std::unique_ptr<CUndoAction> Execute(ExecuteMode mode,
                                       std::unique_ptr<CUndoAction>& self) override {
    if (mode == ExecuteMode::Redo) return std::move(self);
    return nullptr;
  }
};
