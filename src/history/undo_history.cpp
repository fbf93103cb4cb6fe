/*
 * Keeps edits on two stacks whose newest entry is at the back. PushEdit adds to the undo stack,
 * Undo moves its newest entry to the redo stack, and Redo brings an entry back through PushRedone.
 * The descriptions and menu items read the back entry and change nothing.
 */
#include "history/undo_history.h"

namespace {

std::string NewestDescription(const std::deque<std::unique_ptr<CUndoAction>>& stack) {
  return stack.empty() ? std::string() : stack.back()->GetDescription();
}

SMenuItemState MenuItem(const char* verb, const std::deque<std::unique_ptr<CUndoAction>>& stack) {
  if (stack.empty()) return {verb, false};
  return {std::string(verb) + " '" + stack.back()->GetDescription() + "'", true};
}

// A group answers with its first member's category, so it is dropped or kept as a whole.
void ClearStack(std::deque<std::unique_ptr<CUndoAction>>& stack, std::int32_t category) {
  std::erase_if(stack, [category](const auto& action) {
    return category == CategoryAll || action->GetCategory() == category;
  });
}

}  // namespace

CUndoHistory::CUndoHistory(std::int32_t capacity) : capacity(capacity) {}

void CUndoHistory::PushEdit(std::unique_ptr<CUndoAction> action) {
  // Tested before anything changes: a refused action must not cost the user the redo stack.
  if (!action || !action->IsWorthKeeping()) return;
  PushRedone(std::move(action));
  redoStack.clear();
}

void CUndoHistory::PushRedone(std::unique_ptr<CUndoAction> action) {
  if (!action || !action->IsWorthKeeping()) return;
  undoStack.push_back(std::move(action));
  // The oldest entries go first: with a capacity of 3, the fourth push drops the first. At
  // capacity 0 the new entry itself goes.
  while (!undoStack.empty() && static_cast<std::int64_t>(undoStack.size()) > capacity) {
    undoStack.pop_front();
  }
}

void CUndoHistory::Undo() {
  if (undoStack.empty()) return;
  std::unique_ptr<CUndoAction> action = std::move(undoStack.back());
  undoStack.pop_back();
  action->Execute(ExecuteMode::Undo, action);
  // Pushed without asking IsWorthKeeping, since an undone group has an empty done list and would
  // be refused.
  redoStack.push_back(std::move(action));
}

void CUndoHistory::Redo() {
  if (redoStack.empty()) return;
  std::unique_ptr<CUndoAction> action = std::move(redoStack.back());
  redoStack.pop_back();
  // A group hands itself back; any other action is replaced by the fresh one and dropped here.
  std::unique_ptr<CUndoAction> result = action->Execute(ExecuteMode::Redo, action);
  PushRedone(std::move(result));
}

std::string CUndoHistory::GetUndoDescription() const {
  return NewestDescription(undoStack);
}

std::string CUndoHistory::GetRedoDescription() const {
  return NewestDescription(redoStack);
}

SMenuItemState CUndoHistory::GetUndoMenuItem() const {
  return MenuItem("Undo", undoStack);
}

SMenuItemState CUndoHistory::GetRedoMenuItem() const {
  return MenuItem("Redo", redoStack);
}

void CUndoHistory::Clear(std::int32_t category) {
  ClearUndo(category);
  ClearRedo(category);
}

void CUndoHistory::ClearUndo(std::int32_t category) {
  ClearStack(undoStack, category);
}

void CUndoHistory::ClearRedo(std::int32_t category) {
  ClearStack(redoStack, category);
}
