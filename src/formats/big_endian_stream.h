#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/byte_stream.h"

// Reads the primitives of the big-endian course file from a block of bytes: numbers most
// significant byte first, text as 16-bit units. A read past the end sets the error state and
// yields zeros; nothing read is trusted beyond the bytes left.
class CBigEndianReader {
 public:
  // Reads the byte-order mark, which carries nothing; an empty block fails here.
  CBigEndianReader(const std::uint8_t* data, std::size_t size);
  explicit CBigEndianReader(const std::vector<std::uint8_t>& block)
      : CBigEndianReader(block.data(), block.size()) {}

  bool Ok() const { return in_.Ok(); }
  // The underlying stream, for its fault and position.
  const CByteReader& Stream() const { return in_; }
  // Fails the stream unless count records of at least recordSize bytes can still follow.
  bool CountFits(std::uint64_t count, std::size_t recordSize);

  bool ReadBool() { return in_.ReadU8() != 0; }
  std::uint32_t ReadUInt32() { return in_.ReadU32Be(); }
  double ReadDouble();
  // A u32 count of 16-bit units; each unit gives one character, its low byte.
  bool ReadString(std::string& out);

 private:
  CByteReader in_;
};

// Appends the primitives of the big-endian course file to a block.
class CBigEndianWriter {
 public:
  // Writes the byte-order mark.
  explicit CBigEndianWriter(std::vector<std::uint8_t>& block);

  bool Ok() const { return out_.Ok(); }
  void Reserve(std::size_t extra) { out_.Reserve(extra); }

  void WriteBool(bool value) { out_.WriteU8(value ? 1 : 0); }
  void WriteUInt32(std::uint32_t value) { out_.WriteU32Be(value); }
  void WriteDouble(double value);
  // Each 8-bit character as one unit with a zero high byte; false for a string whose length
  // does not fit the 32-bit count.
  bool WriteString(const std::string& text);

 private:
  CByteWriter out_;
};
