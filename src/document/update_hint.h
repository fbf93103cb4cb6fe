#pragma once

// What changed, as told to every view of the document.
enum UpdateHint : int {
  HintPreferences = 0,  // only the look changed (units, markers, height lines)
  HintHole = 1,         // the current hole or one hole's content changed
  HintCourse = 2,       // the course as a whole changed
  HintUndoRedo = 3,     // an undo or redo: anything may have changed
  HintViewEdit = 4,     // the course view edited markers, heights or offsets: zoom and hole stay
};
