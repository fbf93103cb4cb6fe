#include "formats/course_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "formats/big_endian_stream.h"
#include "formats/binary_encoding.h"
#include "formats/byte_stream.h"
#include "formats/file_io.h"
#include "formats/xml_chunk_printer.h"
#include "formats/xml_course_reader.h"
#include "formats/xml_limits.h"
#include "model/course.h"

std::optional<CourseFileFormat> FormatForExtension(std::string_view extension) {
  if (extension == "pvs") return CourseFileFormat::Binary;
  if (extension == "pvsx") return CourseFileFormat::Xml;
  if (extension == "pvsb") return CourseFileFormat::BigEndian;
  return std::nullopt;
}

std::string ExtensionOf(const std::filesystem::path& path) {
  const std::string ext = path.filename().extension().string();
  return ext.empty() ? ext : ext.substr(1);
}

std::string TitleOf(const std::filesystem::path& path) {
  return path.filename().stem().string();
}

namespace {

// Enough of a file to see its signature and version in every format.
constexpr std::size_t kHeadSize = 4096;
constexpr std::size_t kSignatureSize = sizeof binary::kSignature;
constexpr std::size_t kSignatureTextSize = sizeof binary::kSignatureText - 1;

std::string CutShortAt(std::size_t position) {
  return "cut short at byte " + std::to_string(position);
}

std::string UnsupportedVersion(std::uint32_t version) {
  return "version " + std::to_string(version) + " not supported";
}

std::string BinaryHeadFault(const std::uint8_t* data, std::size_t size) {
  if (std::memcmp(data, binary::kSignature, std::min(size, kSignatureSize)) != 0) {
    return "bad signature";
  }
  if (size < kSignatureSize + 4) return CutShortAt(size);
  CByteReader in(data + kSignatureSize, 4);
  const std::uint32_t version = in.ReadU32Le();
  return version > binary::kCurrentVersion ? UnsupportedVersion(version) : std::string();
}

std::string BigEndianHeadFault(const std::uint8_t* data, std::size_t size) {
  // The byte-order mark, the signature's count, its units, the version.
  CByteReader in(data, size);
  in.ReadU8();
  const std::uint32_t count = in.ReadU32Be();
  if (!in.Ok()) return CutShortAt(size);
  if (count != kSignatureTextSize) return "bad signature";
  for (std::size_t k = 0; k < kSignatureTextSize; ++k) {
    const std::uint16_t unit = in.ReadU16Be();
    if (!in.Ok()) return CutShortAt(size);
    if (static_cast<char>(unit & 0xFF) != binary::kSignatureText[k]) return "bad signature";
  }
  const std::uint32_t version = in.ReadU32Be();
  if (!in.Ok()) return CutShortAt(size);
  return version > binary::kCurrentVersion ? UnsupportedVersion(version) : std::string();
}

std::string XmlHeadFault(const std::uint8_t* data, std::size_t size) {
  std::size_t i = 0;
  if (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) i = 3;
  while (i < size && (data[i] == ' ' || (data[i] >= '\t' && data[i] <= '\r'))) ++i;
  if (i < size && data[i] == '<') return {};
  return "not an XML file";
}

std::string StreamFault(const CByteReader& in) {
  switch (in.Fault()) {
    case ReadFault::CutShort:
      return CutShortAt(in.FaultPosition());
    case ReadFault::CountTooLarge:
      return "the count at byte " + std::to_string(in.FaultPosition()) +
             " is larger than the file (which ends at byte " + std::to_string(in.Size()) + ")";
    case ReadFault::BadValue:
      return "a bad value at byte " + std::to_string(in.FaultPosition());
    case ReadFault::None:
      break;
  }
  return "not a readable course file";
}

// The line of a byte of the text, counted as an editor counts them.
std::size_t LineAt(const char* text, std::size_t offset) {
  return 1 + static_cast<std::size_t>(std::count(text, text + offset, '\n'));
}

std::string MalformedXml(const char* text, XmlFault fault, std::size_t offset) {
  return "malformed XML at line " + std::to_string(LineAt(text, offset)) + " (" +
         CXmlPullParser::FaultWords(fault) + ")";
}

// The course is built as the text is parsed, where it lies. `owned` is the caller's block when
// it may be let go once read.
bool ReadXmlBytes(std::span<const std::uint8_t> bytes, FileBytes* owned, CCourse& course,
                  const std::string& defaultName, XmlMarkerPath markers, std::string& reason) {
  const auto* text = reinterpret_cast<const char*>(bytes.data());
  std::size_t size = bytes.size();
  // A file cut off by a crash may be padded out with zero bytes; they were always read as the
  // end of the text.
  while (size > 0 && text[size - 1] == '\0') --size;
  CXmlPullParser parser(text, size);
  CXmlCourseReader in(parser, size, kMemoryPerFileByte * size + kMemoryAllowance);
  in.markerPath = markers;
  bool read = false;
  try {
    read = course.ReadXml(in, defaultName);
  } catch (const SXmlCourseTooBig&) {
    // What is built so far goes; the whole text is then counted for the message, and a fault
    // further on still says the file is malformed.
    course.Clear();
    const SXmlShape shape = MeasureXml(text, size);
    reason = shape.fault != XmlFault::None ? MalformedXml(text, shape.fault, shape.faultOffset)
                                           : XmlLimitFault(shape, size);
    return false;
  }
  if (parser.Fault() != XmlFault::None) {
    reason = MalformedXml(text, parser.Fault(), parser.FaultOffset());
    course.Clear();
    return false;
  }
  // Swapped out, not assigned from {}: that clears the bytes but keeps their block.
  if (owned) FileBytes().swap(*owned);
  if (read) return true;
  reason = in.courseFault.empty() ? "not a readable course file" : in.courseFault;
  return false;
}

constexpr char kNulInText[] = "a name or comment holds a NUL character, which XML cannot carry";

// Prints the XML file into the sink as it is made; false when a text cannot be carried (then
// nothing reaches the sink) or the sink refused a piece.
bool StreamXml(CCourse& course, const FileChunkSink& put) {
  if (!course.XmlCanHoldTexts()) return false;
  CXmlChunkPrinter printer([&put](const char* data, std::size_t size) {
    return put(reinterpret_cast<const std::uint8_t*>(data), size);
  });
  return course.WriteXml(printer) && printer.Finish();
}

bool WriteXmlBytes(CCourse& course, std::vector<std::uint8_t>& bytes) {
  return StreamXml(course, [&bytes](const std::uint8_t* data, std::size_t size) {
    bytes.insert(bytes.end(), data, data + size);
    return true;
  });
}

bool ReadInFormat(CourseFileFormat format, std::span<const std::uint8_t> bytes, FileBytes* owned,
                  CCourse& course, const std::string& defaultName, XmlMarkerPath xmlMarkers,
                  std::string& reason) {
  switch (format) {
    case CourseFileFormat::Binary: {
      CByteReader in(bytes.data(), bytes.size());
      if (!course.ReadBinary(in)) {
        reason = StreamFault(in);
        return false;
      }
      if (course.name.empty()) course.name = defaultName;
      return true;
    }
    case CourseFileFormat::Xml:
      return ReadXmlBytes(bytes, owned, course, defaultName, xmlMarkers, reason);
    case CourseFileFormat::BigEndian: {
      CBigEndianReader in(bytes.data(), bytes.size());
      if (!course.ReadBigEndian(in, defaultName)) {
        reason = StreamFault(in.Stream());
        return false;
      }
      return true;
    }
  }
  return false;
}

const char* NonFiniteCoordinate(double lat, double lon, double alt) {
  if (!std::isfinite(lat)) return "latitude";
  if (!std::isfinite(lon)) return "longitude";
  if (!std::isfinite(alt)) return "altitude";
  return nullptr;
}

// Every drawing and distance assumes finite coordinates; the binary file cannot even hold
// others, so the other formats must not bring them in.
std::string NonFiniteFault(const CCourse& course) {
  const auto& offset = course.offset;
  if (const char* which = NonFiniteCoordinate(offset.latitude, offset.longitude, offset.altitude)) {
    return std::string("the course offset's ") + which + " is not a finite number";
  }
  for (std::size_t i = 0; i < course.holes.size(); ++i) {
    const CHole& hole = *course.holes[i];
    const std::string where = "hole " + std::to_string(i + 1) + ": ";
    const auto& o = hole.offset;
    if (const char* which = NonFiniteCoordinate(o.latitude, o.longitude, o.altitude)) {
      return where + "the offset's " + which + " is not a finite number";
    }
    for (const auto& list : hole.typeLists) {
      for (const auto& set : list.sets) {
        for (const auto& m : set->markers) {
          if (const char* which = NonFiniteCoordinate(m.latitude, m.longitude, m.altitude)) {
            return where + "a marker's " + which + " is not a finite number";
          }
        }
      }
    }
  }
  return {};
}

// A course refused after it was read is emptied as its reader empties one it refuses: no
// value that is not finite stays in it.
void ResetAfterRefusal(CourseFileFormat format, CCourse& course) {
  if (format == CourseFileFormat::Xml) {
    course.ResetToDefault();
  } else {
    course.Clear();
  }
}

}  // namespace

