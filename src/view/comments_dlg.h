#pragma once

#include <functional>
#include <string>

#include "app/window_placement_setting.h"
#include "platform/comments_window.h"

class CCourse;
class CDesktopShell;
class CHole;
class CSettingsBackend;

// The rules of the modeless dialog in which the user names the course and the hole shown and
// writes their comments. Each field is stored in the model when it loses the focus; these
// edits are not undoable and tell no view. The window turns its events into these calls.
class CCommentsDlg {
 public:
  // The dialog puts itself into the owner's slot and empties it again when it is deleted.
  CCommentsDlg(CCommentsDlg*& ownerSlot, CCommentsWindow& window, CDesktopShell& shell,
               CSettingsBackend& settings);
  ~CCommentsDlg();
  CCommentsDlg(const CCommentsDlg&) = delete;
  CCommentsDlg& operator=(const CCommentsDlg&) = delete;

  // Puts the window where it was when it last closed.
  void OnInitDialog();
  // Shows the course's name and comment and empties the hole's fields; the hole is forgotten.
  void SetCourse(CCourse* course);
  // Shows the hole at the index of the course last set; nothing without a course.
  void SetHole(int index);

  // Stores the field that lost the focus; a text that changed the model is reported to the
  // handler of stored changes.
  void OnKillFocus(CommentsControl control);
  // Called after a field's text was stored as a change of the model (an unchanged text is not
  // stored); no view hears of it otherwise, so the document and autosave learn of it here.
  void SetStoredHandler(std::function<void()> handler) { stored = std::move(handler); }
  // Opens the link with the desktop's handler on the release of the left button.
  void OnLink(CommentsControl control, LinkMouse mouse, const std::string& link);
  // The Close button and Escape. A field that still has the focus is stored first, so that
  // closing never loses what was typed.
  void OnClose();
  // The window is going: its placement is remembered.
  void OnDestroy();
  // The owner goes before the window: the slot must not be touched any more.
  void ForgetOwner() { ownerSlot = nullptr; }

  CCourse* Course() const { return course; }
  CHole* Hole() const { return hole; }

 private:
  CCommentsDlg** ownerSlot;
  CCommentsWindow& window;
  CDesktopShell& shell;
  CSettingsBackend& settings;
  CWindowPlacementSetting placement;
  CCourse* course = nullptr;
  CHole* hole = nullptr;
  std::function<void()> stored;
};

// A comment as the fields show it (LF line ends), and as the model keeps it (CR LF).
std::string CommentForField(const std::string& stored);
std::string CommentForModel(const std::string& field);
