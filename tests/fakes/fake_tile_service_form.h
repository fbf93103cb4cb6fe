#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <vector>

#include "platform/tile_service_form.h"

// Answers each "Add tile service" dialog with the next scripted fields, or cancels; keeps the
// recent services each was shown.
class FakeTileServiceForm : public CTileServiceForm {
 public:
  std::deque<std::optional<STileServiceFields>> answers;
  std::vector<std::vector<STileServiceFields>> shownRecent;

  bool Ask(STileServiceFields& fields, const std::vector<STileServiceFields>& recent) override {
    shownRecent.push_back(recent);
    if (answers.empty()) {
      ADD_FAILURE() << "unexpected tile service dialog";
      return false;
    }
    const auto answer = answers.front();
    answers.pop_front();
    if (!answer) return false;
    fields = *answer;
    return true;
  }
};
