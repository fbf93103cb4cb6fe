#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "history/undo_action.h"

// What the Undo or Redo menu item shows.
struct SMenuItemState {
  std::string text;
  bool enabled = false;
  friend bool operator==(const SMenuItemState&, const SMenuItemState&) = default;
};

// The undo and redo stacks of one document. Owns every action in either stack.
class CUndoHistory {
 public:
  explicit CUndoHistory(std::int32_t capacity);
  CUndoHistory(const CUndoHistory&) = delete;
  CUndoHistory& operator=(const CUndoHistory&) = delete;

  std::int32_t GetCapacity() const { return capacity; }

  // A new edit: kept on the undo stack, and the redo stack is emptied. An absent action or an
  // empty group is dropped.
  void PushEdit(std::unique_ptr<CUndoAction> action);
  void Undo();
  void Redo();

  bool IsUndoEmpty() const { return undoStack.empty(); }
  bool IsRedoEmpty() const { return redoStack.empty(); }
  int GetUndoCount() const { return static_cast<int>(undoStack.size()); }
  int GetRedoCount() const { return static_cast<int>(redoStack.size()); }
  std::string GetUndoDescription() const;
  std::string GetRedoDescription() const;
  SMenuItemState GetUndoMenuItem() const;
  SMenuItemState GetRedoMenuItem() const;

  // Drops the entries of that category (CategoryAll: every entry) from both stacks.
  void Clear(std::int32_t category);
  void ClearUndo(std::int32_t category);
  void ClearRedo(std::int32_t category);

 private:
  using Stack = std::deque<std::unique_ptr<CUndoAction>>;

  // What Redo made again goes back on the undo stack; the redo stack keeps its other entries.
  void PushRedone(std::unique_ptr<CUndoAction> action);

  std::int32_t capacity;
  // Oldest first in both stacks.
  Stack undoStack;
  Stack redoStack;
};
