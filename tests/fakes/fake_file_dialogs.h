#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_dialog.h"

// Records every request; each dialog answers the next scripted path, or nothing (cancelled).
class FakeFileDialogs : public CFileDialogs {
 public:
  std::vector<FileDialogRequest> requests;
  std::deque<std::optional<std::string>> answers;

  std::optional<std::string> Show(const FileDialogRequest& request) override {
    requests.push_back(request);
    if (answers.empty()) {
      ADD_FAILURE() << "unexpected file dialog";
      return std::nullopt;
    }
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
};
