#pragma once

#include <functional>
#include <map>
#include <string>

#include "fake_placement_window.h"
#include "platform/comments_window.h"

// The comments dialog's window as fields of text; the test sets the focus and types.
class FakeCommentsWindow : public CCommentsWindow {
 public:
  std::map<CommentsControl, std::string> texts;
  CommentsControl focus = NoControl;
  FakePlacementWindow frame;
  int destroyed = 0;
  // Runs when the window goes, as the platform ends the dialog with its window.
  std::function<void()> onDestroy;

  void SetControlText(CommentsControl control, const std::string& text) override {
    texts[control] = text;
  }
  std::string GetControlText(CommentsControl control) const override {
    const auto it = texts.find(control);
    return it == texts.end() ? std::string() : it->second;
  }
  CommentsControl FocusedControl() const override { return focus; }
  void DestroyWindow() override {
    ++destroyed;
    if (onDestroy) onDestroy();
  }

  bool GetWindowPlacement(WindowPlacement& placement) const override {
    return frame.GetWindowPlacement(placement);
  }
  void SetWindowPlacement(const WindowPlacement& placement) override {
    frame.SetWindowPlacement(placement);
  }
  bool IsMinimized() const override { return frame.IsMinimized(); }
  bool IsMaximized() const override { return frame.IsMaximized(); }
};
