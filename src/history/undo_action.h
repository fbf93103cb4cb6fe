#pragma once

#include <cstdint>
#include <memory>
#include <string>

// Which way an action runs.
enum class ExecuteMode : std::int32_t {
  // Takes the edit back.
  Undo = 1,
  // Makes the edit again.
  Redo = 2,
};

class CUndoAction;

// Where an edit that hands out its undo action puts it when the caller keeps none: the change is
// made and its action dropped (a course being built, a copy for the clipboard, the steps of an
// undo action itself). Every edit names where its action goes, so that none is dropped unseen.
inline constexpr std::unique_ptr<CUndoAction>* kNoUndo = nullptr;

// Categories: clearing with CategoryAll drops every entry; every model edit is kEditCategory.
inline constexpr std::int32_t CategoryAll = 1;
inline constexpr std::int32_t kEditCategory = 2;

// The record one edit leaves behind: it can take the edit back and make it again.
class CUndoAction {
 public:
  CUndoAction() = default;
  CUndoAction(const CUndoAction&) = delete;
  CUndoAction& operator=(const CUndoAction&) = delete;
  virtual ~CUndoAction() = default;

  // The words shown in the Undo and Redo menu items.
  virtual std::string GetDescription() const { return {}; }
  virtual std::int32_t GetCategory() const { return 0; }
  // Undo takes the edit back and returns nothing. Redo makes it again and returns the action that
  // now stands for it: the fresh action of the model operation, nothing when the operation
  // changed nothing this time, or the very action taken out of `self` (a group). `self` is the
  // owner of this action. A number that is neither does nothing.
  virtual std::unique_ptr<CUndoAction> Execute(ExecuteMode mode,
                                               std::unique_ptr<CUndoAction>& self) = 0;
  virtual bool IsWorthKeeping() const { return true; }
  // False for an edit of what is shown alone (the current hole): the course's changed flags
  // stay as they were, and nobody need look at them again.
  virtual bool ChangesContent() const { return true; }
  // How many edits of its description the action stands for: one, or one per marker of a batch
  // of markers moved together.
  virtual int GetEditCount() const { return 1; }
};
