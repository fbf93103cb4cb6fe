#pragma once

#include <memory>
#include <string>

#include "model/course.h"
#include "model/edit_action.h"
#include "model/hole_snapshot.h"

// The undo actions of the hole-list edits of a course and of whole-hole edits. A hole object
// lives as long as an action can put it back: it moves between course and action, never copied.

class CChangeHoleAction : public CEditAction<CCourse> {
 public:
  CChangeHoleAction(CCourse* course, int newIndex, int previousIndex);
  std::string GetDescription() const override { return "change hole"; }
  bool ChangesContent() const override { return false; }

 protected:
  void Undo(CCourse& course) override;
  std::unique_ptr<CUndoAction> Redo(CCourse& course) override;

 private:
  int newIndex;
  int previousIndex;
};

class CAddHoleAction : public CEditAction<CCourse> {
 public:
  // The hole is in the course; the action owns it only while the add is undone.
  CAddHoleAction(CCourse* course, int index, CHole* hole);
  std::string GetDescription() const override { return "add hole"; }

 protected:
  void Undo(CCourse& course) override;
  std::unique_ptr<CUndoAction> Redo(CCourse& course) override;

 private:
  int index;
  CHole* hole;
  std::unique_ptr<CHole> held;
};

class CRemoveHoleAction : public CEditAction<CCourse> {
 public:
  // Owns the removed hole until undo puts it back.
  CRemoveHoleAction(CCourse* course, int index, std::unique_ptr<CHole> hole);
  std::string GetDescription() const override { return "remove hole"; }

 protected:
  void Undo(CCourse& course) override;
  std::unique_ptr<CUndoAction> Redo(CCourse& course) override;

 private:
  int index;
  std::unique_ptr<CHole> held;
};

class CReplaceHoleAction : public CEditAction<CHole> {
 public:
  // `content` is the new content under the identities it took in this hole.
  CReplaceHoleAction(CHole* hole, std::unique_ptr<CHole> content,
                     std::unique_ptr<CHoleSnapshot> snapshot);
  std::string GetDescription() const override { return "replace hole"; }

 protected:
  void Undo(CHole& hole) override;
  std::unique_ptr<CUndoAction> Redo(CHole& hole) override;

 private:
  std::unique_ptr<CHole> content;
  std::unique_ptr<CHoleSnapshot> snapshot;
};

class CRemoveCourseOffsetsAction : public CEditAction<CCourse> {
 public:
  CRemoveCourseOffsetsAction(CCourse* course, const COffsetHistory& saved);
  std::string GetDescription() const override { return "remove course offset history"; }

 protected:
  void Undo(CCourse& course) override;
  std::unique_ptr<CUndoAction> Redo(CCourse& course) override;

 private:
  COffsetHistory saved;
};

class CRemoveHoleOffsetsAction : public CEditAction<CHole> {
 public:
  CRemoveHoleOffsetsAction(CHole* hole, const COffsetHistory& saved);
  std::string GetDescription() const override { return "remove hole offset history"; }

 protected:
  void Undo(CHole& hole) override;
  std::unique_ptr<CUndoAction> Redo(CHole& hole) override;

 private:
  COffsetHistory saved;
};
