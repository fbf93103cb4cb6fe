/*
 * Wires a document and the import commands to fakes for message boxes, file dialogs, settings,
 * clipboard and import dialogs, so that a test can run a command and then look at the course, the
 * undo text or a fake. The fixture itself is the document's host, passed as *this. Members are
 * built in declaration order, so the fakes must stay above doc, and doc, clipboard and dialogs
 * above commands.
 */
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "document/holmark_doc.h"
#include "fake_document_host.h"
#include "fake_file_dialogs.h"
#include "fake_import_windows.h"
#include "fake_message_box.h"
#include "fake_recent_file_list.h"
#include "import/import_commands.h"
#include "memory_settings_backend.h"
#include "model/hole.h"
#include "model/marker_type_list.h"
#include "temp_folder.h"

// The document with the course view's import commands, which hear every update hint.
class ImportEditor : public ::testing::Test, public FakeDocumentHost {
 protected:
  static constexpr const char* kPathsKey = "SOFTWARE\\Brackenfold\\Pinvale\\Paths";
  static constexpr const char* kGeneralKey = "SOFTWARE\\Brackenfold\\Pinvale\\General";

  // The import commands hear every hint, as the course view passes them on.
  ImportEditor() { doc.AddView(commands); }

  CCourse& Course() { return doc.GetCourse(); }
  // The pointer is dereferenced unchecked, so index must name a hole the course has.
  CHole& Hole(int index) { return *Course().GetHole(index); }
  std::vector<SSetLayout> Layout(int hole, MarkerType type) {
    return Hole(hole).GetTypeList(type)->GetLayout();
  }
  std::string UndoText() { return doc.GetUndoHistory().GetUndoMenuItem().text; }

  std::string WriteFile(const std::string& name, const std::string& content) {
    const auto path = (folder.path / name).string();
    // The temporary stream closes at the end of this statement, so the content is on its way to
    // disk before the path is returned; binary mode keeps line endings as given.
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  FakeMessageBox messages;
  FakeFileDialogs fileDialogs;
  FakeRecentFileList recentFiles;
  MemorySettingsBackend settings;
  CHolmarkDoc doc{DocumentServices{*this, messages, fileDialogs, recentFiles, settings}};
  FakeTextClipboard clipboard;
  FakeImportDialogs dialogs;
  CImportCommands commands{
      SImportServices{doc, clipboard, messages, fileDialogs, settings, dialogs}};
  TempFolder folder;
};
