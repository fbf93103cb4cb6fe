// The little-endian binary course file: course and hole records, versions 0 to 5 read,
// version 5 written.
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "formats/binary_encoding.h"
#include "formats/byte_stream.h"
#include "model/course.h"

using binary::DecodeAngle;
using binary::DecodeHeight;
using binary::EncodeAngle;
using binary::EncodeHeight;

namespace {

constexpr std::size_t kMarkerRecordSize = 12;
constexpr std::size_t kSetRecordMinSize = 4 + 1 + 4;
constexpr std::size_t kListRecordMinSize = 4;
// Name and comment lengths, list count, targetSet.
constexpr std::size_t kHoleRecordMinSize = 1 + 1 + 4 + 1;
// A version 0 hole needs at least one length byte for its name and a 4-byte list count. Versions 2
// and 3 add a 4-byte targetSet, but the minimum has to hold for all the old versions.
constexpr std::size_t kOldHoleRecordMinSize = 1 + 4;

// Builds the number byte by byte, so neither the host's byte order nor the alignment of p matters.
std::int32_t LoadI32(const std::uint8_t* p) {
  return static_cast<std::int32_t>(
      static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
      (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
}

std::optional<CMarker> ReadMarker(CByteReader& in, bool withLinkedFlag) {
  const auto lat = static_cast<std::int32_t>(in.ReadU32Le());
  const auto lon = static_cast<std::int32_t>(in.ReadU32Le());
  const auto alt = static_cast<std::int32_t>(in.ReadU32Le());
  const bool linked = withLinkedFlag && in.ReadU8() != 0;
  // One check covers all the reads above, so no marker is made from a record that was cut short.
  if (!in.Ok()) return std::nullopt;
  std::optional<CMarker> marker(std::in_place, DecodeAngle(lat), DecodeAngle(lon),
                                DecodeHeight(alt));
  marker->linked = linked;
  return marker;
}

void StoreTriple(std::uint8_t* record, std::int32_t a, std::int32_t b, std::int32_t c) {
  const std::uint32_t values[3] = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b),
                                   static_cast<std::uint32_t>(c)};
  for (int i = 0; i < 3; ++i) {
    // Lowest byte first, whatever the host's byte order: 0x01020304 is stored as 04 03 02 01.
    for (int k = 0; k < 4; ++k) record[i * 4 + k] = static_cast<std::uint8_t>(values[i] >> (8 * k));
  }
}

void WriteTriple(CByteWriter& out, std::int32_t a, std::int32_t b, std::int32_t c) {
  StoreTriple(out.Extend(12), a, b, c);
}

void WriteMarkers(CByteWriter& out, const std::vector<CMarker>& markers) {
  // Space for all the records is requested in one call and then filled in steps of 12 bytes;
  // StoreTriple appends nothing itself.
  std::uint8_t* record = out.Extend(markers.size() * kMarkerRecordSize);
  for (const CMarker& m : markers) {
    StoreTriple(record, EncodeAngle(m.latitude), EncodeAngle(m.longitude),
                EncodeHeight(m.altitude));
    record += kMarkerRecordSize;
  }
}

bool ReadOffset(CByteReader& in, COffsetHistory& offset) {
  const auto lat = static_cast<std::int32_t>(in.ReadU32Le());
  const auto lon = static_cast<std::int32_t>(in.ReadU32Le());
  const auto alt = static_cast<std::int32_t>(in.ReadU32Le());
  // Checked before assigning, so a truncated triple leaves the offset unchanged.
  if (!in.Ok()) return false;
  offset.latitude = DecodeAngle(lat);
  offset.longitude = DecodeAngle(lon);
  offset.altitude = DecodeHeight(alt);
  return true;
}

void WriteOffset(CByteWriter& out, const COffsetHistory& offset) {
  WriteTriple(out, EncodeAngle(offset.latitude), EncodeAngle(offset.longitude),
              EncodeHeight(offset.altitude));
}

// Rebuilds the marker sets of one type of an old hole from its markers in file order: a linked
// marker continues a line from the previous marker of its type. The list only ever holds one
// separate-point set, which moves to the end whenever it receives a point; its place among the
// lines is tracked instead of moving it, so a long file rebuilds in linear time.
class COldLayoutRebuild {
 public:
  // Takes the markers in file order. For A, B unlinked, C, D linked and E unlinked: A and B become
  // points at place 0; C takes B out of the points and opens the line B, C; D extends that line; E
  // joins A and moves the points to place 1. Finish then gives the line B, C, D followed by the
  // points A, E.
  void Add(CMarker m) {
    if (!m.linked) {
      if (!points_) points_ = std::make_unique<CMarkerSet>(DisplayMode::Individual);
      points_->Append(std::move(m));
      pointsAt_ = lines_.size();
      return;
    }
    // True when no line has been opened since the last separate point, so the previous marker is
    // that point and the new line must start with it. Opening the line raises lines_.size(), which
    // makes the next linked marker extend the line instead.
    const bool pointsLast = points_ && pointsAt_ == lines_.size();
    if (pointsLast) {
      auto line = std::make_unique<CMarkerSet>(DisplayMode::Joined);
      points_->MoveAtTo(PosLast, *line);
      line->Append(std::move(m));
      lines_.push_back(std::move(line));
      // No empty set may reach the list; the next unlinked marker makes a new one.
      if (points_->markers.empty()) points_.reset();
    } else if (!lines_.empty()) {
      lines_.back()->Append(std::move(m));
    }
    // Otherwise there is nothing to continue and the marker is dropped.
  }

