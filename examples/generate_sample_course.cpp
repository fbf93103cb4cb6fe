// Writes the sample course "Heathmoor Links" in the three course formats. The course is
// invented: 18 holes laid out on made-up, gently rolling ground in the open ocean, so that no
// real course is copied.
//
// Usage: generate_sample_course OUTPUT_FOLDER
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/course_file.h"
#include "formats/file_io.h"
#include "model/course.h"

namespace {

constexpr double kDeg = 3.141592653589793 / 180;

struct SHolePlan {
  const char* name;
  int par;
  double length;   // metres from the reference to the green centre
  double bearing;  // degrees clockwise from north
  double dogleg;   // sideways shift of the green, metres (positive to the right)
  bool water;
  int bunkers;
};

const SHolePlan kPlans[18] = {
    {"Heather Gate", 4, 365, 10, 0, false, 2},      {"Curlew", 4, 402, 50, 25, false, 3},
    {"Long Acre", 5, 498, 90, -30, true, 3},      {"The Knoll", 3, 168, 130, 0, false, 2},
    {"Gorse Bank", 4, 381, 170, 20, false, 2},     {"Mill Pond", 3, 152, 210, 0, true, 1},
    {"Lapwing", 4, 418, 250, -25, false, 3},       {"Brackenside", 5, 512, 235, 30, true, 2},
    {"Home Burn", 4, 396, 345, 0, true, 2},         {"Whins", 4, 372, 190, -20, false, 2},
    {"Saltings", 3, 185, 230, 0, true, 2},         {"Old Wall", 4, 425, 270, 35, false, 3},
    {"Skylark", 5, 487, 310, -35, false, 4},       {"Peat Hag", 4, 358, 350, 15, true, 2},
    {"Little Tern", 3, 143, 30, 0, false, 3},     {"High Ridge", 4, 441, 70, -15, false, 2},
    {"The Sound", 4, 389, 90, 25, true, 2},        {"Homeward", 5, 523, 165, -20, false, 3},
};

// A small fixed random sequence, so the generated files never change.
class CSequence {
 public:
  double Next() {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  }
  double Between(double low, double high) { return low + (high - low) * Next(); }

 private:
  unsigned long long state = 0x5eed;
};

// Rolling ground: a few metres of rise and fall over a few hundred metres.
double GroundHeight(double east, double north) {
  return 24 + 6 * std::sin(east / 310) + 4 * std::cos(north / 230) + 2 * std::sin((east + north) / 97);
}

struct SGeo {
  double latitude, longitude, altitude;
};

// Places markers in the plane of one hole: y runs from the tee towards the green, x to the right.
class CHoleGround {
 public:
  CHoleGround(const CMarker& origin, double bearing, double originEast, double originNorth)
      : origin(CMarker::CopyWithNewIdentity(origin)),
        bearing(bearing),
        east0(originEast),
        north0(originNorth) {}

  SGeo At(double x, double y) const {
    const double east = east0 + x * std::cos(bearing) + y * std::sin(bearing);
    const double north = north0 - x * std::sin(bearing) + y * std::cos(bearing);
    CMarker m;
    m.PlaceFromLocal(origin, bearing, {x, y, GroundHeight(east, north) - origin.altitude});
    return {m.latitude, m.longitude, std::round(m.altitude * 10) / 10};
  }

