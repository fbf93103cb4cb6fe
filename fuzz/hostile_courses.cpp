/*
 * Builds course files in memory, as binary, big-endian or XML, by writing a header and then
 * repeating one minimal record as often as the caller asks. The binary builders write through a
 * CByteWriter into the vector they return; the little-endian ones share BinaryHeader, and the
 * records after it must have the layout of the version they pass. The XML builders join an opening
 * tag, repeated pieces and a closing tag.
 */
#include "hostile_courses.h"

#include <algorithm>

#include "formats/binary_encoding.h"
#include "formats/byte_stream.h"

namespace hostile {
namespace {

// Leaves the course element open, so each builder that starts with it must append "</course>"
// itself.
constexpr char kCourseStart[] =
    "<course guid=\"{5BEEB2BB-3139-43bf-9088-2267538100B9}\" version=\"5\" lbfd=\"1\" "
    "name=\"hostile\">";

void BinaryHeader(CByteWriter& out, std::uint32_t version, std::size_t holes) {
  out.WriteBytes(binary::kSignature, sizeof binary::kSignature);
  out.WriteU32Le(version);
  // These are ten '0' characters, not zero bytes; with its terminator the literal holds 11 bytes,
  // the most kReservedSize may ask for.
  if (version >= 3) out.WriteBytes("0000000000", binary::kReservedSize);
  binary::WriteString(out, "hostile");
  if (version >= 4) {
    out.WriteU32Le(0);
    binary::WriteString(out, "");
  }
  // The count must match the records the caller appends, and must fit in 32 bits.
  out.WriteU32Le(static_cast<std::uint32_t>(holes));
}

std::string Repeated(const std::string& piece, std::size_t count) {
  std::string text;
  text.reserve(piece.size() * count);
  for (std::size_t i = 0; i < count; ++i) text += piece;
  return text;
}

}  // namespace

std::vector<std::uint8_t> EmptyHolesBinary(std::size_t holes) {
  std::vector<std::uint8_t> bytes;
  CByteWriter out(bytes);
  BinaryHeader(out, 0, holes);
  // One length byte and a 32-bit list count make 5 zero bytes, so 1000 holes add 5000. The vector
  // grows directly, and the writer is not used afterwards.
  bytes.resize(bytes.size() + 5 * holes, 0);
  return bytes;
}

std::vector<std::uint8_t> EmptySetsBinary(std::size_t holes) {
  std::vector<std::uint8_t> bytes;
  CByteWriter out(bytes);
  BinaryHeader(out, 4, holes);
  for (std::size_t i = 0; i < holes; ++i) {
    out.WriteU8(0);     // name
    out.WriteU8(0);     // comment
    out.WriteU32Le(1);  // one list
    out.WriteU32Le(1);  // with one set
    out.WriteU32Le(0);  // of separate points
    out.WriteU8(0);     // not closed
    out.WriteU32Le(0);  // without markers
    out.WriteU8(0);     // targetSet
  }
  return bytes;
}

std::vector<std::uint8_t> LinkedMarkersBinary(std::size_t markers) {
  std::vector<std::uint8_t> bytes;
  CByteWriter out(bytes);
  BinaryHeader(out, 1, 1);
  out.WriteU8(0);     // no name
  out.WriteU32Le(1);  // one list
  out.WriteU32Le(static_cast<std::uint32_t>(markers));
  for (std::size_t i = 0; i < markers; ++i) {
    // Taken afresh for each marker, since growing the vector can move its storage. The last byte
    // is the link flag: five markers get 0, 1, 0, 1, 0.
    std::uint8_t* record = out.Extend(13);
    std::fill(record, record + 12, 0);
    record[12] = static_cast<std::uint8_t>(i % 2);
  }
  return bytes;
}

std::vector<std::uint8_t> EmptyHolesBigEndian(std::size_t holes) {
  std::vector<std::uint8_t> bytes;
  CByteWriter out(bytes);
  out.WriteU8(1);
  // The count leaves out the terminator, as the loop below does.
  out.WriteU32Be(sizeof binary::kSignatureText - 1);
  for (const char* c = binary::kSignatureText; *c; ++c)
    out.WriteU16Be(static_cast<std::uint8_t>(*c));
  out.WriteU32Be(5);
  for (const std::uint32_t count : {0u, 0u}) out.WriteU32Be(count);  // reserved, name
  out.WriteU32Be(0);                                                 // time
  out.WriteU32Be(0);                                                 // comment
  out.WriteU32Be(static_cast<std::uint32_t>(holes));
  // Name, comment, list count, targetSet and a zero offset: 37 bytes.
  bytes.resize(bytes.size() + 37 * holes, 0);
  // The same size as the offset in a hole's 37 bytes: 4 + 4 + 4 + 1 + 24.
  bytes.resize(bytes.size() + 24, 0);
  return bytes;
}

std::string BareHolesXml(std::size_t holes) {
  return kCourseStart + Repeated("<hole/>", holes) + "</course>";
}

std::string EmptySetsXml(std::size_t holes) {
  return kCourseStart + Repeated("<hole><markertype><markerset/></markertype></hole>", holes) +
         "</course>";
}

std::string TextAndElementsXml(std::size_t count) {
  return kCourseStart + Repeated("x<a/>", count) + "</course>";
}

std::string ManyAttributesXml(std::size_t attributes) {
  std::string text = "<course guid=\"{5BEEB2BB-3139-43bf-9088-2267538100B9}\" version=\"5\"";
  // Numbered names keep the attributes distinct, as XML requires within one element; the rows
  // below may reuse them.
  for (std::size_t i = 0; i < attributes; ++i) text += " a" + std::to_string(i) + "=\"\"";
  return text + "/>";
}

std::string AttributeRowsXml(std::size_t elements, std::size_t attributes) {
  std::string row = "<hole";
  for (std::size_t i = 0; i < attributes; ++i) row += " a" + std::to_string(i) + "=\"\"";
  row += "/>";
  return kCourseStart + Repeated(row, elements) + "</course>";
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

}  // namespace hostile