  bool Empty() const { return !points_ && lines_.empty(); }

  void Finish(CMarkerTypeList& list) {
    list.sets.clear();
    // Runs one step past the last line, so that points standing behind all the lines are still
    // placed: with one line and pointsAt_ 1, step 0 gives the line and step 1 the points. The sets
    // are moved out, so a rebuild can be finished only once.
    for (std::size_t i = 0; i <= lines_.size(); ++i) {
      if (points_ && i == pointsAt_) list.sets.push_back(std::move(points_));
      if (i < lines_.size()) list.sets.push_back(std::move(lines_[i]));
    }
    list.SetModified();
  }

 private:
  std::vector<std::unique_ptr<CMarkerSet>> lines_;
  std::unique_ptr<CMarkerSet> points_;
  std::size_t pointsAt_ = 0;
};

bool ReadOldLayout(CHole& hole, CByteReader& in, std::uint32_t version) {
  hole.comment.clear();
  const std::uint32_t listCount = in.ReadU32Le();
  if (!in.CountFits(listCount, kListRecordMinSize)) return false;
  const bool withLinked = version >= 1;
  // A marker takes 12 bytes in version 0 and 13 from version 1 on. Without the flag each marker
  // counts as unlinked, so a version 0 hole yields separate points only.
  const std::size_t markerSize = kMarkerRecordSize + (withLinked ? 1 : 0);
  bool fileHasTarget = false;
  for (std::uint32_t i = 0; i < listCount; ++i) {
    const std::uint32_t count = in.ReadU32Le();
    if (!in.CountFits(count, markerSize)) return false;
    if (MarkerTypeAt(i) == MarkerType::Tgt && count > 0) fileHasTarget = true;
    COldLayoutRebuild rebuild;
    for (std::uint32_t k = 0; k < count; ++k) {
      std::optional<CMarker> marker = ReadMarker(in, withLinked);
      if (!marker) return false;
      // Markers of lists beyond the known types are still read, because the next list starts right
      // after them.
      if (i < kMarkerTypeCount) rebuild.Add(std::move(*marker));
    }
    if (i < kMarkerTypeCount && !rebuild.Empty()) rebuild.Finish(hole.typeLists[MarkerTypeAt(i)]);
  }
  if (version >= 2) {
    // Four bytes wide here, while the current layout stores this flag in a single byte.
    hole.targetSet = in.ReadU32Le() != 0;
  } else {
    // Versions 0 and 1 store no flag, so the target counts as set when the file's Tgt list holds
    // at least one marker.
    hole.targetSet = fileHasTarget;
  }
  // The flag only served the rebuild. The sets now carry the line structure, so no marker keeps
  // it.
  hole.typeLists.ForEachExisting([](CMarkerTypeList& list) {
    for (auto& set : list.sets) {
      for (auto& m : set->markers) m.linked = false;
    }
  });
  return in.Ok();
}

bool ReadSet(CByteReader& in, CMarkerSet& set) {
  set.displayMode = DisplayModeOfNumber(static_cast<std::int32_t>(in.ReadU32Le()));
  set.closed = in.ReadU8() != 0;
  const std::uint32_t count = in.ReadU32Le();
  if (!in.CountFits(count, kMarkerRecordSize)) return false;
  // Takes the whole run of records at once, 36 bytes for 3 markers, so the loop can decode from
  // memory without checking the stream for each marker.
  const std::uint8_t* record = in.Take(std::size_t{count} * kMarkerRecordSize);
  if (!record) return false;
  set.markers.reserve(count);
  const auto first = static_cast<std::uint32_t>(CMarker::NewIdentities(count));
  for (std::uint32_t k = 0; k < count; ++k, record += kMarkerRecordSize) {
    set.markers.push_back(CMarker::Numbered(static_cast<std::int32_t>(first + k),
                                            DecodeAngle(LoadI32(record)),
                                            DecodeAngle(LoadI32(record + 4)),
                                            DecodeHeight(LoadI32(record + 8))));
  }
  return true;
}

// Reads the sets of list `type` of the hole; those of a type beyond the known ones are read
// and dropped. A list without sets is not made.
bool ReadTypeList(CByteReader& in, CHole& hole, std::uint32_t type) {
  const std::uint32_t setCount = in.ReadU32Le();
  if (!in.CountFits(setCount, kSetRecordMinSize)) return false;
  for (std::uint32_t s = 0; s < setCount; ++s) {
    if (type < kMarkerTypeCount) {
      // A set that fails stays in the hole half read. CCourse::ReadBinary discards such a hole;
      // any other caller must not use it after a false result.
      if (!ReadSet(in, *hole.typeLists[MarkerTypeAt(type)].CreateSet(DisplayMode::Individual))) {
        return false;
      }
    } else {
      CMarkerSet discarded;
      if (!ReadSet(in, discarded)) return false;
    }
  }
  return true;
}

bool ReadCurrentLayout(CHole& hole, CByteReader& in, std::uint32_t version) {
  if (!binary::ReadString(in, hole.comment)) return false;
  const std::uint32_t listCount = in.ReadU32Le();
  if (!in.CountFits(listCount, kListRecordMinSize)) return false;
  for (std::uint32_t i = 0; i < listCount; ++i) {
    if (!ReadTypeList(in, hole, i)) return false;
  }
  hole.targetSet = in.ReadU8() != 0;
  // Version 4 ends before the offset, which then stays as Clear left it.
  if (version >= 5 && !ReadOffset(in, hole.offset)) return false;
  return in.Ok();
}

std::size_t EstimatedRecordSize(const CHole& hole) {
  // Only a capacity hint. The fixed fields take at most 31 bytes: two length prefixes of up to 7
  // each, 4 for the list count, 1 for targetSet and 12 for the offset. The 64 leaves room to
  // spare.
  std::size_t size = 64 + hole.name.size() + hole.comment.size();
  for (const auto& list : hole.typeLists) {
    size += 4 + list.sets.size() * kSetRecordMinSize;
    size += static_cast<std::size_t>(list.MarkerCount()) * kMarkerRecordSize;
  }
  return size;
}

}  // namespace

