#pragma once

#include <string>
#include <vector>

#include "document/document_host.h"

// Records the hints sent to the views, the titles shown, the unsaved-changes marks, the status
// messages, the close requests and the saves.
class FakeDocumentHost : public CDocumentHost {
 public:
  std::vector<UpdateHint> hints;
  std::vector<std::string> titles;
  // Whether the caption marks unsaved changes, as the document last said.
  bool modifiedMark = false;
  std::vector<std::string> statusMessages;
  int closeRequests = 0;
  int saves = 0;

  void ViewsUpdated(UpdateHint hint) override { hints.push_back(hint); }
  void TitleChanged(const std::string& title) override { titles.push_back(title); }
  void ModifiedChanged(bool modified) override { modifiedMark = modified; }
  void ShowStatusMessage(const std::string& text) override { statusMessages.push_back(text); }
  void PostCloseRequest() override { ++closeRequests; }
  void CourseSaved() override { ++saves; }
};
