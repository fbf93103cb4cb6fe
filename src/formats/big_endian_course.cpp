// The big-endian course file: the content of the binary course record with big-endian numbers,
// positions as doubles and text as 16-bit units. Every version is read with the one layout.
#include <string>

#include "formats/big_endian_stream.h"
#include "formats/binary_encoding.h"
#include "model/course.h"

namespace {

// Sizes for CountFits, which is asked before space is reserved or a loop starts. The minimums must
// be the smallest a record can take, with empty strings and lists, or valid files would be
// refused: a set needs 4 + 1 + 4 = 9 bytes, a hole 13 + 24 = 37.
constexpr std::size_t kMarkerRecordSize = 3 * 8;
constexpr std::size_t kOffsetRecordSize = 3 * 8;
constexpr std::size_t kSetRecordMinSize = 4 + 1 + 4;
constexpr std::size_t kListRecordMinSize = 4;
// Name and comment counts, list count, targetSet, offset.
constexpr std::size_t kHoleRecordMinSize = 4 + 4 + 4 + 1 + kOffsetRecordSize;
constexpr char kReserved[] = "0000000000";

bool ReadOffset(CBigEndianReader& in, COffsetHistory& offset) {
  offset.latitude = in.ReadDouble();
  offset.longitude = in.ReadDouble();
  offset.altitude = in.ReadDouble();
  offset.ClearModified();
  return in.Ok();
}

void WriteOffset(CBigEndianWriter& out, const COffsetHistory& offset) {
  out.WriteDouble(offset.latitude);
  out.WriteDouble(offset.longitude);
  out.WriteDouble(offset.altitude);
}

bool ReadSet(CBigEndianReader& in, CMarkerSet& set) {
  set.displayMode = DisplayModeOfNumber(static_cast<std::int32_t>(in.ReadUInt32()));
  set.closed = in.ReadBool();
  const std::uint32_t count = in.ReadUInt32();
  if (!in.CountFits(count, kMarkerRecordSize)) return false;
  set.markers.reserve(count);
  // One call obtains the identities for the whole set and marker k takes first + k, so 3 markers
  // starting at 100 get 100, 101 and 102. The sum is unsigned because a signed one could overflow.
  const auto first = static_cast<std::uint32_t>(CMarker::NewIdentities(count));
  for (std::uint32_t k = 0; k < count; ++k) {
    const double lat = in.ReadDouble();
    const double lon = in.ReadDouble();
    const double alt = in.ReadDouble();
    set.markers.push_back(CMarker::Numbered(static_cast<std::int32_t>(first + k), lat, lon, alt));
  }
  return in.Ok();
}

// A set that fails is removed again, and the list read fails. The list is only made when the
// record holds a set.
template <typename ListOf>
bool ReadTypeList(CBigEndianReader& in, ListOf listOf) {
  const std::uint32_t setCount = in.ReadUInt32();
  if (!in.CountFits(setCount, kSetRecordMinSize)) return false;
  for (std::uint32_t s = 0; s < setCount; ++s) {
    CMarkerTypeList& list = listOf();
    CMarkerSet* set = list.CreateSet(DisplayMode::Individual);
    if (!ReadSet(in, *set)) {
      list.DetachSet(set);
      return false;
    }
  }
  return true;
}

void WriteTypeList(CBigEndianWriter& out, const CMarkerTypeList& list) {
  out.WriteUInt32(static_cast<std::uint32_t>(list.sets.size()));
  for (const auto& set : list.sets) {
    out.WriteUInt32(static_cast<std::uint32_t>(NumberOfDisplayMode(set->displayMode)));
    out.WriteBool(set->closed);
    out.WriteUInt32(static_cast<std::uint32_t>(set->markers.size()));
    for (const auto& m : set->markers) {
      out.WriteDouble(m.latitude);
      out.WriteDouble(m.longitude);
      out.WriteDouble(m.altitude);
    }
  }
}

bool ReadHoles(CCourse& course, CBigEndianReader& in) {
  const std::uint32_t holeCount = in.ReadUInt32();
  if (!in.CountFits(holeCount, kHoleRecordMinSize)) return false;
  course.holes.reserve(holeCount);
  for (std::uint32_t i = 0; i < holeCount; ++i) {
    course.holes.push_back(std::make_unique<CHole>());
    if (!course.holes.back()->ReadBigEndian(in)) {
      // The hole that failed is dropped but earlier ones stay, so a failed read can leave a partly
      // filled course.
      course.holes.pop_back();
      return false;
    }
  }
  return true;
}

bool ReadCourseRecord(CCourse& course, CBigEndianReader& in, const std::string& defaultName) {
  std::string text;
  if (!in.ReadString(text) || text != binary::kSignatureText) return false;
  course.version = in.ReadUInt32();
  // Ok is tested as well because a failed read yields 0, which would otherwise pass as version 0.
  if (!in.Ok() || course.version > binary::kCurrentVersion) return false;
  // The first string is the reserved text, read only to get past it; its content is not checked.
  if (!in.ReadString(text) || !in.ReadString(course.name)) return false;
  if (course.name.empty()) course.name = defaultName;
  course.modificationTime = static_cast<std::int32_t>(in.ReadUInt32());
  if (!in.ReadString(course.comment)) return false;
  if (!ReadHoles(course, in)) return false;
  return ReadOffset(in, course.offset);
}

}  // namespace

