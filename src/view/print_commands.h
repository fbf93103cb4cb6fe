#pragma once

#include <optional>
#include <vector>

#include "app/command_target.h"
#include "view/units.h"

class CFileDialogs;
class CHolmarkApp;
class CHolmarkDoc;
class CMessageBox;
class CPageOutput;

// Print, Print Preview and the PDF hole book: the current hole (the whole course in
// whole-course mode) on paper, or every hole in a book; with the "Yardages on pages"
// preference, each hole page carries its yardages in the display units.
class CPrintCommands : public CCommandTarget {
 public:
  static constexpr const char* kBookFilter = "PDF files (*.pdf)|*.pdf||";
  static constexpr const char* kBookFailed = "Failed to write the hole book";

  CPrintCommands(CHolmarkDoc& document, const CHolmarkApp& app, CPageOutput& output,
                 CFileDialogs& dialogs, CMessageBox& messages);

  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, SCommandState& state) override;
  std::vector<int> CommandIds() const override;

 private:
  void ExportHoleBook();
  // The units of the yardages on the hole pages, or none when the pages leave them out.
  std::optional<CUnits> YardageUnits() const;

  CHolmarkDoc& document;
  const CHolmarkApp& app;
  CPageOutput& output;
  CFileDialogs& dialogs;
  CMessageBox& messages;
};
