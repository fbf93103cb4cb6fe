#include "view/comments_dlg.h"

#include <algorithm>

#include "app/settings_catalogue.h"
#include "app/settings_key.h"
#include "model/control_characters.h"
#include "model/course.h"
#include "platform/desktop_shell.h"

namespace {

// Stores a comment only when it reads differently: a comment loaded with other line ends than
// the field gives back is left as it is. What the user typed or pasted is stored without control
// characters; a name or comment that came so from a file stays while it is not edited.
template <typename Owner>
bool StoreComment(Owner& owner, const std::string& field) {
  if (CommentForField(owner.comment) == CommentForField(field)) return false;
  return owner.SetComment(CommentForModel(WithoutControlCharacters(field)));
}

template <typename Owner>
bool StoreName(Owner& owner, const std::string& field) {
  if (owner.name == field) return false;
  return owner.SetName(WithoutControlCharacters(field));
}

}  // namespace

CCommentsDlg::CCommentsDlg(CCommentsDlg*& slot, CCommentsWindow& window, CDesktopShell& shell,
                           CSettingsBackend& settings)
    : ownerSlot(&slot), window(window), shell(shell), settings(settings) {
  slot = this;
}

CCommentsDlg::~CCommentsDlg() {
  if (ownerSlot && *ownerSlot == this) *ownerSlot = nullptr;
}

void CCommentsDlg::OnInitDialog() {
  placement.Restore(ApplicationSettingsKey(settings), &window, settings::kCommentsPosition);
}

void CCommentsDlg::SetCourse(CCourse* newCourse) {
  course = newCourse;
  window.SetControlText(CourseNameField, course ? course->name : std::string());
  window.SetControlText(CourseCommentField,
                        course ? CommentForField(course->comment) : std::string());
  window.SetControlText(HoleNumberLabel, "");
  window.SetControlText(HoleNameField, "");
  window.SetControlText(HoleCommentField, "");
  hole = nullptr;
}

void CCommentsDlg::SetHole(int index) {
  if (!course) return;
  hole = course->GetHole(index);
  // An index past either end shows the hole the course gives for it, under that hole's number.
  const int shown = std::clamp(index, 0, std::max(0, course->GetHoleCount() - 1));
  window.SetControlText(HoleNumberLabel, hole ? std::to_string(shown + 1) : std::string());
  window.SetControlText(HoleNameField, hole ? hole->name : std::string());
  window.SetControlText(HoleCommentField, hole ? CommentForField(hole->comment) : std::string());
}

void CCommentsDlg::OnKillFocus(CommentsControl control) {
  bool changed = false;
  switch (control) {
    case CourseNameField:
      changed = course && StoreName(*course, window.GetControlText(control));
      break;
    case CourseCommentField:
      changed = course && StoreComment(*course, window.GetControlText(control));
      break;
    case HoleNameField:
      changed = hole && StoreName(*hole, window.GetControlText(control));
      break;
    case HoleCommentField:
      changed = hole && StoreComment(*hole, window.GetControlText(control));
      break;
    default:
      break;
  }
  if (changed && stored) stored();
}

void CCommentsDlg::OnLink(CommentsControl control, LinkMouse mouse, const std::string& link) {
  if (control != CourseCommentField && control != HoleCommentField) return;
  if (mouse != LinkMouse::LeftButtonUp || link.empty()) return;
  // What the desktop cannot open, it reports itself.
  shell.OpenLink(link);
}

void CCommentsDlg::OnClose() {
  OnKillFocus(window.FocusedControl());
  window.DestroyWindow();
}

void CCommentsDlg::OnDestroy() {
  placement.Save(ApplicationSettingsKey(settings));
}

std::string CommentForField(const std::string& stored) {
  std::string text;
  text.reserve(stored.size());
  for (std::size_t i = 0; i < stored.size(); ++i) {
    if (stored[i] == '\r') {
      text += '\n';
      if (i + 1 < stored.size() && stored[i + 1] == '\n') ++i;
    } else {
      text += stored[i];
    }
  }
  return text;
}

std::string CommentForModel(const std::string& field) {
  const std::string lines = CommentForField(field);
  std::string text;
  text.reserve(lines.size());
  for (const char c : lines) {
    if (c == '\n') text += '\r';
    text += c;
  }
  return text;
}
