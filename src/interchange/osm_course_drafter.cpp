/*
 * Turns the tagged objects of an extract into the holes of a course. Draft() resets its outputs,
 * then has CDraft sort the objects into hole lines, boundaries and other features, order the
 * holes, and assign feature rings to their nearest holes. MakeHole() builds a course hole from
 * each ordered hole line and the placements at the same index. Sort() must run before Place(),
 * because the placements follow the final hole order. SHoleWay and SPlacement point into the
 * extract, which must therefore stay unchanged until drafting ends.
 */
#include "interchange/osm_course_drafter.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <tuple>

#include "interchange/hole_locator.h"
#include "interchange/osm_feature_class.h"
#include "model/control_characters.h"
#include "model/course.h"

namespace {

// Without a course boundary, open water this close to a hole line is part of the course.
constexpr double kWaterReachMetres = 100;

// A usable hole line with its sort keys. Take() admits only lines whose first ring has at least
// two points; Sort() fills in courseIndex.
struct SHoleWay {
  const SOsmObject* object = nullptr;
  // Boundaries in name order; holes outside every boundary come after all of them.
  std::size_t courseIndex = 0;
  bool hasRef = false;
  bool numericRef = false;
  long long refNumber = 0;
  std::string ref;
  std::string name;
};

// One ring of a feature, so an object with several outer rings yields several placements, possibly
// under different holes.
struct SPlacement {
  MarkerType markerType = MarkerType::None;
  OsmFeatureRole role = OsmFeatureRole::Area;
  const std::vector<SOsmPoint>* ring = nullptr;
  bool closed = false;
};

// A missing tag and an empty one look the same to callers, so an empty ref counts as no ref.
std::string TagOr(const SOsmObject& object, const char* key) {
  const char* value = object.Tag(key);
  return value ? value : "";
}

// Gives, for example, "way 40 (golf=hole): a hole line needs two nodes".
std::string Described(const SOsmObject& object, const std::string& kind, const std::string& why) {
  return object.Label() + " (" + kind + "): " + why;
}

SHoleWay MakeHoleWay(const SOsmObject& object) {
  SHoleWay hole;
  hole.object = &object;
  hole.ref = TagOr(object, "ref");
  hole.name = TagOr(object, "name");
  hole.hasRef = !hole.ref.empty();
  const char* first = hole.ref.data();
  const char* last = first + hole.ref.size();
  const auto result = std::from_chars(first, last, hole.refNumber);
  // The whole text must be a number: "12" is numeric, "9a" stops at the letter, and a value too
  // large for long long reports an error.
  hole.numericRef = hole.hasRef && result.ec == std::errc() && result.ptr == last;
  // "9a" has left 9 behind. Zero gives all non-numeric refs the same key, so HoleOrder goes on to
  // compare their text.
  if (!hole.numericRef) hole.refNumber = 0;
  return hole;
}

// Refs in their number order ("2" before "10"), refs that are no number after them, holes
// without a ref last; then by name, then as they came in the extract.
bool HoleOrder(const SHoleWay& a, const SHoleWay& b) {
  const auto key = [](const SHoleWay& h) {
    // False sorts before true, hence the negated flags. With courseIndex first, holes 1 and 2 of
    // one boundary come before hole 1 of the next.
    return std::make_tuple(h.courseIndex, !h.hasRef, !h.numericRef, h.refNumber);
  };
  if (key(a) != key(b)) return key(a) < key(b);
  // Refs of equal number but different text still get a fixed order: "07" before "7".
  if (a.ref != b.ref) return a.ref < b.ref;
  if (a.name != b.name) return a.name < b.name;
  // The id decides here; extract order counts only between ways of equal id, through the stable
  // sort in Sort().
  return a.object->id < b.object->id;
}

FeatureShape ShapeOf(OsmFeatureRole role, bool closed) {
  switch (role) {
    case OsmFeatureRole::Area:
    case OsmFeatureRole::NaturalWater:
      return FeatureShape::Area;
    case OsmFeatureRole::Line:
    case OsmFeatureRole::CourseBoundary:
      // The ring does not repeat its closing node, so this flag alone tells that the last point
      // joins the first.
      return closed ? FeatureShape::ClosedLine : FeatureShape::Line;
    default:
      return FeatureShape::Point;
  }
}

CMarker MarkerAt(const SOsmPoint& p) {
  return CMarker(p.latitude * kDegreesToRadiansText, p.longitude * kDegreesToRadiansText,
                 p.altitude);
}

// The markers of one placed feature, and how the hole is to take them.
SMarkerBatch BatchOf(const SPlacement& placement, std::vector<CMarker>& markers) {
  // All markers are in place before their addresses go into the batch, since growth would move
  // them. The caller must keep this vector alive while it uses the batch.
  markers.reserve(placement.ring->size());
  for (const SOsmPoint& p : *placement.ring) markers.push_back(MarkerAt(p));
  const bool point =
      placement.role == OsmFeatureRole::Point || placement.role == OsmFeatureRole::Pin;
  const bool area =
      placement.role == OsmFeatureRole::Area || placement.role == OsmFeatureRole::NaturalWater;
  SMarkerBatch batch{.type = placement.markerType,
                     .markers = {},
                     .mode = point ? DisplayMode::Individual
                                   : (area ? DisplayMode::FloodFilled : DisplayMode::Joined),
                     .closed = !point && !area && placement.closed};
  // A point feature mapped as a way or an area still gives one marker, at the first point of its
  // ring.
  const std::size_t used = point ? std::min<std::size_t>(markers.size(), 1) : markers.size();
  for (std::size_t i = 0; i < used; ++i) batch.markers.push_back(&markers[i]);
  return batch;
}

class CDraft {
 public:
  CDraft(const SOsmExtract& extract, SOsmImportSummary& summary)
      : extract(extract), summary(summary) {}

