/*
 * Keeps a marker's position as latitude and longitude in radians plus an altitude, and gives each
 * new marker an identity number. Text in degrees comes in through the decimal parsers and goes out
 * as degrees, minutes and seconds. For plan views a position is projected into a flat, rotated
 * frame around an origin marker, and PlaceFromLocal takes the way back. Longitude differences go
 * through WrapAngle, so neighbours on both sides of the 180 degree meridian stay neighbours.
 * Identities come from a block taken from an atomic counter, which is touched again only when the
 * block runs short.
 */
#include "model/marker.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "model/offset_history.h"

// A course may hold millions of markers, each stored by value in its set.
static_assert(sizeof(CMarker) <= 32, "a marker should stay within 32 bytes");

// Returns the first of `count` consecutive identities; the caller owns the whole run. The counter
// is unsigned and the result is the same bits as a signed number.
std::int32_t CMarker::NewIdentities(std::uint32_t count) {
  SIdentityBlock& block = identityBlock;
  const std::uint32_t left = block.end - block.next;
  if (count > left) {
    // The rest of the block and whole blocks after it, as long as no other thread has taken
    // those meanwhile; else a run of its own.
    const std::uint32_t more = (count - left + kIdentityBlock - 1) / kIdentityBlock * kIdentityBlock;
    // Were kIdentityBlock 16, with 10 left and 25 wanted, `more` would be 16, leaving 26 to take
    // from. The exchange succeeds only while the shared counter still stands at this block's end,
    // for only then do the new numbers follow on without a gap. Relaxed order is enough, as only
    // the uniqueness of the numbers matters.
    std::uint32_t end = block.end;
    if (identityBlocks.compare_exchange_strong(end, block.end + more, std::memory_order_relaxed)) {
      block.end += more;
    } else {
      // The run must be consecutive, so what was left of the old block is given up and the full
      // count is taken afresh.
      const std::uint32_t run = (count + kIdentityBlock - 1) / kIdentityBlock * kIdentityBlock;
      block.next = identityBlocks.fetch_add(run, std::memory_order_relaxed);
      block.end = block.next + run;
    }
  }
  const std::uint32_t first = block.next;
  block.next += count;
  return static_cast<std::int32_t>(first);
}

CMarker::CMarker() : markerId(NewIdentity()) {}

CMarker::CMarker(const CMarker& source, std::int32_t identity)
    : CModifiedFlag(), markerId(identity) {
  CopyPositionFrom(source);
}

// The identity stays: moving a marker, or undoing the move, must leave it findable under the same
// number. The modified state comes from the source too, so a caller that wants the marker flagged
// sets the flag afterwards.
void CMarker::CopyPositionFrom(const CMarker& source) {
  latitude = source.latitude;
  longitude = source.longitude;
  altitude = source.altitude;
  linked = source.linked;
  CopyModifiedState(source);
}

void CMarker::Reset() {
  latitude = longitude = altitude = 0;
  linked = false;
  ClearModified();
}

void CMarker::SetLatitude(double value) {
  latitude = value;
  SetModified();
}

void CMarker::SetLongitude(double value) {
  longitude = value;
  SetModified();
}

void CMarker::SetAltitude(double value) {
  altitude = value;
  SetModified();
}

double ParseDecimal(std::string_view text) {
  // from_chars is independent of the process locale, unlike strtod.
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  // A plus is skipped by hand because from_chars refuses it. "+-5" must then give 0, or the minus
  // behind the plus would be read as the sign.
  if (i < text.size() && text[i] == '+') {
    ++i;
    if (i < text.size() && text[i] == '-') return 0;
  }
  double value = 0;
  const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value);
  // Text after the number is ignored, so "12.5 m" gives 12.5; no number, or one out of range,
  // gives 0.
  return result.ec == std::errc() ? value : 0;
}

