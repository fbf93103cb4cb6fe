/*
 * Carries out the marker commands and reports when each is enabled or checked. OnCommand routes an
 * id either to the pointer tools or to a method that edits the current hole or the course. An edit
 * collects its undo action, clears the selection if it worked on selected markers, and hands the
 * action to the host through CommitEdit. OnUpdateCommand reads the same tool, selection and model
 * state without changing it.
 */
#include "view/marker_commands.h"

#include <array>
#include <memory>
#include <vector>

#include "app/command_table.h"
#include "history/undo_group.h"
#include "model/course.h"
#include "view/hole_frame.h"
#include "view/marker_edit_host.h"
#include "view/marker_selection.h"
#include "view/pointer_tools.h"

namespace {

struct STypeCommand {
  int id;
  MarkerType type;
};

// TypeOfCommand and CommandIds both read this table, so a type added here is dispatched and listed
// without further changes. The reference is left out on purpose: TypeOfCommand then gives None for
// it, and OnCommand reaches its own case instead of ChooseType, which could retype the selection.
constexpr std::array<STypeCommand, 9> kTypeCommands = {{
    {ID_MARKER_TARGET, MarkerType::Tgt},
    {ID_MARKER_FAIRWAY, MarkerType::Fway},
    {ID_MARKER_TREE, MarkerType::Tree},
    {ID_MARKER_WATER, MarkerType::Wat},
    {ID_MARKER_SAND, MarkerType::Sand},
    {ID_MARKER_OOB, MarkerType::OOB},
    {ID_MARKER_GREEN, MarkerType::Grn},
    {ID_MARKER_TEE, MarkerType::Tee},
    {ID_MARKER_OTHER, MarkerType::Othr},
}};

}  // namespace

MarkerType CMarkerCommands::TypeOfCommand(int id) {
  for (const STypeCommand& c : kTypeCommands) {
    if (c.id == id) return c.type;
  }
  return MarkerType::None;
}

MarkerType CMarkerCommands::PlacedTypeOfCommand(int id) {
  return id == ID_MARKER_REFERENCE ? MarkerType::Ref : TypeOfCommand(id);
}

bool CMarkerCommands::OnCommand(int id) {
  if (const MarkerType type = TypeOfCommand(id); type != MarkerType::None) {
    ChooseType(type);
    return true;
  }
  switch (id) {
    case ID_MARKER_REFERENCE:
      // Never a retype: a hole has one reference, which the tool places or moves.
      tools.Choose(ViewTool::PlaceTool);
      tools.Placing().Choose(MarkerType::Ref);
      return true;
    case ID_DELETE:
      Delete();
      return true;
    case ID_LINK:
      // With the place tool, the command switches linking for markers yet to be placed and leaves
      // the selection alone. With any other tool it links the markers already selected.
      if (tools.Tool() == ViewTool::PlaceTool) {
        tools.Placing().ToggleLinking();
      } else {
        LinkPairs(true);
      }
      return true;
    case ID_UNLINK:
      LinkPairs(false);
      return true;
    case ID_FLOOD:
      Flood(true);
      return true;
    case ID_UNFLOOD:
      Flood(false);
      return true;
    case ID_OFFSET_REMOVE_COURSE:
      RemoveCourseOffsets();
      return true;
    case ID_OFFSET_REMOVE_HOLE:
      RemoveHoleOffsets();
      return true;
    case ID_OFFSET_REMOVE_ALL_HOLES:
      RemoveAllHoleOffsets();
      return true;
    default:
      return false;
  }
}

bool CMarkerCommands::OnUpdateCommand(int id, SCommandState& state) {
  // True whenever a single hole is shown, which does not prove that there is a current hole. The
  // editing methods therefore test CurrentHole for null themselves.
  const bool hole = !host.IsWholeCourse();
  const std::size_t count = selection.Count();
  if (const MarkerType type = TypeOfCommand(id); type != MarkerType::None) {
    state.enabled = hole;
    state.checked = tools.Tool() == ViewTool::PlaceTool && tools.Placing().PlaceType() == type;
    return true;
  }
  switch (id) {
    case ID_MARKER_REFERENCE:
      state.enabled = hole;
      state.checked =
          tools.Tool() == ViewTool::PlaceTool && tools.Placing().PlaceType() == MarkerType::Ref;
      return true;
    case ID_DELETE:
      state.enabled = hole && count >= 1;
      return true;
    case ID_LINK:
      if (tools.Tool() == ViewTool::PlaceTool) {
        // As a placing switch the command needs neither a selection nor a single-hole view, so the
        // check on hole applies only to the other branch.
        state.enabled = true;
        state.checked = tools.Placing().LinksNewMarkers();
      } else {
        state.enabled = hole && count >= 2;
      }
      return true;
    case ID_UNLINK:
      state.enabled = hole && count >= 2;
      return true;
    case ID_FLOOD:
      state.enabled = hole && SingleSelectedSetIs(DisplayMode::Joined);
      return true;
    case ID_UNFLOOD:
      state.enabled = hole && SingleSelectedSetIs(DisplayMode::FloodFilled);
      return true;
    case ID_OFFSET_REMOVE_COURSE:
      state.enabled = course.GetOffset().HasOffset();
      return true;
    case ID_OFFSET_REMOVE_HOLE: {
      const CHole* current = host.CurrentHole();
      state.enabled = current && current->GetOffset().HasOffset();
      return true;
    }
    case ID_OFFSET_REMOVE_ALL_HOLES:
      // Enabled as soon as the course has a hole, whether or not one has offsets;
      // RemoveAllHoleOffsets sorts that out when it runs.
      state.enabled = course.GetHoleCount() > 0;
      return true;
    default:
      return false;
  }
}

