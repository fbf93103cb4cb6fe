#pragma once

#include <cstdint>
#include <vector>

#include "app/command_target.h"
#include "model/marker_type.h"

class CCourse;
class CMarkerEditHost;
class CMarkerSelection;
class CPointerTools;

// The commands on the selected markers (delete, retype, link, unlink, flood, unflood), the
// nine marker types that either retype the selection or choose the place tool, Reference,
// which always chooses the place tool, and the removal of offset histories. Each edit is one
// undo step.
class CMarkerCommands : public CCommandTarget {
 public:
  CMarkerCommands(CMarkerEditHost& host, CCourse& course, CMarkerSelection& selection,
                  CPointerTools& tools)
      : host(host), course(course), selection(selection), tools(tools) {}

  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, SCommandState& state) override;
  std::vector<int> CommandIds() const override;

  // The marker type of one of the nine type commands, which place or retype; None for any other
  // command.
  static MarkerType TypeOfCommand(int id);
  // The type a command places: that of a type command, or the reference; None for any other.
  static MarkerType PlacedTypeOfCommand(int id);

 private:
  void Delete();
  void ChooseType(MarkerType type);
  // Link or unlink each consecutive pair of the selection, as one undo step.
  void LinkPairs(bool link);
  void Flood(bool flood);
  void RemoveCourseOffsets();
  void RemoveHoleOffsets();
  void RemoveAllHoleOffsets();
  // The set of the one selected marker has the mode (and, for a line, more than two markers).
  bool SingleSelectedSetIs(DisplayMode mode) const;

  CMarkerEditHost& host;
  CCourse& course;
  CMarkerSelection& selection;
  CPointerTools& tools;
};
