#pragma once

#include <string>

// The buttons of the save question.
enum class MessageAnswer { Yes, No, Cancel };

// Modal message boxes over the main window.
class CMessageBox {
 public:
  virtual ~CMessageBox() = default;

  // A failure the user must acknowledge: error icon, OK button. The detail, when given, says
  // why in the words of the system or the file reader, below the message itself.
  void ShowError(const std::string& text) { ShowError(text, std::string()); }
  virtual void ShowError(const std::string& text, const std::string& detail) = 0;
  // A question with the warning icon and the buttons Yes, No and Cancel.
  virtual MessageAnswer AskYesNoCancel(const std::string& text) = 0;
};
