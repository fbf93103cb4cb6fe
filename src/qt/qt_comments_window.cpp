/*
 * Shows the texts of the logic in the dialog's widgets and reports focus losses, link events and
 * close requests back to it, with CommentsControl values naming the fields in both directions.
 * Close, Escape and the window manager all end in the logic's OnClose. The window itself goes only
 * after DestroyWindow has set destroying; until then closeEvent refuses. The logic is started as
 * the last step of construction and told of the end while the fields still exist.
 */
#include "qt/qt_comments_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "qt/link_text_edit.h"

namespace {

QString ToText(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

CQtCommentsWindow::CQtCommentsWindow(CCommentsDlg*& ownerSlot, CDesktopShell& shell,
                                     CSettingsBackend& settings, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      courseName(new QLineEdit(this)),
      courseComment(new CLinkTextEdit(this)),
      holeNumber(new QLabel("#", this)),
      holeName(new QLineEdit(this)),
      holeComment(new CLinkTextEdit(this)),
      closeButton(new QPushButton("Close", this)),
      logic(ownerSlot, *this, shell, settings) {
  setWindowTitle("Course and hole comments");
  setObjectName("commentsDialog");
  setModal(false);

  auto* courseNameLabel = new QLabel("Course name:", this);
  auto* holeNumberLabel = new QLabel("Hole no:", this);
  auto* holeNameLabel = new QLabel("Name:", this);
  // Each field carries its label for screen readers; "Name:" alone would not say whose. The
  // comment boxes have no label beside them, so an empty one also says what it takes.
  courseNameLabel->setBuddy(courseName);
  holeNameLabel->setBuddy(holeName);
  const std::pair<QWidget*, const char*> names[] = {{courseName, "Course name"},
                                                    {courseComment, "Course comment"},
                                                    {holeNumber, "Hole number"},
                                                    {holeName, "Hole name"},
                                                    {holeComment, "Hole comment"}};
  for (const auto& [field, name] : names) field->setAccessibleName(name);
  courseComment->setPlaceholderText("Course comment");
  holeComment->setPlaceholderText("Hole comment");

  auto* grid = new QGridLayout(this);
  grid->addWidget(courseNameLabel, 0, 0);
  grid->addWidget(courseName, 0, 1, 1, 4);
  grid->addWidget(courseComment, 1, 0, 1, 5);
  grid->addWidget(holeNumberLabel, 2, 0);
  grid->addWidget(holeNumber, 2, 1);
  grid->addWidget(holeNameLabel, 2, 2);
  grid->addWidget(holeName, 2, 3, 1, 2);
  grid->addWidget(holeComment, 3, 0, 1, 5);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(closeButton);
  buttons->addStretch(1);
  grid->addLayout(buttons, 4, 0, 1, 5);
  // Spare width goes to column 4, which the hole name spans and the hole number does not, so the
  // number stays narrow beside its label.
  grid->setColumnStretch(4, 1);
  // Room for four digits, so that the row does not shift as the number gets longer.
  holeNumber->setMinimumWidth(holeNumber->fontMetrics().horizontalAdvance("0000"));
  closeButton->setDefault(true);
  closeButton->setAutoDefault(true);
  resize(500, 460);

  const std::pair<CLinkTextEdit*, CommentsControl> comments[] = {
      {courseComment, CourseCommentField}, {holeComment, HoleCommentField}};
  for (const auto& [field, control] : comments) {
    // The init-capture makes a copy because C++17 does not let a lambda capture a structured
    // binding by name. Each box thus reports its links under its own control.
    field->SetLinkHandler([this, control = control](LinkMouse mouse, const std::string& link) {
      logic.OnLink(control, mouse, link);
    });
  }
  for (QWidget* field : {static_cast<QWidget*>(courseName), static_cast<QWidget*>(courseComment),
                         static_cast<QWidget*>(holeName), static_cast<QWidget*>(holeComment)}) {
    field->installEventFilter(this);
  }
  connect(closeButton, &QPushButton::clicked, this, [this] { logic.OnClose(); });
  // Last, when fields, filters and handlers are all in place, because the logic may call back into
  // this window from here.
  logic.OnInitDialog();
}

// Things go in this order: this body, then the member logic, then the child widgets in the base
// class destructors. A field could still lose focus in that last stage, when logic no longer
// exists.
CQtCommentsWindow::~CQtCommentsWindow() {
  // The fields go after the logic: nothing they do while going may reach it.
  for (QObject* field : {static_cast<QObject*>(courseName), static_cast<QObject*>(courseComment),
                         static_cast<QObject*>(holeName), static_cast<QObject*>(holeComment)}) {
    field->removeEventFilter(this);
  }
  courseComment->SetLinkHandler(nullptr);
  holeComment->SetLinkHandler(nullptr);
  // The fields are still alive here, so GetControlText and GetWindowPlacement still answer if the
  // logic asks.
  logic.OnDestroy();
}

// Null gives NoControl as well, which FocusedControl relies on when no widget of the program has
// the focus. The close button and the hole number label also end there.
CommentsControl CQtCommentsWindow::ControlOf(const QObject* widget) const {
  if (widget == courseName) return CourseNameField;
  if (widget == courseComment) return CourseCommentField;
  if (widget == holeName) return HoleNameField;
  if (widget == holeComment) return HoleCommentField;
  return NoControl;
}

// FocusOut comes when the whole window loses activation too, not just on a move to another field.
// The event is passed on, so the field still handles it itself.
bool CQtCommentsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) logic.OnKillFocus(ControlOf(watched));
  return QDialog::eventFilter(watched, event);
}

void CQtCommentsWindow::SetControlText(CommentsControl control, const std::string& text) {
  switch (control) {
    case CourseNameField:
      courseName->setText(ToText(text));
      // setText leaves the cursor at the end, which would scroll a long name to its tail; position
      // 0 shows its beginning.
      courseName->setCursorPosition(0);
      break;
    case HoleNameField:
      holeName->setText(ToText(text));
      holeName->setCursorPosition(0);
      break;
    case CourseCommentField:
      // Set as plain text, so that characters such as < in a comment appear as typed and are not
      // read as markup.
      courseComment->setPlainText(ToText(text));
      break;
    case HoleCommentField:
      holeComment->setPlainText(ToText(text));
      break;
    case HoleNumberLabel:
      holeNumber->setText(ToText(text));
      break;
    case NoControl:
      break;
  }
}

std::string CQtCommentsWindow::GetControlText(CommentsControl control) const {
  switch (control) {
    case CourseNameField:
      return courseName->text().toStdString();
    case HoleNameField:
      return holeName->text().toStdString();
    case CourseCommentField:
      return courseComment->toPlainText().toStdString();
    case HoleCommentField:
      return holeComment->toPlainText().toStdString();
    case HoleNumberLabel:
      return holeNumber->text().toStdString();
    case NoControl:
      break;
  }
  return {};
}

CommentsControl CQtCommentsWindow::FocusedControl() const {
  return ControlOf(QApplication::focusWidget());
}

void CQtCommentsWindow::DestroyWindow() {
  // Must be set before close(), which calls closeEvent at once and is refused while this is false.
  // If closeEvent is already running, no second close is started: that call sees the flag when
  // OnClose returns and accepts its own event.
  destroying = true;
  setAttribute(Qt::WA_DeleteOnClose);
  // Deleted from the event loop: this may run inside a handler of one of its own widgets.
  if (!closing) close();
}

// QDialog's own reject would hide the window without the logic hearing of it, so it is not called.
void CQtCommentsWindow::reject() {
  logic.OnClose();
}

void CQtCommentsWindow::closeEvent(QCloseEvent* event) {
  // Closed by the window manager: the same as Close.
  if (!destroying) {
    closing = true;
    logic.OnClose();
    closing = false;
  }
  // When OnClose has not led to DestroyWindow, the event is ignored and the window stays open.
  event->setAccepted(destroying);
}

bool CQtCommentsWindow::GetWindowPlacement(WindowPlacement& record) const {
  // While maximized or minimized, the rectangle to restore is the normal one, not the one now on
  // the screen.
  const QRect normal = isMaximized() || isMinimized() ? normalGeometry() : geometry();
  record = WindowPlacement{};
  record.length = WindowPlacement::kRecordLength;
  // A window can be minimized and maximized at once; it is then recorded as minimized.
  record.showState = isMinimized() ? ShowMinimized : isMaximized() ? ShowMaximized : ShowNormal;
  record.minimizedX = record.minimizedY = record.maximizedX = record.maximizedY = -1;
  record.left = normal.left();
  record.top = normal.top();
  // Right and bottom lie one past the last pixel, unlike QRect::right(). Left 100 and width 500
  // give 600, where QRect::right() gives 599; SetWindowPlacement subtracts 100 again and gets the
  // same 500.
  record.right = normal.left() + normal.width();
  record.bottom = normal.top() + normal.height();
  return true;
}

// Only the rectangle is applied, not showState. An empty or inverted one is ignored: left 0 and
// right 0 make width 0, and the window keeps the geometry it has.
void CQtCommentsWindow::SetWindowPlacement(const WindowPlacement& record) {
  const QRect rect(record.left, record.top, record.right - record.left, record.bottom - record.top);
  if (rect.width() > 0 && rect.height() > 0) setGeometry(rect);
}

bool CQtCommentsWindow::IsMinimized() const {
  return isMinimized();
}

bool CQtCommentsWindow::IsMaximized() const {
  return isMaximized();
}
