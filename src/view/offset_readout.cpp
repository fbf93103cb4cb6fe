/*
 * Applies an offset record to a copy of the hole's reference and words the distance between the
 * two, so the hole itself stays unchanged.
 */
#include "view/offset_readout.h"

#include "model/course.h"
#include "view/units.h"

namespace {
// kind is "Course" or "Hole".
std::string OffsetText(const char* kind, const CHole* hole, const COffsetHistory& offset,
                       const CUnits& units) {
  if (!hole || !hole->HasReference()) return {};
  const CMarker& ref = hole->GetReferenceMarker();
  CMarker moved = CMarker::CopyWithSameIdentity(ref);
  moved.ApplyOffset(offset);
  // Measured north and east, whatever the view's rotation.
  const SLocalPoint shift = moved.ProjectFrom(ref, 0.0);
  // The plane's y runs north and its x east, hence y is printed first.
  return FormatText("%s offset: N=%1.0f%s, E=%1.0f%s, Alt=%1.1f%s", kind,
                    units.ToDistanceUnit(shift.y), units.DistanceUnitName(),
                    units.ToDistanceUnit(shift.x), units.DistanceUnitName(),
                    units.ToHeightUnit(shift.z), units.HeightUnitName());
}
}  // namespace

std::string CourseOffsetText(const CCourse& course, const CHole* hole, const CUnits& units) {
  return OffsetText("Course", hole, course.GetOffset(), units);
}

std::string HoleOffsetText(const CHole* hole, const CUnits& units) {
  // The hole's offset record is read before OffsetText makes its own null check, so null has to be
  // caught here.
  if (!hole) return {};
  return OffsetText("Hole", hole, hole->GetOffset(), units);
}
