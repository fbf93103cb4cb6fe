#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/message_box.h"

// Records every message; questions take their answers from a script, in order.
class FakeMessageBox : public CMessageBox {
 public:
  std::vector<std::string> errors;
  // The detail shown with each error, empty when there was none.
  std::vector<std::string> details;
  std::vector<std::string> questions;
  std::deque<MessageAnswer> answers;

  using CMessageBox::ShowError;
  void ShowError(const std::string& text, const std::string& detail) override {
    errors.push_back(text);
    details.push_back(detail);
  }

  MessageAnswer AskYesNoCancel(const std::string& text) override {
    questions.push_back(text);
    if (answers.empty()) {
      ADD_FAILURE() << "unexpected question: " << text;
      return MessageAnswer::Cancel;
    }
    const MessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  }

  bool Silent() const { return errors.empty() && questions.empty(); }
};
