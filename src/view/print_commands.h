#pragma once

#include <vector>

#include "app/command_target.h"

class CFileDialogs;
class CHolmarkDoc;
class CMessageBox;
class CPageOutput;

// Print, Print Preview and the PDF hole book: the current hole (the whole course in
// whole-course mode) on paper, or every hole in a book.
class CPrintCommands : public CCommandTarget {
 public:
  static constexpr const char* kBookFilter = "PDF files (*.pdf)|*.pdf||";
  static constexpr const char* kBookFailed = "Failed to write the hole book";

  CPrintCommands(CHolmarkDoc& document, CPageOutput& output, CFileDialogs& dialogs,
                 CMessageBox& messages);

  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, SCommandState& state) override;
  std::vector<int> CommandIds() const override;

 private:
  void ExportHoleBook();

  CHolmarkDoc& document;
  CPageOutput& output;
  CFileDialogs& dialogs;
  CMessageBox& messages;
};