// Unlike ParseDecimal, tells a refused entry (nullopt) from one without a number, which counts as
// 0. "1e999" is refused as out of range, "abc" and an empty text give 0.
std::optional<double> ReadUserDecimal(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  std::size_t first = i;
  if (first < text.size() && (text[first] == '+' || text[first] == '-')) ++first;
  const std::string_view rest = text.substr(first);
  const auto startsWith = [rest](std::string_view word) {
    // Only the text is lowered, so the words passed in must be in lower case.
    if (rest.size() < word.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k) {
      if (std::tolower(static_cast<unsigned char>(rest[k])) != word[k]) return false;
    }
    return true;
  };
  // What the C library would read as something else than a decimal number.
  if (startsWith("0x") || startsWith("inf") || startsWith("nan")) return std::nullopt;
  const bool digitFirst = !rest.empty() && std::isdigit(static_cast<unsigned char>(rest[0]));
  const bool pointFirst =
      rest.size() > 1 && rest[0] == '.' && std::isdigit(static_cast<unsigned char>(rest[1]));
  if (!digitFirst && !pointFirst) return 0.0;
  // from_chars takes a minus but no plus, and no hexadecimal in its general format.
  const std::size_t from = text[i] == '+' ? first : i;
  double value = 0;
  const auto result = std::from_chars(text.data() + from, text.data() + text.size(), value);
  if (result.ec != std::errc() || !std::isfinite(value)) return std::nullopt;
  return value;
}

void CMarker::SetLatitudeText(std::string_view text) {
  SetLatitude(ParseDecimal(text) * kDegreesToRadiansText);
}

void CMarker::SetLongitudeText(std::string_view text) {
  SetLongitude(ParseDecimal(text) * kDegreesToRadiansText);
}

void CMarker::SetAltitudeText(std::string_view text) {
  SetAltitude(ParseDecimal(text));
}

std::string CMarker::GetLatitudeText() const {
  return FormatDms(latitude, AngleKind::Latitude);
}

std::string CMarker::GetLongitudeText() const {
  return FormatDms(longitude, AngleKind::Longitude);
}

void CMarker::Difference(const CMarker& other, double& dLat, double& dLon, double& dAlt) const {
  // Runs from this marker to the other. From 179 to -179 degrees of longitude the raw difference
  // is -358, wrapped to 2 eastward.
  dLat = other.latitude - latitude;
  dLon = WrapAngle(other.longitude - longitude);
  dAlt = other.altitude - altitude;
}

double CMarker::BearingTo(const CMarker& other) const {
  double dLat = 0, dLon = 0, dAlt = 0;
  Difference(other, dLat, dLon, dAlt);
  // A degree of longitude shrinks with the cosine of the latitude. With east as the first argument
  // of atan2 the angle counts clockwise from north: due east gives a quarter turn.
  const double east = std::cos(latitude) * dLon;
  if (east == 0 && dLat == 0) return 0;
  return std::atan2(east, dLat);
}

// Handles one turn of longitude and one pole crossing: latitude 100, longitude 30 degrees becomes
// 80 and -150. The longitude is wrapped first so that the half turn added below keeps it in range.
void CMarker::NormalisePosition() {
  longitude = WrapAngle(longitude);
  if (latitude > kHalfPi) {
    latitude = kPi - latitude;
  } else if (latitude < -kHalfPi) {
    latitude = -kPi - latitude;
  } else {
    return;
  }
  // Crossing a pole lands on the opposite meridian.
  longitude = longitude >= 0 ? longitude - kPi : longitude + kPi;
}

void CMarker::ApplyOffset(const COffsetHistory& offset) {
  latitude += offset.latitude;
  longitude += offset.longitude;
  altitude += offset.altitude;
  SetModified();
  NormalisePosition();
}

// Holds the sines and cosines once, so projecting many markers from one origin need not repeat
// them.
SLocalFrame::SLocalFrame(const CMarker& origin, double radius, double rotation)
    : latitude(origin.latitude),
      longitude(origin.longitude),
      altitude(origin.altitude),
      radius(radius),
      parallelRadius(radius * std::cos(origin.latitude)),
      cosRotation(std::cos(rotation)),
      sinRotation(std::sin(rotation)) {}

SLocalPoint CMarker::ProjectFrom(const SLocalFrame& frame) const {
  // The (east, north) vector turned counterclockwise by the rotation: the same as turning its
  // polar angle, without the angle.
  SLocalPoint local;
  PlanPosition(frame, *this, local.x, local.y);
  local.z = altitude - frame.altitude;
  // Turning keeps the length.
  local.distance = std::sqrt(local.x * local.x + local.y * local.y);
  return local;
}

SLocalPoint CMarker::ProjectFrom(const CMarker& origin, double radius, double rotation) const {
  return ProjectFrom(SLocalFrame(origin, radius, rotation));
}

