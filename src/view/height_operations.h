#pragma once

#include <memory>
#include <vector>

#include "app/command_target.h"

class CCourse;
class CSetHeightWindow;
class CHole;
class CHolmarkApp;
class CMarkerEditHost;
class CMarkerSelection;
class CPointerTools;
class CUndoGroup;

// Flatten course, Flatten hole and "Set height ...": marker altitudes set through
// "move marker" actions, each command one undo step.
class CHeightOperations : public CCommandTarget {
 public:
  CHeightOperations(CMarkerEditHost& host, CCourse& course, CMarkerSelection& selection,
                    const CPointerTools& tools, const CHolmarkApp& preferences,
                    CSetHeightWindow& dialog)
      : host(host),
        course(course),
        selection(selection),
        tools(tools),
        preferences(preferences),
        dialog(dialog) {}

  // Every marker of the hole but its reference to the reference's altitude.
  static void FlattenInto(CHole& hole, CUndoGroup& group);

  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, SCommandState& state) override;
  std::vector<int> CommandIds() const override;

 private:
  void FlattenCourse();
  void FlattenHole();
  void SetHeight();
  void Finish(std::unique_ptr<CUndoGroup> group);

  CMarkerEditHost& host;
  CCourse& course;
  CMarkerSelection& selection;
  const CPointerTools& tools;
  const CHolmarkApp& preferences;
  CSetHeightWindow& dialog;
};
