#pragma once

#include <functional>
#include <vector>

#include "app/command_target.h"
#include "document/document_view.h"

class CCommentsDlg;
class CCourse;

// The course view's side of the comments dialog: "Comments ..." opens it when it is not open,
// and every change the document reports fills it again with the course and its current hole,
// also in whole-course mode.
class CCommentsOwner : public CDocumentView, public CCommandTarget {
 public:
  // Makes the modeless dialog window, which puts its logic into the slot and restores its
  // placement, and shows it.
  using Factory = std::function<void(CCommentsDlg*& slot)>;

  CCommentsOwner(CCourse& course, Factory factory);
  ~CCommentsOwner() override;
  CCommentsOwner(const CCommentsOwner&) = delete;
  CCommentsOwner& operator=(const CCommentsOwner&) = delete;

  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, SCommandState& state) override;
  std::vector<int> CommandIds() const override;
  void OnUpdate(UpdateHint hint) override;

  // The open dialog, or null.
  CCommentsDlg* Dialog() const { return dialog; }

 private:
  void Refresh();

  CCourse& course;
  Factory factory;
  CCommentsDlg* dialog = nullptr;
};
