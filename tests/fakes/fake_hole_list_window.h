#pragma once

#include "platform/hole_list_window.h"

// Counts how often the hole list's logic asked its window to show the list again.
class FakeHoleListWindow : public CHoleListWindow {
 public:
  int refreshes = 0;
  void Refresh() override { ++refreshes; }
};
