#pragma once

#include <string>

class CMarker;

// The read-outs of the main window that the views keep up to date: the information bar's lines
// and the status bar's lines about the course view. Every call does nothing once its bar is
// gone.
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
  // How to use the tool in use, while the pointer is over the course view; empty gives the
  // status bar back to its idle text.
  virtual void ShowToolHint(const std::string& text) = 0;
  // How many markers are selected and of which types; empty while none is.
  virtual void ShowSelectionSummary(const std::string& text) = 0;
};