std::string CourseHeadFault(CourseFileFormat format, const std::uint8_t* data, std::size_t size) {
  if (size == 0) return "the file is empty";
  switch (format) {
    case CourseFileFormat::Binary:
      return BinaryHeadFault(data, size);
    case CourseFileFormat::Xml:
      return XmlHeadFault(data, size);
    case CourseFileFormat::BigEndian:
      return BigEndianHeadFault(data, size);
  }
  return {};
}

namespace {

template <typename Bytes>
bool ReadHeadFirst(const std::filesystem::path& path, CourseFileFormat format, Bytes& bytes,
                   std::string* reason) {
  return ReadFileBytes(path, bytes, reason, kHeadSize,
                       [format](const std::uint8_t* head, std::size_t size) {
                         return CourseHeadFault(format, head, size).empty();
                       });
}

}  // namespace

bool ReadCourseFileBytes(const std::filesystem::path& path, CourseFileFormat format,
                         FileBytes& bytes, std::string* reason) {
  return ReadHeadFirst(path, format, bytes, reason);
}

bool ReadCourseFileBytes(const std::filesystem::path& path, CourseFileFormat format,
                         std::vector<std::uint8_t>& bytes, std::string* reason) {
  return ReadHeadFirst(path, format, bytes, reason);
}

