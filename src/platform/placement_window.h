#pragma once

#include <cstdint>

// Show states of a placement record.
enum WindowShowState : std::uint32_t {
  ShowNormal = 1,
  ShowMinimized = 2,
  ShowMaximized = 3,
};

// Where a window sits and how it is shown; all positions in pixels.
struct WindowPlacement {
  static constexpr std::uint32_t kRecordLength = 44;

  std::uint32_t length = 0;
  std::uint32_t flags = 0;
  std::uint32_t showState = 0;
  std::int32_t minimizedX = 0;
  std::int32_t minimizedY = 0;
  std::int32_t maximizedX = 0;
  std::int32_t maximizedY = 0;
  // The normal (restored) rectangle.
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  bool operator==(const WindowPlacement&) const = default;
};

// A top-level window whose placement is remembered between runs.
class CPlacementWindow {
 public:
  virtual ~CPlacementWindow() = default;

  // Fills the record (length kRecordLength); false when the window cannot tell.
  virtual bool GetWindowPlacement(WindowPlacement& placement) const = 0;
  // Moves and sizes the window to the normal rectangle and gives it the show state.
  virtual void SetWindowPlacement(const WindowPlacement& placement) = 0;
  virtual bool IsMinimized() const = 0;
  virtual bool IsMaximized() const = 0;
};
