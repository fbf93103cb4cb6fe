#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_target.h"
#include "platform/pixel_geometry.h"

class CCourse;
class CElevationModel;
class CFileDialogs;
class CHeightScopeWindow;
class CHoleTransform;
class CHolmarkApp;
class CMarkerEditHost;
class CMarkerSelection;
class CMessageBox;
class CReadoutSink;
class CSettingsBackend;
class CSummaryBox;
struct SHeightCounts;

// The windows the elevation command reaches.
struct SElevationServices {
  CFileDialogs& fileDialogs;
  CMessageBox& messages;
  CSummaryBox& summaries;
  CSettingsBackend& settings;
  CHeightScopeWindow& scopes;
};

// "Heights from elevation model...": a digital elevation model chosen in the file dialog (its
// folder remembered) gives the selected markers, the current hole or the whole course their
// ground heights as one undo step, and a summary says how many markers took a height and how
// many kept theirs. The model stays open afterwards, and the information bar shows the ground
// height under the pointer.
class CElevationHeights : public CCommandTarget {
 public:
  CElevationHeights(CMarkerEditHost& host, CCourse& course, CMarkerSelection& selection,
                    const CHolmarkApp& preferences, CReadoutSink& readouts,
                    const SElevationServices& services);
  ~CElevationHeights() override;
  CElevationHeights(const CElevationHeights&) = delete;
  CElevationHeights& operator=(const CElevationHeights&) = delete;

  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, SCommandState& state) override;
  std::vector<int> CommandIds() const override;

  // The pointer moved to p of the picture the transform fitted: the ground height there, read
  // once, while a model is open.
  void PointerMoved(const CHoleTransform& transform, SPoint p);
  // Whether a model is open.
  bool HasModel() const { return model != nullptr; }

 private:
  void SetHeights();

  CMarkerEditHost& host;
  CCourse& course;
  CMarkerSelection& selection;
  const CHolmarkApp& preferences;
  CReadoutSink& readouts;
  SElevationServices services;
  std::unique_ptr<CElevationModel> model;
};

// "Ground: 12.3m", or that the model has no height there.
std::string GroundHeightText(const std::optional<double>& metres, bool imperial);
// What the command tells the user it did: how many markers took a height from the model and
// how many kept theirs.
std::string HeightCountsText(const SHeightCounts& counts);
