#pragma once

#include <string>
#include <vector>

#include "document/document_host.h"

// Records the hints sent to the views, the titles shown, the close requests and the saves.
class FakeDocumentHost : public CDocumentHost {
 public:
  std::vector<UpdateHint> hints;
  std::vector<std::string> titles;
  int closeRequests = 0;
  int saves = 0;

  void UpdateAllViews(UpdateHint hint) override { hints.push_back(hint); }
  void TitleChanged(const std::string& title) override { titles.push_back(title); }
  void PostCloseRequest() override { ++closeRequests; }
  void CourseSaved() override { ++saves; }
};
