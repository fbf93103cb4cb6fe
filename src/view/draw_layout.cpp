/*
 * Places the two scales from the client rectangle and the font's measures.
 */
#include "view/draw_layout.h"

#include "view/hole_transform.h"

SDrawLayout MakeDrawLayout(const SRect& client, const STextMetrics& metrics) {
  SDrawLayout layout;
  layout.client = client;
  layout.charWidth = metrics.averageCharWidth;
  layout.lineHeight = metrics.height + metrics.externalLeading;
  const std::int32_t h = layout.lineHeight;
  layout.scale = {(client.left + client.right) / 2, client.bottom - 1 - h, client.right - 1,
                  client.bottom - 1};
  // An eighth of the client height, two text lines above the bottom: a client from 0 to 800 with
  // lineHeight 16 gives 668 to 768.
  layout.height = {client.right - layout.charWidth - 1,
                   client.bottom - (client.bottom - client.top) / 8 - 2 * h, client.right - 1,
                   client.bottom - 2 * h};
  return layout;
}

SFontSpec TenPointBoldFont(std::int32_t pixelsPerInchY) {
  // 10/72 of an inch, rounded to pixels: 96 per inch gives 13.83, so -13.
  return {-TruncatePixel(pixelsPerInchY * 0.1388888888888889 + 0.5), 700};
}
