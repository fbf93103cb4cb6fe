/*
 * Drives the comments dialog's logic without a real window, through a fake window that keeps field
 * texts in a map, a fake desktop shell and settings held in memory. The fixture builds the dialog
 * over a course with known texts; a test then picks a hole, puts text in the map and calls the
 * handler a window would call. Results are read from the course, the map, the shell's list of
 * opened links or the settings. The slot points to the dialog while it is open and is null once it
 * has closed. The last test checks the line end conversion without a dialog.
 */
#include "view/comments_dlg.h"

#include <gtest/gtest.h>

#include <memory>

#include "fake_comments_window.h"
#include "fake_desktop_shell.h"
#include "memory_settings_backend.h"
#include "model/course.h"

namespace {

const std::string kGeneral = "SOFTWARE\\Brackenfold\\Pinvale\\General";

class CommentsDlg : public ::testing::Test {
 protected:
  CommentsDlg() {
    course.ResetToDefault();
    course.name = "Heathmoor";
    course.comment = "Links course\r\nTwo loops";
    course.GetHole(2)->name = "Gorse";
    course.GetHole(2)->comment = "Blind tee shot";
    // The lines above write to the course directly; clearing the flag here means that a later
    // IsModifiedDeep tells of the dialog's changes alone.
    course.ClearModified();
    // Closing the dialog ends in this handler, which deletes it: after OnClose the dialog pointer
    // is null and must not be used again.
    window.onDestroy = [this] {
      dialog->OnDestroy();
      dialog.reset();
    };
    dialog = std::make_unique<CCommentsDlg>(slot, window, shell, settings);
    dialog->SetStoredHandler([this] { ++stores; });
    dialog->OnInitDialog();
  }

  // Takes a zero-based index, so Show(2) shows "3". The order matters: SetCourse forgets the hole,
  // so SetHole has to follow it.
  void Show(int hole) {
    dialog->SetCourse(&course);
    dialog->SetHole(hole);
  }
  // Types into a field and moves the focus away from it.
  void Type(CommentsControl control, const std::string& text) {
    // The text goes into the same map the dialog fills, and OnKillFocus is called by hand after
    // the focus has moved, as the dialog would hear it from a window.
    window.focus = control;
    window.texts[control] = text;
    window.focus = NoControl;
    dialog->OnKillFocus(control);
  }

