#pragma once

#include <vector>

#include "app/command_target.h"

class CHolmarkDoc;

// The File menu, Undo, Redo and Whole course, routed to the document.
class CDocumentCommands : public CCommandTarget {
 public:
  explicit CDocumentCommands(CHolmarkDoc& document) : document(document) {}

  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, SCommandState& state) override;
  std::vector<int> CommandIds() const override;

 private:
  CHolmarkDoc& document;
};