  // Call this once, before the other methods: Take() appends to the lists and counts into the
  // summary.
  void Sort() {
    for (const SOsmObject& object : extract.objects) Take(object);
    std::sort(boundaries.begin(), boundaries.end(), [](const SOsmObject* a, const SOsmObject* b) {
      const std::string na = TagOr(*a, "name"), nb = TagOr(*b, "name");
      return na != nb ? na < nb : a->id < b->id;
    });
    for (SHoleWay& hole : holes) {
      // The boundary count stands for "outside" and also keeps the loop below running. With two
      // boundaries, a tee in the second gets 1 and a tee in neither gets 2. Where boundaries
      // overlap, the first by name wins.
      hole.courseIndex = boundaries.size();
      const SOsmPoint& tee = hole.object->rings.front().front();
      for (std::size_t i = 0; i < boundaries.size() && hole.courseIndex == boundaries.size(); ++i) {
        for (const auto& ring : boundaries[i]->rings) {
          if (RingContains(ring, tee)) {
            hole.courseIndex = i;
            break;
          }
        }
      }
    }
    std::stable_sort(holes.begin(), holes.end(), HoleOrder);
  }

  const std::vector<SHoleWay>& Holes() const { return holes; }
  int LeftOutHoles() const { return leftOutHoles; }
  const std::string& FirstHoleProblem() const { return firstHoleProblem; }

  // Which hole each feature goes to.
  std::vector<std::vector<SPlacement>> Place() {
    std::vector<std::vector<SOsmPoint>> lines;
    // Same order as the holes, so the index the locator returns also fits the placements.
    for (const SHoleWay& hole : holes) lines.push_back(hole.object->rings.front());
    const CHoleLocator locator(std::move(lines));
    std::vector<std::vector<SPlacement>> placements(holes.size());
    for (const auto& [object, feature] : features) {
      const FeatureShape shape = ShapeOf(feature.role, object->closed);
      std::vector<std::pair<SNearestHole, const std::vector<SOsmPoint>*>> found;
      bool reachesCourse = false;
      for (const auto& ring : object->rings) {
        if (ring.empty()) continue;
        const SNearestHole nearest = locator.Nearest(ring, shape);
        // Rings wait in this list until all are measured, because one ring of natural water that
        // reaches the course keeps the whole object.
        found.emplace_back(nearest, &ring);
        if (feature.role == OsmFeatureRole::NaturalWater && !reachesCourse) {
          reachesCourse = InsideCourse(ring, nearest);
        }
      }
      if (feature.role == OsmFeatureRole::NaturalWater && !reachesCourse) {
        ++summary.unknownFeatures[feature.kind + " outside the course"];
        continue;
      }
      for (const auto& [nearest, ring] : found) {
        placements[static_cast<std::size_t>(nearest.hole)].push_back(
            {feature.markerType, feature.role, ring, object->closed});
      }
      // Only outer rings become placements, so the summary is where the inner ones are reported.
      if (object->innerRings > 0) {
        summary.innerRings.push_back(
            Described(*object, feature.kind,
                      std::to_string(object->innerRings) +
                          (object->innerRings == 1 ? " inner ring" : " inner rings")));
      }
    }
    return placements;
  }

  // The name shared by every named course boundary, or nothing.
  std::string BoundaryName() const {
    std::string name;
    for (const SOsmObject* boundary : boundaries) {
      const std::string n = TagOr(*boundary, "name");
      if (n.empty()) continue;
      // "North" and an unnamed boundary give "North"; "North" and "South" give nothing, and
      // Draft() falls back to the default name.
      if (!name.empty() && n != name) return {};
      name = n;
    }
    return name;
  }

 private:
  void Take(const SOsmObject& object) {
    const SOsmFeatureClass feature = ClassifyOsmObject(object);
    switch (feature.role) {
      case OsmFeatureRole::NotAFeature:
        return;
      case OsmFeatureRole::Unknown:
        ++summary.unknownFeatures[feature.kind];
        return;
      default:
        break;
    }
    // A missing node says more than the shape it leaves behind.
    if (!object.problem.empty() || feature.role == OsmFeatureRole::Unusable) {
      LeaveOut(object, feature, object.problem.empty() ? feature.reason : object.problem);
      return;
    }
    if (feature.role == OsmFeatureRole::Hole) {
      if (object.rings.empty() || object.rings.front().size() < 2) {
        LeaveOut(object, feature, "a hole line needs two nodes");
        return;
      }
      holes.push_back(MakeHoleWay(object));
      return;
    }
    // A boundary joins both lists: it groups the holes and decides on water, and it is also placed
    // as a feature.
    if (feature.role == OsmFeatureRole::CourseBoundary) boundaries.push_back(&object);
    features.emplace_back(&object, feature);
  }

