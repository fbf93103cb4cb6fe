#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <vector>

#include "platform/height_scope_window.h"

// Answers each showing with the next scripted choice (nothing: cancelled), recording how it was
// shown.
class FakeHeightScopeWindow : public CHeightScopeWindow {
 public:
  struct SShown {
    bool selectionOffered;
    HeightScope initial;
  };
  std::vector<SShown> shown;
  std::deque<std::optional<HeightScope>> answers;

  std::optional<HeightScope> Show(bool selectionOffered, HeightScope initial) override {
    shown.push_back({selectionOffered, initial});
    if (answers.empty()) {
      ADD_FAILURE() << "unexpected height scope dialog";
      return std::nullopt;
    }
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
};
