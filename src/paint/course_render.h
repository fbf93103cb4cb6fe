#pragma once

#include <QByteArray>
#include <QImage>

#include "platform/pixel_geometry.h"
#include "view/course_picture.h"
#include "view/draw_layout.h"

class CCourse;
class CZoomState;

// One picture of what the course view shows.
struct SPictureRequest {
  CCourse* course = nullptr;
  bool wholeCourse = false;
  // The window's client size; the picture has the same size.
  SRect client;
  const CZoomState* zoom = nullptr;
  SDisplayPreferences preferences;
  SPictureOptions options;
  // Pictures for the clipboard leave the background to the program they are pasted into;
  // pictures written to files carry the view's pale green.
  bool fillBackground = false;
  // The resolution the view's font is sized for, so that texts match the screen's in pixels.
  std::int32_t fontPixelsPerInch = 96;
  // The resolution of the screen the picture was seen on: the picture declares its size in
  // millimetres from it, so that it pastes at the size it had on the screen.
  double screenPixelsPerInch = 96;
};

// The picture as an SVG document, recorded from the same drawing as the screen; empty when
// there is nothing to draw.
QByteArray RenderSvg(const SPictureRequest& request);
// The same drawing painted straight into pixels, with smooth edges as the SVG document shows
// them; transparent where nothing was drawn unless the background is filled. A null image when
// there is nothing to draw.
QImage RenderImage(const SPictureRequest& request);
// That image as the bytes of a PNG file; empty when there is nothing to draw.
QByteArray RenderPng(const SPictureRequest& request);
// The same, a filled picture drawn in the given number of bands side by side, two at most,
// each deflated as soon as it is drawn. The bytes decode to the same pixels whatever the number.
QByteArray RenderPngInBands(const SPictureRequest& request, int bands);