namespace {

bool ReadCourse(CourseFileFormat format, std::span<const std::uint8_t> bytes, FileBytes* owned,
                CCourse& course, const std::string& defaultName, XmlMarkerPath xmlMarkers,
                std::string* reason) {
  // A block that does not even start like the format is refused as each reader refuses a
  // wrong signature or text that is no XML: with an empty course.
  std::string why = CourseHeadFault(format, bytes.data(), bytes.size());
  bool ok = false;
  if (why.empty()) {
    try {
      ok = ReadInFormat(format, bytes, owned, course, defaultName, xmlMarkers, why);
      // Fixed-point binary values are always finite.
      if (ok && format != CourseFileFormat::Binary) why = NonFiniteFault(course);
      if (ok && !why.empty()) {
        ok = false;
        ResetAfterRefusal(format, course);
      }
    } catch (const std::bad_alloc&) {
      // Let go of what was read, so that whoever reports the failure has memory again.
      course.Clear();
      why = "out of memory";
    }
  } else {
    course.Clear();
  }
  if (reason) *reason = ok ? std::string() : why;
  return ok;
}

}  // namespace

bool ReadCourseBytes(CourseFileFormat format, std::span<const std::uint8_t> bytes, CCourse& course,
                     const std::string& defaultName, std::string* reason) {
  return ReadCourse(format, bytes, nullptr, course, defaultName, XmlMarkerPath::Plain, reason);
}

bool ReadCourseBytes(CourseFileFormat format, FileBytes&& bytes, CCourse& course,
                     const std::string& defaultName, std::string* reason) {
  return ReadCourse(format, bytes, &bytes, course, defaultName, XmlMarkerPath::Plain, reason);
}

bool ReadXmlCourseBytes(std::span<const std::uint8_t> bytes, CCourse& course,
                        const std::string& defaultName, XmlMarkerPath markers,
                        std::string* reason) {
  return ReadCourse(CourseFileFormat::Xml, bytes, nullptr, course, defaultName, markers, reason);
}

bool WriteCourseBytes(CourseFileFormat format, CCourse& course, std::vector<std::uint8_t>& bytes,
                      std::string* reason) {
  bytes.clear();
  bool ok = false;
  std::string why;
  try {
    switch (format) {
      case CourseFileFormat::Binary: {
        CByteWriter out(bytes);
        ok = course.WriteBinary(out);
        break;
      }
      case CourseFileFormat::Xml:
        ok = WriteXmlBytes(course, bytes);
        if (!ok) why = kNulInText;
        break;
      case CourseFileFormat::BigEndian: {
        CBigEndianWriter out(bytes);
        ok = course.WriteBigEndian(out);
        break;
      }
    }
    if (!ok && why.empty()) why = "a name or comment is too long for the format";
  } catch (const std::bad_alloc&) {
    why = "out of memory";
  }
  if (!ok) bytes = {};
  if (reason) *reason = why;
  return ok;
}

bool SaveCourseFile(CourseFileFormat format, CCourse& course, const std::filesystem::path& path,
                    bool& contentFault, FileWriteFailure* failure, std::string* reason) {
  contentFault = false;
  if (format != CourseFileFormat::Xml) {
    std::vector<std::uint8_t> bytes;
    if (!WriteCourseBytes(format, course, bytes, reason)) {
      contentFault = true;
      return false;
    }
    return WriteFileSafely(path, bytes, failure, reason);
  }
  if (!course.XmlCanHoldTexts()) {
    contentFault = true;
    if (reason) *reason = kNulInText;
    return false;
  }
  return WriteFileSafely(
      path, [&course](const FileChunkSink& put) { return StreamXml(course, put); }, failure,
      reason);
}