bool CHole::ReadBigEndian(CBigEndianReader& in) {
  Clear();
  if (!in.ReadString(name) || !in.ReadString(comment)) return false;
  const std::uint32_t listCount = in.ReadUInt32();
  if (!in.CountFits(listCount, kListRecordMinSize)) return false;
  // A file may hold fewer lists than there are known types; the remaining types stay as Clear left
  // them. Extra lists still have to be consumed, because targetSet and the offset follow them.
  for (std::uint32_t i = 0; i < listCount; ++i) {
    if (i < kMarkerTypeCount) {
      if (!ReadTypeList(in, [&]() -> CMarkerTypeList& { return typeLists[MarkerTypeAt(i)]; }))
        return false;
    } else {
      // Lists beyond the known types are read through and dropped.
      CMarkerTypeList discarded;
      if (!ReadTypeList(in, [&]() -> CMarkerTypeList& { return discarded; })) return false;
    }
  }
  targetSet = in.ReadBool();
  return ReadOffset(in, offset);
}

bool CHole::WriteBigEndian(CBigEndianWriter& out) const {
  bool ok = out.WriteString(name);
  // The call stands before "&& ok" so that it runs even after an earlier failure. Writing goes on
  // to the end, and only the result tells that the block is unusable.
  ok = out.WriteString(comment) && ok;
  // The count is fixed, so the loop below must emit exactly this many lists, or a reader would
  // look for targetSet in the wrong place.
  out.WriteUInt32(kMarkerTypeCount);
  for (const auto& list : typeLists) WriteTypeList(out, list);
  out.WriteBool(targetSet);
  WriteOffset(out, offset);
  return ok && out.Ok();
}

// The old content is gone even when reading fails, and ClearModified runs on both outcomes, after
// the fields have been filled.
bool CCourse::ReadBigEndian(CBigEndianReader& in, const std::string& defaultName) {
  Clear();
  const bool result = ReadCourseRecord(*this, in, defaultName) && in.Ok();
  ClearModified();
  return result;
}

bool CCourse::WriteBigEndian(CBigEndianWriter& out) {
  // Stamps the course object itself, which is why this method is not const; the new time stays
  // even if the write fails.
  modificationTime = binary::CurrentModificationTime();
  bool ok = out.WriteString(binary::kSignatureText);
  out.WriteUInt32(binary::kCurrentVersion);
  ok = out.WriteString(kReserved) && ok;
  ok = out.WriteString(name) && ok;
  out.WriteUInt32(static_cast<std::uint32_t>(modificationTime));
  ok = out.WriteString(comment) && ok;
  out.WriteUInt32(static_cast<std::uint32_t>(holes.size()));
  for (const auto& hole : holes) ok = hole->WriteBigEndian(out) && ok;
  WriteOffset(out, offset);
  return ok && out.Ok();
}