  void LeaveOut(const SOsmObject& object, const SOsmFeatureClass& feature, const std::string& why) {
    const std::string line = Described(object, feature.kind, why);
    // The role Unusable no longer tells that a hole was meant, so the kind is tested too. Draft()
    // uses this count to choose its error text.
    if (feature.role == OsmFeatureRole::Hole || feature.kind == "golf=hole") {
      ++leftOutHoles;
      if (firstHoleProblem.empty()) firstHoleProblem = line;
    }
    summary.leftOut.push_back(line);
  }

  bool InsideCourse(const std::vector<SOsmPoint>& ring, const SNearestHole& nearest) const {
    // Distance matters only without boundaries: 100 m is in, 100.5 m is out. Otherwise one point
    // of the ring inside a boundary is enough, however far the hole line is.
    if (boundaries.empty()) return nearest.metres <= kWaterReachMetres;
    for (const SOsmObject* boundary : boundaries) {
      for (const auto& outer : boundary->rings) {
        for (const SOsmPoint& p : ring) {
          if (RingContains(outer, p)) return true;
        }
      }
    }
    return false;
  }

  const SOsmExtract& extract;
  SOsmImportSummary& summary;
  std::vector<SHoleWay> holes;
  std::vector<const SOsmObject*> boundaries;
  std::vector<std::pair<const SOsmObject*, SOsmFeatureClass>> features;
  int leftOutHoles = 0;
  std::string firstHoleProblem;
};

// The position serves only a hole without a ref: the third one becomes "Hole 3", while ref 7 with
// the name Oak gives "Hole 7: Oak".
std::unique_ptr<CHole> MakeHole(const SHoleWay& way, int position,
                                const std::vector<SPlacement>& placements, int& features) {
  auto hole = std::make_unique<CHole>();
  const std::string number = way.hasRef ? way.ref : std::to_string(position);
  hole->SetName("Hole " + number + (way.name.empty() ? "" : ": " + way.name));
  const std::string par = TagOr(*way.object, "par");
  if (!par.empty()) hole->SetComment("Par " + par);
  const auto& line = way.object->rings.front();
  hole->AddMarker(MarkerType::Ref, MarkerAt(line.front()), false, kNoUndo);
  hole->AddMarker(MarkerType::Tgt, MarkerAt(line.back()), false, kNoUndo);
  // Every feature of the hole in one edit, each as a set of its own.
  std::vector<std::vector<CMarker>> markers(placements.size());
  std::vector<SMarkerBatch> batches;
  batches.reserve(placements.size());
  for (std::size_t i = 0; i < placements.size(); ++i) {
    // The batch points into markers[i], which stays put because the outer vector already has its
    // full size.
    batches.push_back(BatchOf(placements[i], markers[i]));
  }
  features += hole->AddMarkerSets(batches, kNoUndo);
  return hole;
}

}  // namespace

bool COsmCourseDrafter::Draft(const SOsmExtract& extract, const SOsmDraftOptions& options,
                              CCourse& course, SOsmImportSummary& summary, std::string& error) {
  course.Clear();
  // Reset before Sort(), which already records into the summary. After a failure those entries
  // remain for the caller to show.
  summary = SOsmImportSummary{};
  summary.source = options.source;
  CDraft draft(extract, summary);
  draft.Sort();
  // Place() needs at least one hole to assign rings to, so this check comes first.
  if (draft.Holes().empty()) {
    error = draft.LeftOutHoles() > 0
                ? "no way tagged golf=hole could be used: " + draft.FirstHoleProblem()
                : "the extract holds no way tagged golf=hole";
    return false;
  }
  const auto placements = draft.Place();
  for (std::size_t i = 0; i < draft.Holes().size(); ++i) {
    // The position runs on through the whole course and does not restart at each boundary.
    course.holes.push_back(
        MakeHole(draft.Holes()[i], static_cast<int>(i) + 1, placements[i], summary.features));
  }
  summary.holes = course.GetHoleCount();
  if (extract.unreadableHeights > 0) {
    summary.notes.push_back(std::to_string(extract.unreadableHeights) +
                            (extract.unreadableHeights == 1 ? " ele tag is" : " ele tags are") +
                            " no number of metres; those nodes are at 0 m");
  }
  std::string name = WithoutControlCharacters(options.name);
  // Tag text was already filtered for control characters when the extract was read.
  if (name.empty()) name = draft.BoundaryName();
  if (name.empty()) name = options.defaultName;
  course.SetName(name);
  course.SetComment("Drafted from OpenStreetMap data" +
                    (options.source.empty() ? std::string() : " in " + options.source) +
                    ".\r\nMap data (c) OpenStreetMap contributors, ODbL.");
  course.currentHole = 0;
  return true;
}