// Uses the radius at the origin's latitude, the same one PlaceFromLocal takes, so that both
// directions agree.
SLocalPoint CMarker::ProjectFrom(const CMarker& origin, double rotation) const {
  return ProjectFrom(origin, EarthRadius(origin.latitude), rotation);
}

SLocalPoint CMarker::ProjectFrom(const CMarker& origin) const {
  return ProjectFrom(origin, 0.0);
}

void CMarker::PlaceFromLocal(const CMarker& origin, double rotation, const SLocalPoint& local) {
  SetModified();
  const double d = std::sqrt(local.x * local.x + local.y * local.y);
  if (d == 0) {
    CopyPositionFrom(origin);
    return;
  }
  // Subtracting the rotation undoes the counterclockwise turn of ProjectFrom. With a quarter turn,
  // a point due east lies at local (0, d); its angle of 90 degrees less 90 is 0, east again.
  const double theta = std::atan2(local.y, local.x) - rotation;
  const double radius = EarthRadius(origin.latitude);
  latitude = origin.latitude + d * std::sin(theta) / radius;
  const double c = d * std::cos(theta);
  const double parallelRadius = radius * std::cos(origin.latitude);
  // An eastward step of more than half a turn of longitude cannot be placed.
  longitude = parallelRadius < c * kOneOverPi ? 0 : origin.longitude + c / parallelRadius;
  altitude = origin.altitude + local.z;
}

// The cosine is 0 at a pole, leaving the polar radius, and 1 at the equator, adding the whole
// term.
double EarthRadius(double latitude) {
  return kEarthRadiusPolar + kEarthRadiusCosTerm * std::cos(latitude);
}

// Corrects by one turn at most, which suffices for the difference of two longitudes that each lie
// within half a turn of zero.
double WrapAngle(double angle) {
  if (angle > kPi) return angle - kTwoPi;
  if (angle < -kPi) return angle + kTwoPi;
  return angle;
}

namespace {
// Whole degrees or minutes as printf's %u shows them; values past 32 bits wrap.
unsigned AsUnsigned(double whole) {
  if (!std::isfinite(whole)) return 0;
  // Reduced below 2^32 before the cast, since converting a double too large for the integer type
  // is undefined.
  return static_cast<unsigned>(static_cast<std::uint64_t>(std::fmod(whole, 4294967296.0)));
}
}  // namespace

std::string FormatDms(double angle, AngleKind kind) {
  // The sign goes into the letter, so the parts come from the absolute value: 12.5125 degrees
  // leaves 0.5125 * 60 = 30.75 minutes, then 0.75 * 60 = 45 seconds.
  double v = angle * kRadiansToDegreesText;
  const bool negative = v < 0;
  v = std::fabs(v);
  const double degrees = std::trunc(v);
  const double r = (v - degrees) * 60;
  const double minutes = std::trunc(r);
  const double seconds = (r - minutes) * 60;
  const char* letter =
      kind == AngleKind::Latitude ? (negative ? "S" : "N") : (negative ? "W" : "E");
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%u %u' %1.4f\" %s", AsUnsigned(degrees),
                AsUnsigned(minutes), seconds, letter);
  return buffer;
}

bool CentreOfMarkers(const std::vector<const CMarker*>& markers, CMarker& centre) {
  // Without markers the centre is left untouched.
  if (markers.empty()) return false;
  const CMarker& first = *markers.front();
  double sumLat = 0, sumLon = 0, sumAlt = 0;
  for (std::size_t i = 1; i < markers.size(); ++i) {
    double dLat = 0, dLon = 0, dAlt = 0;
    first.Difference(*markers[i], dLat, dLon, dAlt);
    sumLat += dLat;
    sumLon += dLon;
    sumAlt += dAlt;
  }
  if (markers.size() >= 2) {
    const double n = static_cast<double>(markers.size() - 1);
    sumLat /= n;
    sumLon /= n;
    sumAlt /= n;
  }
  // Copying must come before the setters, as it overwrites the whole position. The centre keeps
  // its own identity, which lets PlaceAutomaticTarget choose it beforehand.
  centre.CopyPositionFrom(first);
  centre.SetLatitude(centre.latitude + sumLat);
  centre.SetLongitude(centre.longitude + sumLon);
  centre.SetAltitude(centre.altitude + sumAlt);
  centre.NormalisePosition();
  return true;
}
