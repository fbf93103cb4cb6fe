#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fake_message_box.h"
#include "fake_placement_window.h"
#include "import/google_earth_dlg.h"
#include "platform/google_earth_window.h"
#include "platform/import_dialogs.h"
#include "platform/text_clipboard.h"

// The tree dialog's window: counts what its logic asked it to show, keeps the messages shown
// over it and whether it was closed.
class FakeGoogleEarthWindow : public CGoogleEarthWindow {
 public:
  int treeChanges = 0;
  int panelChanges = 0;
  bool closed = false;
  FakePlacementWindow placement;
  FakeMessageBox messages;

  void TreeChanged() override { ++treeChanges; }
  void PanelChanged() override { ++panelChanges; }
  void CloseWindow() override { closed = true; }
  CMessageBox& Messages() override { return messages; }
  bool GetWindowPlacement(WindowPlacement& p) const override {
    return placement.GetWindowPlacement(p);
  }
  void SetWindowPlacement(const WindowPlacement& p) override { placement.SetWindowPlacement(p); }
  bool IsMinimized() const override { return placement.IsMinimized(); }
  bool IsMaximized() const override { return placement.IsMaximized(); }
};

// The import dialogs: the modal one answers from a script and records what it was shown with;
// the tree dialog is built with a fake window and kept open until the test closes it.
class FakeImportDialogs : public CImportDialogs {
 public:
  struct SShown {
    bool hasReference;
    std::int32_t count;
  };
  std::vector<SShown> shown;
  std::deque<std::optional<SImportChoice>> answers;

  FakeGoogleEarthWindow window;
  std::unique_ptr<CGoogleEarthDlg> logic;
  int treeDialogsOpened = 0;

  std::optional<SImportChoice> RunImportMarkersDlg(bool hasReference, std::int32_t count) override {
    shown.push_back({hasReference, count});
    if (answers.empty()) return std::nullopt;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }

  void OpenTreeDialog(const TreeLogicMaker& makeLogic) override {
    ++treeDialogsOpened;
    window = FakeGoogleEarthWindow();
    logic = makeLogic(window);
    logic->Open();
    if (window.closed) logic.reset();
  }

  // The user closes the tree dialog.
  void CloseTreeDialog() { logic.reset(); }
};

class FakeTextClipboard : public CTextClipboard {
 public:
  std::optional<std::string> text;
  std::optional<std::string> GetText() const override { return text; }
};
