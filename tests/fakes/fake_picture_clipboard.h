/*
 * Appends one entry to a public list for each picture copied, without drawing anything.
 */
#pragma once

#include <vector>

#include "platform/picture_clipboard.h"
#include "view/course_picture.h"
#include "view/draw_layout.h"

// Records the pictures the view puts on the clipboard.
class FakePictureClipboard : public CPictureClipboard {
 public:
  struct Copied {
    // Course and zoom are held by address, for identity checks; they must outlive any read through
    // them. Preferences and options are copies.
    const CCourse* course;
    bool wholeCourse;
    const CZoomState* zoom;
    SDisplayPreferences preferences;
    SPictureOptions options;
  };
  std::vector<Copied> copies;

  void CopyViewPicture(CCourse& course, bool wholeCourse, const CZoomState& zoom,
                       const SDisplayPreferences& preferences,
                       const SPictureOptions& options) override {
    copies.push_back({&course, wholeCourse, &zoom, preferences, options});
  }
};
