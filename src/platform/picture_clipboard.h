#pragma once

class CCourse;
class CZoomState;
struct SDisplayPreferences;
struct SPictureOptions;

// Pictures on the system clipboard, for pasting what the course view shows into other programs.
class CPictureClipboard {
 public:
  virtual ~CPictureClipboard() = default;

  // Puts the picture of the current hole, or of every hole, as the course view draws it in its
  // window's size with the zoom, looks and picture options given, on the clipboard: a vector
  // drawing for the programs that take one and the same drawing in pixels for every other.
  virtual void CopyViewPicture(CCourse& course, bool wholeCourse, const CZoomState& zoom,
                               const SDisplayPreferences& preferences,
                               const SPictureOptions& options) = 0;
};
