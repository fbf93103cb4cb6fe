#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/draw_surface.h"
#include "platform/page_output.h"
#include "view/draw_layout.h"
#include "view/units.h"

class CCourse;
struct SHoleYardage;

// A hole's yardages as its page shows them: "Length 399 yd · green 380 / 399 / 415 yd" (front,
// centre, back), without the green where the line from the reference misses it.
std::string YardageLine(const SHoleYardage& yardage, const CUnits& units);

// What Print puts on paper: the current hole, or the whole course in whole-course mode. Nothing
// for a course without holes. Given units, a hole page carries the hole's yardages in them.
std::vector<SPrintedPage> PrintPages(const CCourse& course, bool wholeCourse,
                                     const std::optional<CUnits>& yardages = std::nullopt);
// The hole book: the whole course with its name and comment first, then every hole in order.
std::vector<SPrintedPage> HoleBookPages(const CCourse& course,
                                        const std::optional<CUnits>& yardages = std::nullopt);

// Draws the picture of a page fitted into the layout's client rectangle, by the drawing of the
// course view: the hole with its reference, target and scale bars, or the course with its hole
// numbers. The current hole of the course stays as it is.
void DrawPagePicture(CDrawSurface& surface, CCourse& course, const SPrintedPage& page,
                     const SDrawLayout& layout, const SDisplayPreferences& preferences);
