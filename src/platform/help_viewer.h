#pragma once

#include <string>

// The three ways into the manual from the Help menu.
enum class HelpNavigation { Contents, Index, Search };

// The help window with the manual.
class CHelpViewer {
 public:
  virtual ~CHelpViewer() = default;

  // Opens the help window at its table of contents, its keyword index or its full-text search.
  virtual void ShowNavigation(HelpNavigation navigation) = 0;
  // Opens the help window at a page of the manual, such as "hole-list.html".
  virtual void ShowTopic(const std::string& page) = 0;
};