  CCourse course;
  FakeCommentsWindow window;
  FakeDesktopShell shell;
  MemorySettingsBackend settings;
  CCommentsDlg* slot = nullptr;
  // Declared after the slot, window, shell and settings it is built with, so it is destroyed
  // before them.
  std::unique_ptr<CCommentsDlg> dialog;
  // How often the dialog said it stored a change.
  int stores = 0;
};

TEST_F(CommentsDlg, ShowsTheCourseAndTheHoleByItsNumber) {
  EXPECT_EQ(slot, dialog.get());
  Show(2);
  EXPECT_EQ(window.texts[CourseNameField], "Heathmoor");
  EXPECT_EQ(window.texts[CourseCommentField], "Links course\nTwo loops");
  EXPECT_EQ(window.texts[HoleNumberLabel], "3");
  EXPECT_EQ(window.texts[HoleNameField], "Gorse");
  EXPECT_EQ(window.texts[HoleCommentField], "Blind tee shot");
  EXPECT_EQ(dialog->Hole(), course.GetHole(2));

  // A new course forgets the hole until it is set again.
  dialog->SetCourse(&course);
  EXPECT_EQ(window.texts[HoleNumberLabel], "");
  EXPECT_EQ(window.texts[HoleNameField], "");
  EXPECT_EQ(dialog->Hole(), nullptr);

  // An index past the last hole shows the last hole, by its own number.
  dialog->SetHole(18);
  EXPECT_EQ(dialog->Hole(), course.GetHole(17));
  EXPECT_EQ(window.texts[HoleNumberLabel], "18");

  // A course without holes has no hole to show.
  course.holes.clear();
  dialog->SetCourse(&course);
  dialog->SetHole(0);
  EXPECT_EQ(dialog->Hole(), nullptr);
  EXPECT_EQ(window.texts[HoleNumberLabel], "");
}

TEST_F(CommentsDlg, WithoutACourseNothingIsShownOrStored) {
  Show(2);
  dialog->SetCourse(nullptr);
  EXPECT_EQ(window.texts[CourseNameField], "");
  EXPECT_EQ(window.texts[CourseCommentField], "");
  dialog->SetHole(2);
  EXPECT_EQ(dialog->Hole(), nullptr);
  for (const auto control :
       {CourseNameField, CourseCommentField, HoleNameField, HoleCommentField}) {
    Type(control, "typed");
  }
  // The texts typed above have nowhere to go: the course shown earlier keeps its values, and the
  // stored handler is not called.
  EXPECT_EQ(course.name, "Heathmoor");
  EXPECT_EQ(course.GetHole(2)->name, "Gorse");
  EXPECT_FALSE(course.IsModifiedDeep());
  EXPECT_EQ(stores, 0);
}

TEST_F(CommentsDlg, EachFieldIsStoredWhenItLosesTheFocus) {
  struct Case {
    CommentsControl control;
    std::string typed;
    // In each case one of these two member pointers is set and the other is null; the set one
    // tells whether the course or hole 3 receives the text.
    std::string CCourse::*courseField;
    std::string CHole::*holeField;
    std::string stored;
  };
  // A hex escape swallows every hex digit after it, so the character following one here must not
  // be 0-9 or a-f. Only the control byte itself is dropped: of an escape sequence, "[2J" stays,
  // and so does 0x7F.
  const Case cases[] = {
      {CourseNameField, "Heathmoor Links", &CCourse::name, nullptr, "Heathmoor Links"},
      {CourseCommentField, "Par 72\nSSS 71", &CCourse::comment, nullptr, "Par 72\r\nSSS 71"},
      {HoleNameField, "Bramble", nullptr, &CHole::name, "Bramble"},
      {HoleCommentField, "Mind the\nditch", nullptr, &CHole::comment, "Mind the\r\nditch"},
      // Pasted control characters other than tab and line ends are dropped.
      {CourseNameField, "Heath\x01moor\x1B[2J\tLinks", &CCourse::name, nullptr,
       "Heathmoor[2J\tLinks"},
      {CourseCommentField, "Par\x07 72\r\nSSS\x7F 71", &CCourse::comment, nullptr,
       "Par 72\r\nSSS\x7F 71"},
      {HoleNameField, "Gor\x08se\x1F", nullptr, &CHole::name, "Gorse"},
      {HoleCommentField, "Mind\x0B the\x0C\nburn", nullptr, &CHole::comment, "Mind the\r\nburn"},
  };
  for (const Case& c : cases) {
    course.ClearModified();
    // Fills the fields from the course again. The course is not reset between cases, so a later
    // one starts from what an earlier one stored: the last hole name becomes "Gorse" where
    // "Bramble" stood.
    Show(2);
    stores = 0;
    Type(c.control, c.typed);
    EXPECT_EQ(stores, 1) << c.control;
    // Unary * binds tighter than .*, so the second branch reads (*GetHole(2)).*field. Both
    // branches are lvalues, so the reference looks into the course itself and not at a copy.
    const std::string& value =
        c.courseField ? course.*(c.courseField) : *course.GetHole(2).*(c.holeField);
    EXPECT_EQ(value, c.stored) << c.control;
    EXPECT_TRUE(course.IsModifiedDeep()) << c.control;
    // The other holes keep their names.
    EXPECT_EQ(course.GetHole(3)->name, "") << c.control;
  }
}

TEST_F(CommentsDlg, LeavingAFieldUnchangedDoesNotMarkTheCourse) {
  // A comment read from an XML file has LF line ends; the field gives the same text back.
  course.GetHole(2)->comment = "Two\nlines";
  course.ClearModified();
  Show(2);
  for (const auto control :
       {CourseNameField, CourseCommentField, HoleNameField, HoleCommentField}) {
    window.focus = control;
    window.focus = NoControl;
    dialog->OnKillFocus(control);
  }
  EXPECT_FALSE(course.IsModifiedDeep());
  EXPECT_EQ(stores, 0) << "nothing stored, nothing to tell";
  EXPECT_EQ(course.comment, "Links course\r\nTwo loops");
  // Storing would have gone through the model's line ends and made this "Two\r\nlines"; the lone
  // LF shows that no write took place.
  EXPECT_EQ(course.GetHole(2)->comment, "Two\nlines");

  // Control characters a file brought in stay while the field is not edited.
  course.name = "Heath\x01moor";
  course.GetHole(2)->comment = "Blind\x02";
  Show(2);
  for (const auto control : {CourseNameField, HoleCommentField}) {
    window.focus = control;
    window.focus = NoControl;
    dialog->OnKillFocus(control);
  }
  EXPECT_FALSE(course.IsModifiedDeep());
  EXPECT_EQ(course.name, "Heath\x01moor");
}

TEST_F(CommentsDlg, OnlyALeftButtonReleaseOnACommentLinkOpensIt) {
  const std::string link = "https://example.org/heathmoor";
  dialog->OnLink(HoleCommentField, LinkMouse::LeftButtonDown, link);
  dialog->OnLink(HoleCommentField, LinkMouse::OtherButton, link);
  dialog->OnLink(HoleNameField, LinkMouse::LeftButtonUp, link);
  EXPECT_TRUE(shell.opened.empty());
  dialog->OnLink(HoleCommentField, LinkMouse::LeftButtonUp, link);
  dialog->OnLink(CourseCommentField, LinkMouse::LeftButtonUp, "mailto:greens@example.org");
  // A link the desktop cannot open is its own report; the dialog carries on.
  shell.result = false;
  dialog->OnLink(CourseCommentField, LinkMouse::LeftButtonUp, "file:///nowhere");
  EXPECT_EQ(shell.opened,
            (std::vector<std::string>{link, "mailto:greens@example.org", "file:///nowhere"}));
}

TEST_F(CommentsDlg, ClosingStoresTheFocusedFieldAndRemembersThePlacement) {
  Show(2);
  window.frame.placement.left = 40;
  window.frame.placement.top = 50;
  window.frame.placement.right = 540;
  window.frame.placement.bottom = 480;
  window.frame.placement.showState = ShowNormal;
  // Still typing when Escape comes.
  window.focus = HoleNameField;
  window.texts[HoleNameField] = "Bramble";
  dialog->OnClose();
  EXPECT_EQ(window.destroyed, 1);
  EXPECT_EQ(course.GetHole(2)->name, "Bramble");
  EXPECT_EQ(slot, nullptr);
  // The last four numbers are left, top, right and bottom as set above.
  EXPECT_EQ(std::get<std::string>(settings.values.at({kGeneral, "CommentsPosition"})),
            "44,0,1,0,0,0,0,40,50,540,480");

  // The next dialog opens where this one was.
  FakeCommentsWindow next;
  // Reuses the slot, which the closed dialog left null, and the same settings. It is declared
  // after its window so that it goes first.
  CCommentsDlg again(slot, next, shell, settings);
  again.OnInitDialog();
  ASSERT_EQ(next.frame.applied.size(), 1u);
  EXPECT_EQ(next.frame.applied[0].left, 40);
  EXPECT_EQ(next.frame.applied[0].bottom, 480);
  EXPECT_EQ(slot, &again);
}

TEST_F(CommentsDlg, AMaximizedDialogKeepsThePlacementStoredBefore) {
  // Set after the fixture has already opened the dialog, so the value only serves to show that
  // closing does not overwrite it.
  settings.values[{kGeneral, "CommentsPosition"}] = std::string("44,0,1,0,0,0,0,1,2,3,4");
  window.frame.maximized = true;
  dialog->OnClose();
  EXPECT_EQ(std::get<std::string>(settings.values.at({kGeneral, "CommentsPosition"})),
            "44,0,1,0,0,0,0,1,2,3,4");
}

TEST(CommentText, LineEndsBetweenFieldAndModel) {
  struct Case {
    std::string stored, field, back;
  };
  // CRLF, LF and a lone CR each count as one line end, and the way back writes CRLF for all. The
  // round trip can therefore change a text: "a\nb" comes back as "a\r\nb".
  const Case cases[] = {
      {"a\r\nb", "a\nb", "a\r\nb"},
      {"a\nb", "a\nb", "a\r\nb"},
      {"a\rb\r\n\r\n", "a\nb\n\n", "a\r\nb\r\n\r\n"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CommentForField(c.stored), c.field) << c.stored;
    EXPECT_EQ(CommentForModel(c.field), c.back) << c.stored;
  }
}

}  // namespace
