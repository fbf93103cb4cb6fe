#pragma once

#include <cstdint>

// What changed, as the document tells every one of its views.
enum class UpdateHint : std::int32_t {
  // Only the look changed: units, markers shown, height lines.
  Preferences = 0,
  // The current hole, or the content of one hole, changed.
  Hole = 1,
  // The course as a whole changed.
  Course = 2,
  // An undo or a redo: anything may have changed.
  UndoRedo = 3,
  // Markers, heights or offsets edited in the hole in view (the course view's own edits,
  // imports): the zoom, the hole and the selection stay.
  ViewEdit = 4,
};

// The hint's name, for messages and test output.
constexpr const char* UpdateHintName(UpdateHint hint) {
  switch (hint) {
    case UpdateHint::Preferences:
      return "Preferences";
    case UpdateHint::Hole:
      return "Hole";
    case UpdateHint::Course:
      return "Course";
    case UpdateHint::UndoRedo:
      return "UndoRedo";
    case UpdateHint::ViewEdit:
      return "ViewEdit";
  }
  return "unknown";
}
