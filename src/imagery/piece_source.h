#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "imagery/argb_image.h"
#include "imagery/raster_levels.h"

enum class PieceOutcome {
  // The piece's pixels were read.
  Read,
  // The source holds nothing there (a sparse block, a tile the service does not have): drawn
  // transparent and never asked for again.
  Empty,
  // The read failed; the reason says why, and the piece may be asked for again later.
  Failed,
  // Given up because the source is closing.
  Cancelled,
};

struct SPieceResult {
  PieceOutcome outcome = PieceOutcome::Failed;
  SArgbImage image;
  std::string reason;

  static SPieceResult Of(SArgbImage image);
  static SPieceResult Nothing() { return {PieceOutcome::Empty, {}, {}}; }
  static SPieceResult Failure(std::string reason) {
    return {PieceOutcome::Failed, {}, std::move(reason)};
  }
};

// What a source shows: its name and credit, its coordinate system and its levels.
struct SSourceDescription {
  std::string name;
  std::string attribution;
  // The source's coordinate system as WKT or an authority code ("EPSG:3857").
  std::string coordinateSystem;
  std::vector<SRasterLevel> levels;
};

// A raster readable piece by piece: a file GDAL opens, or a tile service. Pieces are read on
// worker threads, several at a time.
class CPieceSource {
 public:
  virtual ~CPieceSource() = default;

  const SSourceDescription& Description() const { return description; }
  // Blocks until the piece is read, failed, or the flag asks to give up.
  virtual SPieceResult ReadPiece(const SPieceKey& key, const std::atomic<bool>& cancelled) = 0;
  // How many pieces are best read at once.
  virtual int ReadersWanted() const = 0;
  // The name and credit the user gave, over those the source came with.
  void Rename(std::string name) { description.name = std::move(name); }
  void Credit(std::string attribution) { description.attribution = std::move(attribution); }

 protected:
  SSourceDescription description;
};
