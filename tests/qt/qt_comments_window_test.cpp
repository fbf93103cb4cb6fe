/*
 * Drives the comments window as a user would, with typing, clicks, focus changes and Escape, and
 * checks what reaches the course, the desktop shell and the settings. The fixture owns all three
 * and lends them to the window, so the window has to go first. The window deletes itself after
 * closing, which takes effect only once the deferred deletions are carried out. Tests therefore
 * call Delete() before they look at the guarded pointer or open a second window.
 */
#include "qt/qt_comments_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTextBlock>

#include "app/command_table.h"
#include "fake_desktop_shell.h"
#include "memory_settings_backend.h"
#include "model/course.h"
#include "qt/link_text_edit.h"

namespace {

// Carries out pending deleteLater() calls of all objects at once; no event loop runs in these
// tests that would get to them.
void Delete() {
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class CommentsDialog : public ::testing::Test {
 protected:
  // The modified mark is cleared last, so that a test finding it set knows its own edit did it.
  CommentsDialog() {
    course.ResetToDefault();
    course.name = "Heathmoor";
    course.GetHole(0)->comment = "Card: https://example.org/card?h=1 (new)\r\nSecond line";
    course.ClearModified();
  }
  // The pointer is null if the test closed the window, and deleting null does nothing. This body
  // runs before the members are destroyed, so the window never outlives the course, shell and
  // settings it uses.
  ~CommentsDialog() override {
    delete dialog.data();
    Delete();
  }

  CQtCommentsWindow& Open() {
    dialog = new CQtCommentsWindow(slot, shell, settings, nullptr);
    dialog->Logic().SetCourse(&course);
    dialog->Logic().SetHole(0);
    dialog->show();
    return *dialog;
  }

  // The middle of the character at index in the first line of the field.
  static QPoint CharacterPoint(CLinkTextEdit& field, int index) {
    // The text cursor stands between characters, so the middle lies halfway between the cursor
    // before the character and the one after it: edges at 40 and 48 give 44. Both must be on the
    // same visual line, as a wrap in between would put the second edge at the left margin. The
    // result is in viewport coordinates, where the clicks go.
    QTextCursor cursor(field.document()->firstBlock());
    cursor.setPosition(index);
    const QRect left = field.cursorRect(cursor);
    cursor.setPosition(index + 1);
    const QRect right = field.cursorRect(cursor);
    return {(left.left() + right.left()) / 2, left.center().y()};
  }

  // The members outlast a closed window, so a second Open() in the same test finds the settings
  // that the first window left.
  CCourse course;
  FakeDesktopShell shell;
  MemorySettingsBackend settings;
  CCommentsDlg* slot = nullptr;
  QPointer<CQtCommentsWindow> dialog;
};

TEST_F(CommentsDialog, ShowsTheFieldsUnderACaptionWithoutACloseBox) {
  CQtCommentsWindow& d = Open();
  EXPECT_EQ(d.windowTitle(), "Course and hole comments");
  EXPECT_TRUE(d.windowFlags() & Qt::WindowTitleHint);
  EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(d.windowFlags() & Qt::WindowSystemMenuHint);
  EXPECT_FALSE(d.isModal());
  EXPECT_EQ(d.CourseName()->text(), "Heathmoor");
  EXPECT_EQ(d.HoleNumber()->text(), "1");
  // The course stores the line break as \r\n; the field shows it as a single \n.
  EXPECT_EQ(d.HoleComment()->toPlainText(),
            "Card: https://example.org/card?h=1 (new)\nSecond line");
  EXPECT_EQ(slot, &d.Logic());
}

TEST_F(CommentsDialog, EveryFieldCarriesItsLabel) {
  CQtCommentsWindow& d = Open();
  // Setting the course again refills the fields, so the course comment box is empty for the
  // placeholder checks below.
  course.comment.clear();
  d.Logic().SetCourse(&course);
  struct Case {
    QWidget* field;
    const char* name;
    const char* label;  // the label beside it, none for the comment boxes
  };
  const Case cases[] = {{d.CourseName(), "Course name", "Course name:"},
                        {d.CourseComment(), "Course comment", nullptr},
                        {d.HoleNumber(), "Hole number", nullptr},
                        {d.HoleName(), "Hole name", "Name:"},
                        {d.HoleComment(), "Hole comment", nullptr}};
  for (const Case& c : cases) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(c.field);
    ASSERT_NE(accessible, nullptr) << c.name;
    EXPECT_EQ(accessible->text(QAccessible::Name), c.name);
    if (!c.label) continue;
    const QLabel* label = nullptr;
    for (const QLabel* candidate : d.findChildren<QLabel*>()) {
      if (candidate->text() == c.label) label = candidate;
    }
    ASSERT_NE(label, nullptr) << c.label;
    // The buddy link ties the visible label to its field.
    EXPECT_EQ(label->buddy(), c.field) << c.label;
  }
  // An empty comment box says what it takes; a filled one shows its text alone.
  EXPECT_EQ(d.CourseComment()->toPlainText(), "");
  EXPECT_EQ(d.CourseComment()->placeholderText(), "Course comment");
  EXPECT_EQ(d.HoleComment()->placeholderText(), "Hole comment");
}

TEST_F(CommentsDialog, ATypedNameIsStoredWhenTheFieldLosesTheFocus) {
  CQtCommentsWindow& d = Open();
  d.HoleName()->clear();
  QTest::keyClicks(d.HoleName(), "Bramble");
  EXPECT_EQ(course.GetHole(0)->name, "");
  // The event is sent straight to the field, so the test does not depend on the platform moving
  // the focus. Until it arrives the typed text is in the field alone.
  QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(d.HoleName(), &out);
  EXPECT_EQ(course.GetHole(0)->name, "Bramble");
  EXPECT_TRUE(course.IsModifiedDeep());
}

TEST_F(CommentsDialog, ALeftClickOnALinkOpensItAndOtherClicksDoNot) {
  CQtCommentsWindow& d = Open();
  CLinkTextEdit& field = *d.HoleComment();
  QWidget* area = field.viewport();
  // "Card: " comes first; the link ends before " (new)".
  const QPoint onLink = CharacterPoint(field, 12);
  const QPoint onWord = CharacterPoint(field, 2);
  // The link covers characters 6 to 33. Index 12 is its first slash, 2 is the r of "Card", and 37
  // is the e of "new" behind the link.
  ASSERT_EQ(field.LinkAt(onLink), QString("https://example.org/card?h=1"));
  EXPECT_FALSE(field.LinkAt(onWord));
  EXPECT_FALSE(field.LinkAt(CharacterPoint(field, 37)));

  QTest::mouseClick(area, Qt::LeftButton, {}, onWord);
  QTest::mouseClick(area, Qt::RightButton, {}, onLink);
  EXPECT_TRUE(shell.opened.empty());
  QTest::mouseClick(area, Qt::LeftButton, {}, onLink);
  EXPECT_EQ(shell.opened, std::vector<std::string>{"https://example.org/card?h=1"});

  // A link typed into the course comment is one as soon as it is there.
  d.CourseComment()->setFocus();
  QTest::keyClicks(d.CourseComment(), "mail mailto:greens@example.org");
  // The prefix has 14 characters, so index 14 is the first e of "greens", inside the link.
  const int at = static_cast<int>(QString("mail mailto:gr").size());
  EXPECT_EQ(d.CourseComment()->LinkAt(CharacterPoint(*d.CourseComment(), at)),
            QString("mailto:greens@example.org"));
}

TEST_F(CommentsDialog, EscapeStoresTheFocusedFieldClosesAndRemembersWhere) {
  CQtCommentsWindow& d = Open();
  d.setGeometry(120, 140, 480, 430);
  // A widget gets the focus only in the active window, so the window is activated before the field
  // is focused.
  QApplication::setActiveWindow(&d);
  d.CourseName()->setFocus();
  d.CourseName()->setText("Heathmoor Links");
  QTest::keyClick(&d, Qt::Key_Escape);
  // The window is destroyed here, and d must not be used after this line.
  Delete();
  EXPECT_TRUE(dialog.isNull());
  EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(course.name, "Heathmoor Links");
  EXPECT_TRUE(
      settings.values.count({"SOFTWARE\\Brackenfold\\Pinvale\\General", "CommentsPosition"}));

  // The new window takes its geometry from the settings written when the first one closed.
  CQtCommentsWindow& again = Open();
  EXPECT_EQ(again.geometry(), QRect(120, 140, 480, 430));
}

TEST_F(CommentsDialog, ClosingThroughTheWindowManagerIsLikeClose) {
  CQtCommentsWindow& d = Open();
  EXPECT_TRUE(d.close());
  Delete();
  EXPECT_TRUE(dialog.isNull());
  EXPECT_EQ(slot, nullptr);
}

}  // namespace