bool CHole::ReadBinary(CByteReader& in, std::uint32_t version) {
  Clear();
  if (!binary::ReadString(in, name)) return false;
  // The name comes first in all versions; the layouts part after it, with version 3 the last old
  // one.
  return version <= 3 ? ReadOldLayout(*this, in, version) : ReadCurrentLayout(*this, in, version);
}

bool CHole::WriteBinary(CByteWriter& out) const {
  out.Reserve(EstimatedRecordSize(*this));
  bool ok = binary::WriteString(out, name);
  ok = binary::WriteString(out, comment) && ok;
  out.WriteU32Le(kMarkerTypeCount);
  for (const auto& list : typeLists) {
    out.WriteU32Le(static_cast<std::uint32_t>(list.sets.size()));
    for (const auto& set : list.sets) {
      out.WriteU32Le(static_cast<std::uint32_t>(NumberOfDisplayMode(set->displayMode)));
      out.WriteU8(set->closed ? 1 : 0);
      out.WriteU32Le(static_cast<std::uint32_t>(set->markers.size()));
      WriteMarkers(out, set->markers);
    }
  }
  out.WriteU8(targetSet ? 1 : 0);
  WriteOffset(out, offset);
  return ok && out.Ok();
}

bool CCourse::ReadBinary(CByteReader& in) {
  Clear();
  bool result = false;
  std::uint8_t signature[16];
  if (in.ReadBytes(signature, sizeof signature) &&
      std::memcmp(signature, binary::kSignature, sizeof signature) == 0) {
    const std::uint32_t fileVersion = in.ReadU32Le();
    result = in.Ok() && fileVersion <= binary::kCurrentVersion;
    // The version is stored only once accepted. The tests on it below are guarded by result, so
    // they do not act on a refused number.
    if (result) version = fileVersion;
    std::string skipped;
    // The header differs here: versions 0 and 1 have nothing before the name, version 2 a string
    // that is dropped, and later ones a block of 10 bytes.
    if (result && version == 2) result = binary::ReadString(in, skipped);
    if (result && version >= 3) result = in.Skip(binary::kReservedSize);
    if (result) result = binary::ReadString(in, name);
    if (result && version >= 4) {
      modificationTime = static_cast<std::int32_t>(in.ReadU32Le());
      result = binary::ReadString(in, comment);
    } else if (result) {
      modificationTime = 0;
    }
    // After a failure the count is 0 and nothing more is read; each later step is also guarded by
    // result.
    std::uint32_t holeCount = result ? in.ReadU32Le() : 0;
    // The 7-byte minimum leaves out the 12-byte offset because version 4 holes have none.
    const std::size_t minHole = version <= 3 ? kOldHoleRecordMinSize : kHoleRecordMinSize;
    if (result) result = in.CountFits(holeCount, minHole);
    if (result) holes.reserve(holeCount);
    for (std::uint32_t i = 0; result && i < holeCount; ++i) {
      holes.push_back(std::make_unique<CHole>());
      if (!holes.back()->ReadBinary(in, version)) {
        // Holes read before the failing one are kept, so a false result can come with a partly
        // filled course.
        holes.pop_back();
        result = false;
      }
    }
    if (result && version >= 5) result = ReadOffset(in, offset);
    // Bytes behind the record are neither read nor treated as an error.
    result = result && in.Ok();
  }
  ClearModified();
  return result;
}

