#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/recovery_question.h"

// Records every offer with its detail; the answers come from a script, in order.
class FakeRecoveryQuestion : public CRecoveryQuestion {
 public:
  std::vector<std::string> texts;
  std::vector<std::string> details;
  std::deque<RecoveryAnswer> answers;

  RecoveryAnswer AskRecovery(const std::string& text, const std::string& detail) override {
    texts.push_back(text);
    details.push_back(detail);
    if (answers.empty()) {
      ADD_FAILURE() << "unexpected recovery offer: " << text;
      return RecoveryAnswer::KeepForLater;
    }
    const RecoveryAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  }
};
