#pragma once

#include <functional>
#include <memory>

#include "history/undo_action.h"
#include "platform/draw_surface.h"
#include "platform/pixel_geometry.h"
#include "platform/pointer_keys.h"

// How a gesture ended at the release.
struct [[nodiscard]] SGestureEnd {
  // The edit the gesture stands for, which the tools commit as one undo step and follow with a
  // fresh picture; a drag that moved nothing hands back an empty group. Absent for a gesture
  // that edits nothing, such as a rubber figure.
  std::unique_ptr<CUndoAction> edit{};
  // The zoom changed: the scroll bars follow and the picture is painted again.
  bool zoomChanged = false;
};

// One press of the left button that became a drag, from the press to the release. It draws its
// feedback inverted on the surface each event hands in, so that drawing it again erases it, and
// it ends in Finish or in Cancel, never both.
class CPointerGesture {
 public:
  virtual ~CPointerGesture() = default;

  // The pointer is at p with the keys: the feedback follows it.
  virtual void Preview(SPoint p, SPointerKeys keys, CDrawSurface& feedback) = 0;
  // The picture was painted again and took the feedback with it. False when the gesture ends
  // with its feedback (a rubber figure), and the tools then cancel it; true when it goes on and
  // draws its feedback afresh at the next Preview.
  virtual bool Repainted() = 0;
  // Released at p: hands back what the gesture did. Feedback is erased, or left to the picture
  // painted after an edit.
  virtual SGestureEnd Finish(SPoint p, SPointerKeys keys, CDrawSurface& feedback) = 0;
  // Abandoned: the feedback is erased (nothing is drawn when the surface is absent, as the picture
  // goes anyway) and the view is left as it was before the press. Nothing is committed.
  virtual void Cancel(CDrawSurface* feedback) = 0;
};

// What a press of the left button starts, as the tool decides.
struct [[nodiscard]] SPress {
  // Makes the drag of a press that waits for the pointer to pass the drag threshold.
  using DragStart = std::function<std::unique_ptr<CPointerGesture>()>;

  enum class Kind {
    // The press did all it does (a selection emptied); the release only ends it.
    Done,
    // A gesture from the press point on: a rubber figure.
    Gesture,
    // On something that can be dragged: past the drag threshold `dragStart` makes the drag; a
    // release short of it is a click.
    AwaitsDrag,
    // The press made an edit on its own (a placed marker); the tools commit it and repaint.
    Edit,
  };

  static SPress Done() { return {}; }
  static SPress Gesture(std::unique_ptr<CPointerGesture> gesture) {
    return {.kind = Kind::Gesture, .gesture = std::move(gesture)};
  }
  static SPress AwaitingDrag(DragStart start) {
    return {.kind = Kind::AwaitsDrag, .dragStart = std::move(start)};
  }
  // The action is absent when the edit changed nothing; the picture is painted again all the same.
  static SPress Edit(std::unique_ptr<CUndoAction> action) {
    return {.kind = Kind::Edit, .edit = std::move(action)};
  }

  Kind kind = Kind::Done;
  std::unique_ptr<CPointerGesture> gesture{};
  DragStart dragStart{};
  std::unique_ptr<CUndoAction> edit{};
};

// What the view does once the left button is up.
enum class AfterRelease {
  // The tool keeps the left button.
  Stay,
  // The tool has done its one job and the measure tool takes over.
  Measure,
};

// One way the left button acts on the course view. The tools holding it run each press: they
// keep the gesture it starts and the drag threshold, commit the edits and repaint; a tool only
// says what its presses start and what its clicks do.
class CPointerTool {
 public:
  virtual ~CPointerTool() = default;

  // The user chose the tool by its command, also when it had the left button already.
  virtual void Activate() {}
  // Another tool takes the left button; the gesture in progress has been dropped already.
  virtual void Deactivate() {}
  // The left button went down at p.
  virtual SPress Press(SPoint p, SPointerKeys keys, CDrawSurface& feedback) = 0;
  // A press that waited for a drag was let go within the drag threshold, at p.
  virtual void Click(SPoint, SPointerKeys, CDrawSurface&) {}
  // The left button is up, after the gesture or click it ended.
  virtual AfterRelease Released() { return AfterRelease::Stay; }
  // The pointer moved to p with no press in progress.
  virtual void Hover(SPoint, SPointerKeys, CDrawSurface&) {}
  // The pointer left the view: feedback that follows it goes.
  virtual void PointerLeft(CDrawSurface&) {}
  // The picture was painted again and took the tool's feedback with it.
  virtual void Repainted() {}
};
