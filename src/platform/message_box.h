#pragma once

#include <string>

// The buttons of the save question.
enum class MessageAnswer { Yes, No, Cancel };

// Modal message boxes over the main window.
class CMessageBox {
 public:
  virtual ~CMessageBox() = default;

  // A failure the user must acknowledge: error icon, OK button.
  virtual void ShowError(const std::string& text) = 0;
  // A question with the warning icon and the buttons Yes, No and Cancel.
  virtual MessageAnswer AskYesNoCancel(const std::string& text) = 0;
};
