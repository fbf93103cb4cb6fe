#pragma once

#include <QDialog>

#include "platform/comments_window.h"
#include "view/comments_dlg.h"

class CDesktopShell;
class CLinkTextEdit;
class CSettingsBackend;
class QLabel;
class QLineEdit;
class QPushButton;

// The modeless "Course and hole comments" window: a caption without a close box, the course
// name and comment, the hole's number, name and comment, and Close. It owns its logic and
// deletes itself once closed.
class CQtCommentsWindow : public QDialog, public CCommentsWindow {
  Q_OBJECT

 public:
  CQtCommentsWindow(CCommentsDlg*& ownerSlot, CDesktopShell& shell, CSettingsBackend& settings,
                    QWidget* parent);
  ~CQtCommentsWindow() override;

  CCommentsDlg& Logic() { return logic; }
  QLineEdit* CourseName() const { return courseName; }
  QLineEdit* HoleName() const { return holeName; }
  CLinkTextEdit* CourseComment() const { return courseComment; }
  CLinkTextEdit* HoleComment() const { return holeComment; }
  QLabel* HoleNumber() const { return holeNumber; }

  // CCommentsWindow
  void SetControlText(CommentsControl control, const std::string& text) override;
  std::string GetControlText(CommentsControl control) const override;
  CommentsControl FocusedControl() const override;
  void DestroyWindow() override;
  bool GetWindowPlacement(WindowPlacement& placement) const override;
  void SetWindowPlacement(const WindowPlacement& placement) override;
  bool IsMinimized() const override;
  bool IsMaximized() const override;

 public slots:
  // Escape.
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  CommentsControl ControlOf(const QObject* widget) const;

  QLineEdit* courseName;
  CLinkTextEdit* courseComment;
  QLabel* holeNumber;
  QLineEdit* holeName;
  CLinkTextEdit* holeComment;
  QPushButton* closeButton;
  bool destroying = false;
  // Inside closeEvent, where the window is already on its way out.
  bool closing = false;
  // Last, so that it is made when the fields exist.
  CCommentsDlg logic;
};