bool CMarkerCommands::SingleSelectedSetIs(DisplayMode mode) const {
  const CHole* hole = host.CurrentHole();
  // The count is tested first because front() needs a non-empty list.
  if (!hole || selection.Count() != 1) return false;
  const CMarkerSet* set = hole->FindSetOf(selection.Ids().front());
  if (!set || set->displayMode != mode) return false;
  // Only a line of three markers or more makes an area.
  return mode != DisplayMode::Joined || set->GetCount() > 2;
}

void CMarkerCommands::Delete() {
  CHole* hole = host.CurrentHole();
  if (!hole) return;
  if (!hole->HasReference()) {
    // A hole's markers can be taken out only once it has its reference.
    host.ShowStatusMessage(kNoReferenceYet);
    return;
  }
  std::unique_ptr<CUndoAction> action;
  // The ids are needed here, so the selection is cleared only afterwards. If nothing could be
  // removed, the selection stays and no edit is committed.
  if (!hole->RemoveMarkers(selection.Ids(), &action)) return;
  selection.Clear();
  host.CommitEdit(std::move(action));
}

void CMarkerCommands::ChooseType(MarkerType type) {
  // Choosing a type to place needs no hole, so this comes before the hole is looked up. Retyping
  // happens only with the select tool and at least one selected marker.
  if (tools.Tool() != ViewTool::SelectTool || selection.Empty()) {
    tools.Choose(ViewTool::PlaceTool);
    tools.Placing().Choose(type);
    return;
  }
  CHole* hole = host.CurrentHole();
  if (!hole) return;
  std::unique_ptr<CUndoAction> action;
  if (!hole->ChangeMarkerType(selection.Ids(), type, &action)) return;
  // The select tool stays; the read-out goes with the selection.
  selection.Clear();
  host.CommitEdit(std::move(action));
}

void CMarkerCommands::LinkPairs(bool link) {
  CHole* hole = host.CurrentHole();
  if (!hole) return;
  auto group = std::make_unique<CUndoGroup>();
  const std::vector<std::int32_t>& ids = selection.Ids();
  // Selected ids 4, 7 and 9 give the pairs 4-7 and 7-9, so the order of the selection decides what
  // is joined. Starting at 1 makes an empty or single selection yield no pair. A pair that fails
  // is skipped and the remaining ones are still tried.
  for (std::size_t i = 1; i < ids.size(); ++i) {
    std::unique_ptr<CUndoAction> action;
    const bool done = link ? hole->LinkMarkers(ids[i - 1], ids[i], &action)
                           : hole->UnlinkMarkers(ids[i - 1], ids[i], &action);
    if (done) group->Add(std::move(action));
  }
  // A group that linked nothing leaves no step behind; the selection goes all the same.
  selection.Clear();
  // The selection has gone even if no pair changed, so the repaint is requested in every case.
  host.CommitEdit(std::move(group), EditRepaint::Always);
}

void CMarkerCommands::Flood(bool flood) {
  CHole* hole = host.CurrentHole();
  if (!hole || selection.Count() != 1) return;
  const std::int32_t id = selection.Ids().front();
  std::unique_ptr<CUndoAction> action;
  const bool done = flood ? hole->Flood(id, &action) : hole->Unflood(id, &action);
  // Also when the set could not be changed: the selection goes and the tool is Select.
  selection.Clear();
  // On failure CommitEdit receives a null action and serves only to repaint without the old
  // selection.
  host.CommitEdit(done ? std::move(action) : nullptr, EditRepaint::Always);
  tools.SetTool(ViewTool::SelectTool);
}

void CMarkerCommands::RemoveCourseOffsets() {
  // Repeats the condition that enables the command, so running it without an offset commits
  // nothing.
  if (!course.GetOffset().HasOffset()) return;
  std::unique_ptr<CUndoAction> action;
  course.RemoveCourseOffsetHistory(&action);
  host.CommitEdit(std::move(action));
}

void CMarkerCommands::RemoveHoleOffsets() {
  CHole* hole = host.CurrentHole();
  if (!hole || !hole->GetOffset().HasOffset()) return;
  std::unique_ptr<CUndoAction> action;
  hole->RemoveHoleOffsetHistory(&action);
  host.CommitEdit(std::move(action));
}

void CMarkerCommands::RemoveAllHoleOffsets() {
  auto group = std::make_unique<CUndoGroup>();
  // Holes without offsets add nothing to the group. If 3 of 18 holes have offsets, the group gets
  // 3 actions and is committed once, so one undo restores all three.
  for (const auto& hole : course.holes) {
    if (!hole->GetOffset().HasOffset()) continue;
    std::unique_ptr<CUndoAction> action;
    hole->RemoveHoleOffsetHistory(&action);
    group->Add(std::move(action));
  }
  host.CommitEdit(std::move(group));
}

// Lists the ids that OnCommand and OnUpdateCommand answer with true: nine from the table and nine
// from the switches. A new case in those switches needs its id added here too.
std::vector<int> CMarkerCommands::CommandIds() const {
  std::vector<int> ids;
  for (const STypeCommand& c : kTypeCommands) ids.push_back(c.id);
  ids.insert(ids.end(),
             {ID_MARKER_REFERENCE, ID_DELETE, ID_LINK, ID_UNLINK, ID_FLOOD, ID_UNFLOOD,
              ID_OFFSET_REMOVE_COURSE, ID_OFFSET_REMOVE_HOLE, ID_OFFSET_REMOVE_ALL_HOLES});
  return ids;
}
