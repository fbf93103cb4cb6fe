#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/command_target.h"
#include "platform/pixel_geometry.h"

class CClipboard;
class CHole;
class CHoleTransform;
class CMarkerEditHost;
class CMarkerSelection;
class CPointerTools;

// Copy and paste of markers through the clipboard, as one hole record in the editor's marker
// format, so that markers go from hole to hole and between two running editors. Copying keeps
// the shape of what was selected: the selected part of a line stays a line. Paste puts the
// markers back where they were copied; Paste here moves them, shape and heights kept, so that
// their centre lies under the pointer.
class CMarkerClipboard : public CCommandTarget {
 public:
  // The transform is that of the last paint; `pastePoint` the pixel Paste here aims at.
  CMarkerClipboard(CMarkerEditHost& host, CMarkerSelection& selection, const CPointerTools& tools,
                   CClipboard& clipboard, const CHoleTransform& transform, const SPoint& pastePoint)
      : host(host),
        selection(selection),
        tools(tools),
        clipboard(clipboard),
        transform(transform),
        pastePoint(pastePoint) {}

  // The selected markers of the hole as the hole that goes to the clipboard.
  static std::unique_ptr<CHole> CopyOfSelection(const CHole& hole,
                                                const CMarkerSelection& selection);

  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, SCommandState& state) override;
  std::vector<int> CommandIds() const override;

 private:
  void Copy();
  void Paste();
  // The pasted markers, moved under the paste point, become the selection.
  void PasteHere();
  void PasteHeight();
  // The picture shows the current hole, so that its pixels name places in it.
  bool ShowsCurrentHole() const;
  // The hole on the clipboard; nothing when the format is not offered or the record is bad.
  std::optional<std::unique_ptr<CHole>> ReadClipboard() const;

  CMarkerEditHost& host;
  CMarkerSelection& selection;
  const CPointerTools& tools;
  CClipboard& clipboard;
  const CHoleTransform& transform;
  const SPoint& pastePoint;
};
