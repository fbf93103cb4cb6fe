#pragma once

#include <string>
#include <vector>

#include "platform/document_host.h"

// Records the hints sent to the views, the titles and status messages shown and the close
// requests.
class FakeDocumentHost : public CDocumentHost {
 public:
  std::vector<int> hints;
  std::vector<std::string> titles;
  std::vector<std::string> statusMessages;
  int closeRequests = 0;

  void UpdateAllViews(UpdateHint hint) override { hints.push_back(hint); }
  void TitleChanged(const std::string& title) override { titles.push_back(title); }
  void ShowStatusMessage(const std::string& text) override { statusMessages.push_back(text); }
  void PostCloseRequest() override { ++closeRequests; }
};
