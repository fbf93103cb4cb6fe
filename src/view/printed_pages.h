#pragma once

#include <vector>

#include "platform/draw_surface.h"
#include "platform/page_output.h"
#include "view/draw_layout.h"

class CCourse;

// What Print puts on paper: the current hole, or the whole course in whole-course mode. Nothing
// for a course without holes.
std::vector<SPrintedPage> PrintPages(const CCourse& course, bool wholeCourse);
// The hole book: the whole course with its name and comment first, then every hole in order.
std::vector<SPrintedPage> HoleBookPages(const CCourse& course);

// Draws the picture of a page fitted into the layout's client rectangle, by the drawing of the
// course view: the hole with its reference, target and scale bars, or the course with its hole
// numbers. The current hole of the course stays as it is.
void DrawPagePicture(CDrawSurface& surface, CCourse& course, const SPrintedPage& page,
                     const SDrawLayout& layout, const SDisplayPreferences& preferences);
