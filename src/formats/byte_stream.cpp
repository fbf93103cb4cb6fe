/*
 * Moves integers, raw bytes and text between memory and a block in a fixed byte order, whatever
 * the host uses. Each read asks Require for its bytes before it touches data_ or moves pos_. The
 * first failure lasts, so later reads yield zeros or false and a caller can check once after a run
 * of reads. The writers append at the end of the block.
 */
#include "formats/byte_stream.h"

#include <cstring>

bool CByteReader::Require(std::uint64_t n) {
  if (!ok_) return false;
  // Compares with the bytes left instead of adding n to pos_, which could wrap for a huge n. This
  // relies on pos_ never passing size_.
  if (n > size_ - pos_) {
    FailAt(ReadFault::CutShort, size_);
    return false;
  }
  return true;
}

bool CByteReader::CountFits(std::uint64_t count, std::size_t recordSize) {
  if (!ok_) return false;
  // Dividing avoids the overflow that count * recordSize could have; recordSize must not be zero.
  // With 50 bytes left and records of 12, up to 4 fit.
  if (count > (size_ - pos_) / recordSize) {
    // The fault is placed at the count itself, taken to be the 4 bytes just read.
    FailAt(ReadFault::CountTooLarge, pos_ >= 4 ? pos_ - 4 : 0);
    return false;
  }
  return true;
}

std::uint8_t CByteReader::ReadU8() {
  if (!Require(1)) return 0;
  return data_[pos_++];
}

std::uint16_t CByteReader::ReadU16Le() {
  if (!Require(2)) return 0;
  const std::uint8_t* p = data_ + pos_;
  pos_ += 2;
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t CByteReader::ReadU32Le() {
  if (!Require(4)) return 0;
  const std::uint8_t* p = data_ + pos_;
  pos_ += 4;
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint64_t CByteReader::ReadU64Le() {
  // Two separate statements fix the order of the halves. With 6 bytes left the first half is read
  // and the second fails as 0, so the value means nothing unless Ok() holds.
  const std::uint64_t low = ReadU32Le();
  const std::uint64_t high = ReadU32Le();
  return low | (high << 32);
}

std::uint16_t CByteReader::ReadU16Be() {
  if (!Require(2)) return 0;
  const std::uint8_t* p = data_ + pos_;
  pos_ += 2;
  return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

std::uint32_t CByteReader::ReadU32Be() {
  if (!Require(4)) return 0;
  const std::uint8_t* p = data_ + pos_;
  pos_ += 4;
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
         (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

std::uint64_t CByteReader::ReadU64Be() {
  const std::uint64_t high = ReadU32Be();
  const std::uint64_t low = ReadU32Be();
  return (high << 32) | low;
}

bool CByteReader::ReadBytes(void* out, std::size_t n) {
  if (!Require(n)) return false;
  // An empty block may have a null data_, which memcpy must not be given even for 0 bytes.
  if (n > 0) std::memcpy(out, data_ + pos_, n);
  pos_ += n;
  return true;
}

bool CByteReader::ReadString(std::string& out, std::size_t n) {
  if (!Require(n)) return false;
  out.assign(reinterpret_cast<const char*>(data_ + pos_), n);
  pos_ += n;
  return true;
}

bool CByteReader::Skip(std::uint64_t n) {
  if (!Require(n)) return false;
  // The narrowing loses nothing, as Require has just bounded n by the block size.
  pos_ += static_cast<std::size_t>(n);
  return true;
}

void CByteWriter::WriteU16Le(std::uint16_t v) {
  WriteU8(static_cast<std::uint8_t>(v));
  WriteU8(static_cast<std::uint8_t>(v >> 8));
}

void CByteWriter::WriteU32Le(std::uint32_t v) {
  const std::uint8_t b[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                             static_cast<std::uint8_t>(v >> 16),
                             static_cast<std::uint8_t>(v >> 24)};
  WriteBytes(b, 4);
}

void CByteWriter::WriteU16Be(std::uint16_t v) {
  WriteU8(static_cast<std::uint8_t>(v >> 8));
  WriteU8(static_cast<std::uint8_t>(v));
}

void CByteWriter::WriteU32Be(std::uint32_t v) {
  const std::uint8_t b[4] = {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                             static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
  WriteBytes(b, 4);
}

void CByteWriter::WriteU64Be(std::uint64_t v) {
  // High half first, which together with WriteU32Be puts all eight bytes in descending order.
  WriteU32Be(static_cast<std::uint32_t>(v >> 32));
  WriteU32Be(static_cast<std::uint32_t>(v));
}

void CByteWriter::WriteBytes(const void* data, std::size_t n) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  block_.insert(block_.end(), p, p + n);
}
