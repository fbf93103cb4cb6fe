#pragma once

#include <optional>

// Which markers take their heights from an elevation model.
enum class HeightScope { SelectedMarkers, CurrentHole, WholeCourse };

// The window of the small modal dialog that asks which markers: the selection (offered only when
// there is one), the current hole or the whole course, with OK and Cancel.
class CHeightScopeWindow {
 public:
  virtual ~CHeightScopeWindow() = default;

  // The choice, starting from `initial`; nothing when the user cancelled.
  virtual std::optional<HeightScope> Show(bool selectionOffered, HeightScope initial) = 0;
};
