#pragma once

#include <string>

// What the user does with a recovery copy found at start.
enum class RecoveryAnswer {
  Restore,       // opens it as a course with unsaved changes
  Discard,       // deletes it
  KeepForLater,  // leaves it to be offered again at the next start
};

// The question that offers a course recovered after the editor did not end cleanly.
class CRecoveryQuestion {
 public:
  virtual ~CRecoveryQuestion() = default;

  // A modal question with the buttons "Restore", "Discard" and "Keep for later"; closing it
  // without a choice keeps the copy for later. The detail goes under the question.
  virtual RecoveryAnswer AskRecovery(const std::string& text, const std::string& detail) = 0;
};
