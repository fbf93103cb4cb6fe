#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/modified_flag.h"

class CMarker;
class COffsetHistory;

// A position seen from an origin marker in the local plane: metres east and north turned
// counterclockwise by the rotation (x, y), the height above the origin (z) and the horizontal
// distance from it.
struct SLocalPoint {
  double x = 0;
  double y = 0;
  double z = 0;
  double distance = 0;
};

// The fixed part of projecting markers from one origin with one rotation, worked out once, so
// that drawing thousands of markers costs a few multiplications each.
struct SLocalFrame {
  SLocalFrame() = default;
  SLocalFrame(const CMarker& origin, double radius, double rotation);

  double latitude = 0;
  double longitude = 0;
  double altitude = 0;
  // Metres per radian of latitude, and of longitude along the origin's parallel.
  double radius = 0;
  double parallelRadius = 0;
  double cosRotation = 1;
  double sinRotation = 0;
};

// One geographic marker: latitude and longitude in radians, altitude in metres. Marker sets
// hold markers by value, so a marker moves in memory whenever its set grows or shrinks: code
// that must find one again after an edit keeps its markerId, never its address. Copies are
// made on purpose only (with or without the identity); a move keeps the identity.
class CMarker : public CModifiedFlag {
 public:
  CMarker();
  // Inline, as readers make millions of markers in a row.
  CMarker(double lat, double lon, double alt)
      : markerId(NewIdentity()), latitude(lat), longitude(lon), altitude(alt) {}
  CMarker(const CMarker&) = delete;
  CMarker& operator=(const CMarker&) = delete;
  CMarker(CMarker&&) noexcept = default;
  CMarker& operator=(CMarker&&) noexcept = default;
  ~CMarker() = default;
  // The source's values under the source's identity: the same marker, as an edit changes it or an
  // undo action keeps it.
  static CMarker CopyWithSameIdentity(const CMarker& source) {
    return CMarker(source, source.markerId);
  }
  // The source's values under a new identity from the counter: another marker at that place.
  static CMarker CopyWithNewIdentity(const CMarker& source) {
    return CMarker(source, NewIdentity());
  }
  // A position to work out distances and centres with: it takes no identity from the counter,
  // so that code that only reads a course leaves the numbering as it was.
  static CMarker Unnumbered(double lat = 0, double lon = 0, double alt = 0) {
    return CMarker(SUnnumbered{}, lat, lon, alt);
  }
  // A marker with an identity taken before, one of a run from NewIdentities.
  static CMarker Numbered(std::int32_t identity, double lat, double lon, double alt) {
    CMarker marker(SUnnumbered{}, lat, lon, alt);
    marker.markerId = identity;
    return marker;
  }

  // The flags and the identity first, so that they share the first eight bytes with the
  // modified flag: a marker is 32 bytes.
  // Joined to the previous marker of its type; only meaningful while reading old binary files.
  bool linked = false;
  std::int32_t markerId = 0;
  double latitude = 0;
  double longitude = 0;
  double altitude = 0;

  void CopyPositionFrom(const CMarker& source);
  void Reset();

  void SetLatitude(double value);
  void SetLongitude(double value);
  void SetAltitude(double value);
  void SetLatitudeText(std::string_view text);
  void SetLongitudeText(std::string_view text);
  void SetAltitudeText(std::string_view text);
  std::string GetLatitudeText() const;
  std::string GetLongitudeText() const;

  // Other minus this: latitude, wrapped longitude and altitude differences.
  void Difference(const CMarker& other, double& dLat, double& dLon, double& dAlt) const;
  double BearingTo(const CMarker& other) const;
  void NormalisePosition();
  void ApplyOffset(const COffsetHistory& offset);

  // Where this marker lies seen from the origin; the marker itself is not touched.
  SLocalPoint ProjectFrom(const SLocalFrame& frame) const;
  SLocalPoint ProjectFrom(const CMarker& origin, double radius, double rotation) const;
  SLocalPoint ProjectFrom(const CMarker& origin, double rotation) const;
  SLocalPoint ProjectFrom(const CMarker& origin) const;
  // Moves the marker to the local point seen from the origin.
  void PlaceFromLocal(const CMarker& origin, double rotation, const SLocalPoint& local);

