#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "imagery/band_reader.h"
#include "imagery/piece_source.h"

class GDALDataset;

// A raster file, or any description GDAL opens as a raster (VRT, MBTiles, GeoPackage, WMTS,
// a TMS description), with georeferencing in any coordinate system. Its overviews are its
// levels; pieces are read through one GDAL handle per reading thread.
class CRasterFile : public CPieceSource {
 public:
  // Null with a one-line reason when the source cannot be read or has no georeferencing.
  static std::unique_ptr<CRasterFile> Open(const std::string& path, std::string& reason);
  ~CRasterFile() override;

  SPieceResult ReadPiece(const SPieceKey& key, const std::atomic<bool>& cancelled) override;
  int ReadersWanted() const override { return 2; }
  BandLayout Layout() const { return bandReader.Layout(); }

 private:
  CRasterFile() = default;
  bool Describe(GDALDataset& dataset, std::string& reason);
  // Reads the last block of every level, where a file cut short shows first.
  bool Probe(std::string& reason);
  GDALDataset* Borrow();
  void GiveBack(GDALDataset* dataset);

  std::string path;
  CBandReader bandReader;
  std::mutex handlesMutex;
  std::vector<GDALDataset*> idle;
  std::vector<std::unique_ptr<GDALDataset, void (*)(GDALDataset*)>> handles;
};
