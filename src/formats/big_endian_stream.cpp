/*
 * Turns typed values into big-endian bytes and back on top of CByteReader and CByteWriter, which
 * keep the position and the error state. Both constructors handle the leading byte, so the data
 * calls start at offset 1.
 */
#include "formats/big_endian_stream.h"

#include <bit>
#include <limits>

CBigEndianReader::CBigEndianReader(const std::uint8_t* data, std::size_t size) : in_(data, size) {
  in_.ReadU8();
}

bool CBigEndianReader::CountFits(std::uint64_t count, std::size_t recordSize) {
  return in_.CountFits(count, recordSize);
}

double CBigEndianReader::ReadDouble() {
  return std::bit_cast<double>(in_.ReadU64Be());
}

bool CBigEndianReader::ReadString(std::string& out) {
  const std::uint32_t count = in_.ReadU32Be();
  // Checked before resize, so a huge count in a short block allocates nothing.
  if (!CountFits(count, 2)) return false;
  out.resize(count);
  for (char& c : out) c = static_cast<char>(in_.ReadU16Be() & 0xFF);
  return in_.Ok();
}

CBigEndianWriter::CBigEndianWriter(std::vector<std::uint8_t>& block) : out_(block) {
  out_.WriteU8(0x01);
}

void CBigEndianWriter::WriteDouble(double value) {
  out_.WriteU64Be(std::bit_cast<std::uint64_t>(value));
}

bool CBigEndianWriter::WriteString(const std::string& text) {
  if (text.size() > std::numeric_limits<std::uint32_t>::max()) return false;
  out_.WriteU32Be(static_cast<std::uint32_t>(text.size()));
  // The cast prevents sign extension: 0xE9 goes out as 00 E9, not FF E9.
  for (const char c : text) out_.WriteU16Be(static_cast<std::uint8_t>(c));
  return true;
}