bool CCourse::WriteBinary(CByteWriter& out) {
  std::vector<const CHole*> all;
  all.reserve(holes.size());
  // The pointers are only borrowed for the call; the course keeps owning its holes.
  for (const auto& h : holes) all.push_back(h.get());
  return WriteBinary(out, all);
}

// Writes the given holes in the given order under this course's own name, comment and offset, so a
// selection can be written as a course. The pointers are dereferenced unchecked and must not be
// null. The course's own modification time is changed as well.
bool CCourse::WriteBinary(CByteWriter& out, const std::vector<const CHole*>& holeList) {
  modificationTime = binary::CurrentModificationTime();
  out.WriteBytes(binary::kSignature, sizeof binary::kSignature);
  out.WriteU32Le(binary::kCurrentVersion);
  // Ten '0' characters, not zero bytes, and without a length in front; the reader skips them by
  // size for versions 3 and up.
  const std::array<std::uint8_t, binary::kReservedSize> reserved = [] {
    std::array<std::uint8_t, binary::kReservedSize> r{};
    r.fill('0');
    return r;
  }();
  out.WriteBytes(reserved.data(), reserved.size());
  bool ok = binary::WriteString(out, name);
  out.WriteU32Le(static_cast<std::uint32_t>(modificationTime));
  ok = binary::WriteString(out, comment) && ok;
  out.WriteU32Le(static_cast<std::uint32_t>(holeList.size()));
  // Each hole is written even after one has failed, since the call stands before "&& ok". The hole
  // count is already in the block, and the failure shows only in the result.
  for (const CHole* hole : holeList) ok = hole->WriteBinary(out) && ok;
  WriteOffset(out, offset);
  return ok && out.Ok();
}
