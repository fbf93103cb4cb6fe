#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <string>
#include <vector>

#include "app/document_commands.h"
#include "app/holmark_doc.h"
#include "fake_document_host.h"
#include "fake_file_dialogs.h"
#include "fake_message_box.h"
#include "fake_recent_file_list.h"
#include "memory_settings_backend.h"
#include "qt/qt_clipboard.h"
#include "qt/thumbnail_view.h"

// One editor's document with its hole list, as the application puts them together.
class Editor : public FakeDocumentHost {
 public:
  explicit Editor(const std::string& prefix) {
    CCourse& course = doc.GetCourse();
    for (int i = 0; i < course.GetHoleCount(); ++i) {
      course.GetHole(i)->name = prefix + std::to_string(i);
    }
    // Thumbnails 100 pixels wide, beside the scroll bar.
    view.resize(100 + view.findChild<QScrollBar*>()->sizeHint().width(), 600);
  }

  void UpdateAllViews(UpdateHint hint) override {
    FakeDocumentHost::UpdateAllViews(hint);
    view.OnUpdate(hint);
  }

  SCommandState State(CCommandTarget& target, int id) {
    SCommandState state;
    EXPECT_TRUE(target.OnUpdateCommand(id, state)) << id;
    return state;
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& hole : doc.GetCourse().holes) names.push_back(hole->name);
    return names;
  }
  // The middle of thumbnail i while the list is at its top: 100 pixels wide, 160 high.
  static QPoint Thumbnail(int i) { return {50, 15 + 175 * i + 80}; }
  // The middle of gap i, above thumbnail i.
  static QPoint Gap(int i) { return {50, 175 * i + 7}; }
  // Gives the hole list the keyboard focus. On a shared display the focus moves between the
  // windows of several programs through events that may still be on their way, so it is asked
  // for again until it stays.
  void Activate() {
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const bool focused = QTest::qWaitFor(
        [this] {
          view.activateWindow();
          view.setFocus();
          QTest::qWait(20);
          return QApplication::focusWidget() == &view;
        },
        5000);
    ASSERT_TRUE(focused);
  }

  FakeMessageBox messages;
  FakeFileDialogs dialogs;
  FakeRecentFileList recentFiles;
  MemorySettingsBackend settings;
  CHolmarkDoc doc{DocumentServices{*this, messages, dialogs, recentFiles, settings}};
  CDocumentCommands documentCommands{doc};
  CQtClipboard clipboard;
  CThumbnailView view{doc, clipboard, dialogs, settings};
};
