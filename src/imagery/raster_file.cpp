/*
 * Opens a raster through GDAL, describes it as levels of resolution and serves each level in
 * pieces of kPieceSize pixels a side. Open calls Describe before Probe, because Probe and
 * ReadPiece work from the levels that Describe lists and from what bandReader learns there. Each
 * opened dataset is owned by handles until the object goes, while idle lists the ones nobody is
 * reading from. Borrow and GiveBack take raw pointers out of idle and put them back under
 * handlesMutex, so a read has its dataset to itself.
 */
#include "imagery/raster_file.h"

#include <cpl_vsi.h>
#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "imagery/gdal_environment.h"

namespace {

// The deleter of the owned handles: a dataset opened with GDALOpenEx is given back through
// GDALClose.
void CloseDataset(GDALDataset* dataset) {
  GDALClose(GDALDataset::ToHandle(dataset));
}

GDALDataset* OpenDataset(const std::string& path) {
  return GDALDataset::FromHandle(
      GDALOpenEx(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr, nullptr, nullptr));
}

// "/maps/a.tif" gives "a.tif"; a path without a slash is returned as it is.
std::string FileTitle(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// GDAL's messages run from the file's name to the fault; the fault is what the user needs.
std::string LastPart(const std::string& message) {
  // The last ": " counts, so "a.tif: band 1: read error" becomes "read error". A message without
  // one is kept whole.
  const auto colon = message.rfind(": ");
  return colon == std::string::npos ? message : message.substr(colon + 2);
}

}  // namespace

std::unique_ptr<CRasterFile> CRasterFile::Open(const std::string& path, std::string& reason) {
  EnsureGdal();
  CGdalErrorCapture errors;
  // The constructor is private, which std::make_unique could not reach.
  std::unique_ptr<CRasterFile> file(new CRasterFile());
  file->path = path;
  GDALDataset* dataset = OpenDataset(path);
  if (!dataset) {
    // GDAL names the path in its message; ours says what is wrong with it.
    VSIStatBufL status;
    // VSIStatL also understands GDAL's virtual paths such as /vsizip/, which a plain stat would
    // report as missing.
    const bool exists = VSIStatL(path.c_str(), &status) == 0;
    reason = exists ? "not a raster image that can be read" : "no such file";
    return nullptr;
  }
  file->handles.emplace_back(dataset, CloseDataset);
  // The first handle starts out idle, so the reads of Probe use it instead of opening the file a
  // second time.
  file->idle.push_back(dataset);
  if (!file->Describe(*dataset, reason)) return nullptr;
  // A service's blocks come over the network on demand: probing them would wait for it.
  const std::string driver = dataset->GetDriver() ? dataset->GetDriver()->GetDescription() : "";
  // The path may be a connection string and no file at all; with an error code the check answers
  // false instead of throwing.
  std::error_code ignored;
  const bool local = std::filesystem::is_regular_file(path, ignored) && driver != "WMS" &&
                     driver != "WMTS";
  if (local && !file->Probe(reason)) return nullptr;
  return file;
}

CRasterFile::~CRasterFile() = default;

bool CRasterFile::Describe(GDALDataset& dataset, std::string& reason) {
  const int count = dataset.GetRasterCount();
  if (count == 0) {
    reason = "no raster bands in it";
    return false;
  }
  double gt[6] = {0, 1, 0, 0, 0, 1};
  const OGRSpatialReference* crs = dataset.GetSpatialRef();
  if (dataset.GetGeoTransform(gt) != CE_None || !crs || crs->IsEmpty()) {
    reason = "no georeferencing: no coordinate system or no place on the ground";
    return false;
  }
  // GDAL's six numbers come in the order of the fields of SGeoTransform, so that order must not
  // change.
  const SGeoTransform transform{gt[0], gt[1], gt[2], gt[3], gt[4], gt[5]};
  if (!transform.IsInvertible()) {
    reason = "a georeferencing that puts every pixel in one place";
    return false;
  }
  // exportToWkt allocates the text, and the caller has to free it with CPLFree once it is copied.
  char* wkt = nullptr;
  crs->exportToWkt(&wkt);
  description.coordinateSystem = wkt ? wkt : "";
  CPLFree(wkt);

  bandReader.Learn(dataset);
  GDALRasterBand* first = dataset.GetRasterBand(1);
  description.name = FileTitle(path);
  description.levels.push_back({dataset.GetRasterXSize(), dataset.GetRasterYSize(), transform});
  int overviews = first->GetOverviewCount();
  // A level can only be used if every band that is read has it, so the band with the fewest
  // overviews sets the number.
  for (int b : bandReader.Bands())
    overviews = std::min(overviews, dataset.GetRasterBand(b)->GetOverviewCount());
  for (int i = 0; i < overviews; ++i) {
    GDALRasterBand* overview = first->GetOverview(i);
    const SRasterLevel& previous = description.levels.back();
    // Levels run from fine to coarse; an overview out of order is passed over.
    if (!overview || overview->GetXSize() >= previous.width) continue;
    // The factors come from the real sizes, as overview sizes are rounded: 1001 pixels over an
    // overview of 501 give 1.998, not 2, and the level still covers the same ground.
    const double fx = static_cast<double>(dataset.GetRasterXSize()) / overview->GetXSize();
    const double fy = static_cast<double>(dataset.GetRasterYSize()) / overview->GetYSize();
    description.levels.push_back(
        {overview->GetXSize(), overview->GetYSize(), transform.Coarser(fx, fy)});
  }
  return true;
}

bool CRasterFile::Probe(std::string& reason) {
  const std::atomic<bool> never{false};
  for (std::size_t level = 0; level < description.levels.size(); ++level) {
    const SRasterLevel& l = description.levels[level];
    // Piece indices start at 0: a level 1000 pixels wide has 4 columns of pieces, and the last is
    // column 3.
    const SPieceKey last{static_cast<std::int32_t>(level), PieceColumns(l) - 1, PieceRows(l) - 1};
    const SPieceResult result = ReadPiece(last, never);
    if (result.outcome == PieceOutcome::Failed) {
      reason = "damaged or cut short (" + result.reason + ")";
      return false;
    }
  }
  return true;
}

GDALDataset* CRasterFile::Borrow() {
  {
    std::lock_guard lock(handlesMutex);
    if (!idle.empty()) {
      GDALDataset* dataset = idle.back();
      idle.pop_back();
      return dataset;
    }
  }
  // The file is opened outside the lock, so that other threads can borrow and give back meanwhile.
  // The new handle is recorded in handles but not in idle, as the caller is about to use it.
  GDALDataset* dataset = OpenDataset(path);
  if (!dataset) return nullptr;
  std::lock_guard lock(handlesMutex);
  handles.emplace_back(dataset, CloseDataset);
  return dataset;
}

void CRasterFile::GiveBack(GDALDataset* dataset) {
  std::lock_guard lock(handlesMutex);
  idle.push_back(dataset);
}

SPieceResult CRasterFile::ReadPiece(const SPieceKey& key, const std::atomic<bool>& cancelled) {
  // Cancelling is looked at only here; a read that has begun runs to its end.
  if (cancelled) return {PieceOutcome::Cancelled, {}, {}};
  const SRasterLevel& level = description.levels.at(static_cast<std::size_t>(key.level));
  const int x0 = key.column * kPieceSize;
  const int y0 = key.row * kPieceSize;
  // Pieces at the right and bottom edges are cut to the level. With a width of 1000, column 3
  // starts at 768 and is 232 wide; column 4 would start at 1024, gets a negative width and yields
  // Nothing.
  const int w = std::min(kPieceSize, level.width - x0);
  const int h = std::min(kPieceSize, level.height - y0);
  if (w <= 0 || h <= 0) return SPieceResult::Nothing();

  CGdalErrorCapture errors;
  GDALDataset* dataset = Borrow();
  if (!dataset) return SPieceResult::Failure(errors.Reason("the file cannot be opened again"));
  SArgbImage image;
  const bool ok = bandReader.Read(*dataset, key.level, x0, y0, w, h, image);
  // The handle goes back before the result is looked at, so a failed read does not keep it from
  // idle.
  GiveBack(dataset);
  if (!ok)
    return SPieceResult::Failure(LastPart(errors.Reason("a part of the file cannot be read")));
  return SPieceResult::Of(std::move(image));
}
