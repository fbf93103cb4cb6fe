/*
 * Stands in for the read-outs in tests: each Show call overwrites one public field and the Clear
 * calls empty theirs. Most texts arrive ready made, but position and marker are formatted here
 * from the markers passed in, by PositionText and MarkerReadoutText.
 */
#pragma once

#include <string>

#include "model/marker.h"
#include "platform/readout_sink.h"
#include "view/marker_readout.h"
#include "view/units.h"

// Keeps the last text of every read-out, and the last position shown.
class FakeReadoutSink : public CReadoutSink {
 public:
  std::string position;
  double latitude = 0;
  double longitude = 0;
  std::string pointer;
  std::string courseOffset;
  std::string holeOffset;
  std::string marker;
  std::string ground;
  std::string toolHint;
  std::string selectionSummary;
  // These counters only go up, so a test can tell a repeated identical text from no call at all;
  // clearing does not count.
  int positionCalls = 0;
  int groundCalls = 0;
  int pointerCalls = 0;

  void ShowPosition(const CMarker& shown) override {
    position = PositionText(shown);
    latitude = shown.latitude;
    longitude = shown.longitude;
    ++positionCalls;
  }
  // Empties the text alone: latitude and longitude keep the values of the last ShowPosition.
  void ClearPosition() override { position.clear(); }
  void ShowPointerReadout(const std::string& text) override {
    pointer = text;
    ++pointerCalls;
  }
  void ShowCourseOffset(const std::string& text) override { courseOffset = text; }
  void ShowHoleOffset(const std::string& text) override { holeOffset = text; }
  void ShowMarkerReadout(const CMarker& reference, double rotation, const CMarker& shown,
                         bool imperial) override {
    marker = MarkerReadoutText(reference, rotation, shown, imperial);
  }
  void ClearMarkerReadout() override { marker.clear(); }
  void ShowGroundHeight(const std::string& text) override {
    ground = text;
    ++groundCalls;
  }
  void ShowToolHint(const std::string& text) override { toolHint = text; }
  void ShowSelectionSummary(const std::string& text) override { selectionSummary = text; }
};
