#pragma once

#include <QStringList>
#include <vector>

#include "app/file_type.h"
#include "platform/desktop_shell.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/recovery_question.h"

class QWidget;

// Message boxes over the main window, captioned with the application name.
class CQtMessageBox : public CMessageBox {
 public:
  explicit CQtMessageBox(QWidget* parent = nullptr) : parent(parent) {}
  void SetParent(QWidget* widget) { parent = widget; }

  using CMessageBox::ShowError;
  void ShowError(const std::string& text, const std::string& detail) override;
  MessageAnswer AskYesNoCancel(const std::string& text) override;

 private:
  QWidget* parent;
};

// The offer of a recovery copy at start, over the main window.
class CQtRecoveryQuestion : public CRecoveryQuestion {
 public:
  explicit CQtRecoveryQuestion(QWidget* parent = nullptr) : parent(parent) {}
  void SetParent(QWidget* widget) { parent = widget; }

  RecoveryAnswer AskRecovery(const std::string& text, const std::string& detail) override;

 private:
  QWidget* parent;
};

// The standard open and save dialogs.
class CQtFileDialogs : public CFileDialogs {
 public:
  explicit CQtFileDialogs(QWidget* parent = nullptr) : parent(parent) {}
  void SetParent(QWidget* widget) { parent = widget; }

  std::optional<std::string> Show(const FileDialogRequest& request) override;

 private:
  QWidget* parent;
};

class CQtDesktopShell : public CDesktopShell {
 public:
  bool OpenLink(const std::string& link) override;
};

// The file types as Qt's name filters: "Pinvale files (*.pvs)", "All Files (*)"; a description
// without its patterns in brackets gets them.
QStringList QtNameFilters(const std::vector<SFileType>& types);