 private:
  CMarker origin;
  double bearing;
  double east0, north0;
};

void AddSet(CHole& hole, MarkerType type, DisplayMode mode, bool closed,
            const std::vector<SGeo>& points) {
  CMarkerSet* set = hole.typeLists[type].CreateSet(DisplayMode::Individual);
  for (const SGeo& p : points) set->Append(CMarker(p.latitude, p.longitude, p.altitude));
  set->displayMode = mode;
  set->closed = closed;
}

void AddPoints(CHole& hole, MarkerType type, const std::vector<SGeo>& points) {
  CMarkerSet* set = hole.typeLists[type].FindLastSetOfMode(DisplayMode::Individual, true);
  for (const SGeo& p : points) set->Append(CMarker(p.latitude, p.longitude, p.altitude));
}

// An oval of n corners centred at (cx, cy) with half-axes a (across) and b (along).
std::vector<SGeo> Oval(const CHoleGround& g, double cx, double cy, double a, double b, int n,
                          CSequence& rnd) {
  std::vector<SGeo> corners;
  for (int i = 0; i < n; ++i) {
    const double t = 2 * 3.141592653589793 * i / n;
    const double wobble = rnd.Between(0.85, 1.1);
    corners.push_back(g.At(cx + a * wobble * std::cos(t), cy + b * wobble * std::sin(t)));
  }
  return corners;
}

void BuildHole(CHole& hole, const SHolePlan& plan, const CHoleGround& g, CSequence& rnd) {
  hole.name = plan.name;
  hole.comment = "Par " + std::to_string(plan.par) + ", " +
                 std::to_string(static_cast<int>(plan.length)) + " m.\r\n" +
                 (plan.dogleg > 0 ? "Dog-leg right." : plan.dogleg < 0 ? "Dog-leg left." : "Straight away.");
  const double greenX = plan.dogleg;
  const double greenY = plan.length;

  AddPoints(hole, MarkerType::Ref, {g.At(0, 0)});
  AddSet(hole, MarkerType::Tee, DisplayMode::FloodFilled, false,
         {g.At(-9, -12), g.At(9, -12), g.At(9, 8), g.At(-9, 8)});

  if (plan.par > 3) {
    // The fairway starts where a drive lands and bends towards the green.
    std::vector<SGeo> left, right;
    for (double y = 150; y <= greenY - 30; y += 40) {
      const double bend = greenX * std::pow(y / greenY, 2);
      const double half = 17 + 5 * std::sin(y / 60);
      left.push_back(g.At(bend - half + rnd.Between(-2, 2), y));
      right.push_back(g.At(bend + half + rnd.Between(-2, 2), y));
    }
    std::vector<SGeo> outline(right.begin(), right.end());
    outline.insert(outline.end(), left.rbegin(), left.rend());
    AddSet(hole, MarkerType::Fway, DisplayMode::FloodFilled, false, outline);
    // The centre line of the fairway, as mappers draw it for lay-up distances.
    std::vector<SGeo> centre;
    for (double y = 150; y <= greenY - 30; y += 80) centre.push_back(g.At(greenX * std::pow(y / greenY, 2), y));
    if (centre.size() >= 2) AddSet(hole, MarkerType::Fway, DisplayMode::Joined, false, centre);
  }

  AddSet(hole, MarkerType::Grn, DisplayMode::FloodFilled, false,
         Oval(g, greenX, greenY, 14, 17, 12, rnd));

  for (int b = 0; b < plan.bunkers; ++b) {
    const bool nearGreen = b % 2 == 0;
    const double side = (b % 4 < 2 ? -1 : 1) * (nearGreen ? 22 : 26);
    const double y = nearGreen ? greenY - 8 + 6 * b : greenY * rnd.Between(0.55, 0.75);
    const double x = (nearGreen ? greenX : greenX * std::pow(y / greenY, 2)) + side;
    AddSet(hole, MarkerType::Sand, DisplayMode::FloodFilled, false, Oval(g, x, y, 6, 4, 8, rnd));
  }

  if (plan.water) {
    if (plan.par == 3) {
      AddSet(hole, MarkerType::Wat, DisplayMode::FloodFilled, false,
             Oval(g, greenX - 10, greenY * 0.55, 30, 20, 10, rnd));
    } else {
      // A burn crossing the hole short of the green.
      std::vector<SGeo> burn;
      for (double x = -70; x <= 70; x += 20) burn.push_back(g.At(x, greenY - 95 + rnd.Between(-6, 6)));
      AddSet(hole, MarkerType::Wat, DisplayMode::Joined, false, burn);
    }
  }

  std::vector<SGeo> trees;
  for (double y = 60; y < greenY; y += rnd.Between(35, 60)) {
    trees.push_back(g.At(-48 + rnd.Between(-8, 8), y));
    if (rnd.Next() < 0.6) trees.push_back(g.At(52 + rnd.Between(-8, 8), y + 10));
  }
  AddPoints(hole, MarkerType::Tree, trees);

  // Out of bounds along the left of every par 5: a fence line.
  if (plan.par == 5) {
    std::vector<SGeo> fence;
    for (double y = 0; y <= greenY + 20; y += 100) fence.push_back(g.At(-75, y));
    AddSet(hole, MarkerType::OOB, DisplayMode::Joined, false, fence);
  }

  // Yardage posts at 100, 150 and 200 metres from the green centre.
  std::vector<SGeo> posts;
  for (const double d : {100.0, 150.0, 200.0}) {
    if (greenY - d > 40) posts.push_back(g.At(greenX * std::pow((greenY - d) / greenY, 2) + 22, greenY - d));
  }
  AddPoints(hole, MarkerType::Othr, posts);

  // The target follows the green: the centre of its markers, measured from the first.
  std::vector<const CMarker*> green;
  for (const auto& m : hole.typeLists[MarkerType::Grn].sets.front()->markers) green.push_back(&m);
  CMarker centre;
  CentreOfMarkers(green, centre);
  AddPoints(hole, MarkerType::Tgt, {{centre.latitude, centre.longitude, centre.altitude}});
  hole.targetSet = false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  CCourse course;
  course.ResetToDefault();
  course.name = "Heathmoor Links";
  course.comment = "An invented links course for trying the editor.\r\nPar 72, 6,435 m.";
  CSequence rnd;
  const CMarker origin(52.0 * kDeg, -31.0 * kDeg, GroundHeight(0, 0));
  double east = 0, north = 0;
  for (std::size_t i = 0; i < 18; ++i) {
    const SHolePlan& plan = kPlans[i];
    const double bearing = plan.bearing * kDeg;
    // Each tee lies a short walk from the previous green.
    CMarker tee;
    tee.PlaceFromLocal(origin, 0, {east, north, GroundHeight(east, north) - origin.altitude});
    const CHoleGround ground(CMarker(tee.latitude, tee.longitude, tee.altitude), bearing, east, north);
    BuildHole(*course.holes[i], plan, ground, rnd);
    // The next tee lies a short walk to the right of this green; the back nine starts again
    // from the clubhouse.
    const double greenEast = east + plan.length * std::sin(bearing) + plan.dogleg * std::cos(bearing);
    const double greenNorth = north + plan.length * std::cos(bearing) - plan.dogleg * std::sin(bearing);
    east = i == 8 ? 0 : greenEast + 20 * std::cos(bearing);
    north = i == 8 ? 0 : greenNorth - 20 * std::sin(bearing);
  }
  const struct {
    const char* extension;
  } outputs[] = {{"pvs"}, {"pvsx"}, {"pvsb"}};
  for (const auto& out : outputs) {
    const auto format = FormatForExtension(out.extension);
    std::vector<std::uint8_t> bytes;
    const std::filesystem::path path = folder / (std::string("heathmoor.") + out.extension);
    if (!format || !WriteCourseBytes(*format, course, bytes) || !WriteFileSafely(path, bytes)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
