#pragma once

#include <string>

class CMarker;

// The information bar of the main window: one-line read-outs that the views keep up to date.
// Every call does nothing once the bar is gone.
class CReadoutSink {
 public:
  virtual ~CReadoutSink() = default;

  virtual void ShowPosition(const CMarker& position) = 0;
  // Empties the position line, when no course position is under the pointer any more.
  virtual void ClearPosition() = 0;
  virtual void ShowPointerReadout(const std::string& text) = 0;
  virtual void ShowCourseOffset(const std::string& text) = 0;
  virtual void ShowHoleOffset(const std::string& text) = 0;
  virtual void ShowMarkerReadout(const CMarker& reference, double rotation, const CMarker& position,
                                 bool imperial) = 0;
  virtual void ClearMarkerReadout() = 0;
  // The ground height under the pointer from an open elevation model; empty hides it.
  virtual void ShowGroundHeight(const std::string& text) = 0;
};