  // Hands out the next identity number: unique in the process and rising on each thread. Each
  // thread takes blocks of numbers from one process-wide counter, so that a program of one
  // thread numbers 1, 2, 3, ... and threads reading courses at once never wait for each other.
  static std::int32_t NewIdentity() {
    SIdentityBlock& block = identityBlock;
    // Taken in place rather than by a call, which would cost the readers' loops more than the
    // take itself.
    if (block.next == block.end) {
      block.next = identityBlocks.fetch_add(kIdentityBlock, std::memory_order_relaxed);
      block.end = block.next + kIdentityBlock;
    }
    return static_cast<std::int32_t>(block.next++);
  }
  // The first of `count` consecutive identity numbers, which the next `count` calls of
  // NewIdentity would have handed out on a thread of its own: for a reader that knows how many
  // markers it makes in a row and numbers them from the run (Numbered) in a tighter loop.
  static std::int32_t NewIdentities(std::uint32_t count);

 private:
  CMarker(const CMarker& source, std::int32_t identity);
  struct SUnnumbered {};
  CMarker(SUnnumbered, double lat, double lon, double alt)
      : latitude(lat), longitude(lon), altitude(alt) {}

  // The numbers a thread has taken and not yet handed out: from next up to end. Unsigned, so
  // that a very long run wraps instead of overflowing.
  struct SIdentityBlock {
    std::uint32_t next;
    std::uint32_t end;
  };
  // Large enough that threads building courses seldom meet at the counter, small beside the
  // four thousand million numbers there are.
  static constexpr std::uint32_t kIdentityBlock = 4096;

  // The start of the next block any thread takes.
  inline static std::atomic<std::uint32_t> identityBlocks{1};
  inline static thread_local SIdentityBlock identityBlock{.next = 0, .end = 0};
};

// The marker's east and north metres from the frame's origin, before the frame's turn.
inline void PlanOffset(const SLocalFrame& frame, const CMarker& marker, double& east,
                       double& north) {
  north = frame.radius * (marker.latitude - frame.latitude);
  double dLon = marker.longitude - frame.longitude;
  // As WrapAngle, spelt out so that the drawing loops keep it inline.
  if (dLon > 3.141592653589793) {
    dLon -= 6.283185307179586;
  } else if (dLon < -3.141592653589793) {
    dLon += 6.283185307179586;
  }
  east = frame.parallelRadius * dLon;
}

// An offset turned by the frame's rotation into the frame's plane.
inline void TurnOffset(const SLocalFrame& frame, double east, double north, double& x, double& y) {
  x = east * frame.cosRotation - north * frame.sinRotation;
  y = east * frame.sinRotation + north * frame.cosRotation;
}

// The marker's place in the frame's plane, without its height or distance: what drawing needs,
// for thousands of markers at a time.
inline void PlanPosition(const SLocalFrame& frame, const CMarker& marker, double& x, double& y) {
  double east = 0, north = 0;
  PlanOffset(frame, marker, east, north);
  TurnOffset(frame, east, north, x, y);
}

inline constexpr double kEarthRadiusPolar = 6357715;
inline constexpr double kEarthRadiusCosTerm = 20445;
inline constexpr double kPi = 3.141592653589793;
inline constexpr double kTwoPi = 6.283185307179586;
inline constexpr double kHalfPi = 1.5707963267948966;
inline constexpr double kOneOverPi = 0.3183098861837907;
// Degree factors of the text forms; they take pi as 3.141592654 on purpose.
inline constexpr double kDegreesToRadiansText = 0.017453292522222223;
inline constexpr double kRadiansToDegreesText = 57.29577950560105;

enum class AngleKind { Latitude, Longitude };

double EarthRadius(double latitude);
double WrapAngle(double angle);
std::string FormatDms(double angle, AngleKind kind);
// Parses a leading decimal number as strtod does; text without a number gives 0.
double ParseDecimal(std::string_view text);
// A number typed or pasted by the user, read as far as it goes: blanks, a sign, decimal
// digits with a point and an exponent; text without a number reads as 0. Hexadecimal,
// infinity and NaN spellings, and numbers beyond the range of a double, are refused: nothing.
std::optional<double> ReadUserDecimal(std::string_view text);
// Mean of the markers after the first, measured from the first (divides by n - 1).
bool CentreOfMarkers(const std::vector<const CMarker*>& markers, CMarker& centre);
