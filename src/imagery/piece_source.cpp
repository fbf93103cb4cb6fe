/*
 * Turns an image that has no pixels, or only zero ones, into the Empty outcome, so a blank piece
 * carries no pixel data.
 */
#include "imagery/piece_source.h"

#include <algorithm>

SPieceResult SPieceResult::Of(SArgbImage image) {
  const bool anything =
      std::any_of(image.pixels.begin(), image.pixels.end(), [](std::uint32_t p) { return p != 0; });
  if (!anything) return Nothing();
  return {PieceOutcome::Read, std::move(image), {}};
}
