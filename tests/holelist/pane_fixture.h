#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/holmark_doc.h"
#include "fake_document_host.h"
#include "fake_file_dialogs.h"
#include "fake_hole_list_window.h"
#include "fake_message_box.h"
#include "fake_recent_file_list.h"
#include "hole_builder.h"
#include "holelist/thumbnail_pane.h"
#include "memory_clipboard.h"
#include "memory_settings_backend.h"

// A document of 18 holes named "H0" to "H17", each with a comment and an offset, shown in a
// hole list 100 pixels wide and 500 high: thumbnails 160 high, thumbnail i from y = 15 + 175 i.
class PaneTest : public ::testing::Test {
 protected:
  PaneTest() {
    CCourse& course = doc.GetCourse();
    for (int i = 0; i < course.GetHoleCount(); ++i) {
      CHole& hole = *course.GetHole(i);
      hole.name = "H" + std::to_string(i);
      hole.comment = "comment " + std::to_string(i);
      hole.offset.SetOffsetValues(1e-6, 2e-6, 3);
    }
    course.ClearModified();
    pane.OnSize(100, 500);
    pane.OnInitialUpdate();
    doc.AddView(pane);
  }

  CCourse& Course() { return doc.GetCourse(); }
  CUndoHistory& History() { return doc.GetUndoHistory(); }
  CThumbnailList& List() { return pane.List(); }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& hole : Course().holes) names.push_back(hole->name);
    return names;
  }
  // The names "H<first>" up to and without "H<last>".
  static std::vector<std::string> Range(int first, int last) {
    std::vector<std::string> names;
    for (int i = first; i < last; ++i) names.push_back("H" + std::to_string(i));
    return names;
  }
  void Select(std::initializer_list<int> indices) {
    for (const int i : indices) List().thumbnails[static_cast<std::size_t>(i)]->selected = true;
  }
  std::vector<int> SelectedThumbnails() {
    std::vector<int> selected;
    for (const auto& t : List().thumbnails) {
      if (t->selected) selected.push_back(t->index);
    }
    return selected;
  }
  // Thumbnail i shows whole, with the gaps above and below it.
  bool InView(int i) {
    const SRect& r = List().thumbnails[static_cast<std::size_t>(i)]->rectangle;
    return r.top >= CThumbnailList::kGapHeight &&
           r.bottom <= List().client.Height() - CThumbnailList::kGapHeight;
  }
  // Points inside thumbnail i and gap i of the current layout.
  SPoint InThumbnail(int i) {
    return {50, List().thumbnails[static_cast<std::size_t>(i)]->rectangle.top + 20};
  }
  SPoint InGap(int i) { return {50, List().gaps[static_cast<std::size_t>(i)]->rectangle.top + 7}; }
  std::string UndoText() { return History().GetUndoMenuItem().text; }

  FakeDocumentHost host;
  FakeMessageBox messages;
  FakeFileDialogs dialogs;
  FakeRecentFileList recentFiles;
  MemorySettingsBackend settings;
  CHolmarkDoc doc{DocumentServices{host, messages, dialogs, recentFiles, settings}};
  MemoryClipboard clipboard;
  ScriptedDragSource drag;
  FakeHoleListWindow window;
  CThumbnailPane pane{SHoleListServices{doc, clipboard, drag, dialogs, settings}, window};
};
