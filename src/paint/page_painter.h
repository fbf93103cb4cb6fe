#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "platform/page_output.h"
#include "view/draw_layout.h"

class CCourse;
class QPagedPaintDevice;

// Pages drawn at this many pixels per inch: a line of the drawing is a sixth of a millimetre.
inline constexpr int kPageDrawingDpi = 150;

// Draws the pages on a printer or a PDF writer, one after the other: each with its title, the
// hole's yardages and the comment at the top, the picture fitted below, and the page number at
// the foot. False when the device cannot be drawn on.
bool PaintPages(QPagedPaintDevice& device, CCourse& course, const std::vector<SPrintedPage>& pages,
                const SDisplayPreferences& preferences);

// The pages as a PDF document on A4 paper, drawn as vectors; empty when it failed.
QByteArray PagesToPdf(CCourse& course, const std::vector<SPrintedPage>& pages,
                      const SDisplayPreferences& preferences, const QString& documentTitle);
