#pragma once

#include <memory>

#include "platform/help_viewer.h"

class CHelpWindow;
class CMessageBox;

// Opens the help window on first use; reports a manual that is not there.
class CQtHelpViewer : public CHelpViewer {
 public:
  static constexpr const char* kNoManual = "The help files are not installed";

  explicit CQtHelpViewer(CMessageBox& messages);
  ~CQtHelpViewer() override;

  void ShowNavigation(HelpNavigation navigation) override;
  void ShowTopic(const std::string& page) override;

  // The window once it was opened.
  CHelpWindow* Window() const { return window.get(); }

 private:
  CHelpWindow* Open();

  CMessageBox& messages;
  std::unique_ptr<CHelpWindow> window;
};
