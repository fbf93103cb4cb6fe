#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/command_target.h"

class CClipboard;
class CHole;
class CMarkerEditHost;
class CMarkerSelection;
class CPointerTools;

// Copy and paste of markers through the clipboard, as one hole record in the editor's marker
// format, so that markers go from hole to hole and between two running editors. Copying keeps
// the shape of what was selected: the selected part of a line stays a line.
class CMarkerClipboard : public CCommandTarget {
 public:
  CMarkerClipboard(CMarkerEditHost& host, CMarkerSelection& selection, const CPointerTools& tools,
                   CClipboard& clipboard)
      : host(host), selection(selection), tools(tools), clipboard(clipboard) {}

  // The selected markers of the hole as the hole that goes to the clipboard.
  static std::unique_ptr<CHole> CopyOfSelection(const CHole& hole,
                                                const CMarkerSelection& selection);

  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, SCommandState& state) override;
  std::vector<int> CommandIds() const override;

 private:
  void Copy();
  void Paste();
  void PasteHeight();
  // The hole on the clipboard; nothing when the format is not offered or the record is bad.
  std::optional<std::unique_ptr<CHole>> ReadClipboard() const;

  CMarkerEditHost& host;
  CMarkerSelection& selection;
  const CPointerTools& tools;
  CClipboard& clipboard;
};
