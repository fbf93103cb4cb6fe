/*
 * Loads the sample course, lists marker sets in export order, and makes or measures markers for
 * the exporter tests. SetsInOrder hands out raw pointers into the course, valid only while the
 * course keeps those sets.
 */
#include "export_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

#include "formats/course_file.h"
#include "formats/file_io.h"

// A failed ASSERT leaves just this function, so the calling test carries on.
void LoadSampleCourse(CCourse& course) {
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(ReadFileBytes(HOLMARK_SAMPLE_COURSE, bytes));
  ASSERT_TRUE(ReadCourseBytes(CourseFileFormat::Binary, bytes, course, "heathmoor"));
  ASSERT_EQ(course.GetHoleCount(), 18);
}

std::vector<SWalkedSet> SetsInOrder(const CCourse& course) {
  std::vector<SWalkedSet> sets;
  for (int h = 0; h < course.GetHoleCount(); ++h) {
    for (const MarkerType type : kMarkerTypes) {
      for (const auto& set : course.holes[static_cast<std::size_t>(h)]->typeLists[type].sets) {
        sets.push_back({h + 1, type, set.get()});
      }
    }
  }
  return sets;
}

double GroundDistance(const CMarker& a, const CMarker& b) {
  return b.ProjectFrom(a).distance;
}

CMarker FromDegrees(double longitude, double latitude, double altitude) {
  return CMarker(latitude * kDegreesToRadiansText, longitude * kDegreesToRadiansText, altitude);
}
