#pragma once

#include <memory>

#include "history/undo_action.h"

// Base of the actions of the model's edits: each works on one course or hole, which it names by
// the object itself, and does nothing without it.
template <class TSubject>
class CEditAction : public CUndoAction {
 public:
  std::int32_t GetCategory() const override { return kEditCategory; }

  std::unique_ptr<CUndoAction> Execute(ExecuteMode mode, std::unique_ptr<CUndoAction>&) final {
    if (!subject) return nullptr;
    if (mode == ExecuteMode::Undo) {
      Undo(*subject);
    } else if (mode == ExecuteMode::Redo) {
      return Redo(*subject);
    }
    return nullptr;
  }

 protected:
  explicit CEditAction(TSubject* subject) : subject(subject) {}
  virtual void Undo(TSubject& subject) = 0;
  // Makes the edit again through its model operation and returns the action that built.
  [[nodiscard]] virtual std::unique_ptr<CUndoAction> Redo(TSubject& subject) = 0;

 private:
  TSubject* subject;
};

// Hands a freshly built action to the caller's out parameter, or drops it when there is none.
template <class TAction>
void HandOut(std::unique_ptr<CUndoAction>* out, std::unique_ptr<TAction> made) {
  if (out) *out = std::move(made);
}
