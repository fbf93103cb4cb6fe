#pragma once

#include <string>

class CCourse;
class CPlanUnderlay;

// A picture of one hole or of the whole course, for a file.
struct SRenderRequest {
  std::string output;
  // Counted from 1 as the user sees holes.
  int hole = 1;
  bool wholeCourse = false;
  int width = 800;
  int height = 1280;
  bool withScale = false;
  bool withReferenceAndTarget = false;
  bool withHoleNumbers = false;
  bool imperial = true;
  // Every hole on a page of its own after a page of the whole course, as PDF.
  bool book = false;
  // Each hole page carries the hole's yardages under its title (PDF only).
  bool yardages = false;
  // Drawn under the markers (imagery); nothing by default.
  const CPlanUnderlay* underlay = nullptr;
};

enum class RenderResult {
  Written,
  NoHoles,
  NoSuchHole,
  UnknownPictureType,
  BookNeedsPdf,
  YardagesNeedPdf,
  WriteFailed
};

// Draws the picture as the course view would at that size, unzoomed, and writes it as PNG or
// SVG by the extension of the output ("png", "svg"). A "pdf" output holds the printed page of
// the hole or the course, or the whole hole book. Needs a QGuiApplication for its fonts.
// When writing fails, `reason` says why.
RenderResult RenderCourse(CCourse& course, const SRenderRequest& request,
                          std::string* reason = nullptr);
