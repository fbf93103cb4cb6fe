#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What stopped a reader first: the data ended early, a count promised more records than the
// bytes left can hold, or a value made no sense.
enum class ReadFault { None, CutShort, CountTooLarge, BadValue };

// Bounds-checked reader over a block of bytes. Every read past the end sets the error state
// and yields zeros; nothing read from the block is trusted beyond the bytes left.
class CByteReader {
 public:
  CByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  explicit CByteReader(const std::vector<std::uint8_t>& block)
      : CByteReader(block.data(), block.size()) {}

  bool Ok() const { return ok_; }
  void Fail(ReadFault fault = ReadFault::BadValue) { FailAt(fault, pos_); }
  std::size_t Remaining() const { return ok_ ? size_ - pos_ : 0; }
  std::size_t Position() const { return pos_; }
  std::size_t Size() const { return size_; }
  // The first fault and the byte it concerns: the end of the data for a cut, the start of the
  // count for a count too large.
  ReadFault Fault() const { return fault_; }
  std::size_t FaultPosition() const { return faultPosition_; }
  // True when n more bytes can be read; fails the stream otherwise.
  bool Require(std::uint64_t n);
  // True when `count` records of at least recordSize bytes can follow; fails the stream
  // otherwise. The count is the u32 just read.
  bool CountFits(std::uint64_t count, std::size_t recordSize);

  std::uint8_t ReadU8();
  std::uint16_t ReadU16Le();
  std::uint32_t ReadU32Le();
  std::uint64_t ReadU64Le();
  std::uint16_t ReadU16Be();
  std::uint32_t ReadU32Be();
  std::uint64_t ReadU64Be();
  bool ReadBytes(void* out, std::size_t n);
  bool ReadString(std::string& out, std::size_t n);
  bool Skip(std::uint64_t n);
  // Hands out the next n bytes and moves past them; nullptr (and the error state) when fewer
  // are left.
  const std::uint8_t* Take(std::size_t n) {
    if (!Require(n)) return nullptr;
    const std::uint8_t* p = data_ + pos_;
    pos_ += n;
    return p;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  void FailAt(ReadFault fault, std::size_t position) {
    if (ok_) {
      fault_ = fault;
      faultPosition_ = position;
    }
    ok_ = false;
  }

  std::size_t pos_ = 0;
  bool ok_ = true;
  ReadFault fault_ = ReadFault::None;
  std::size_t faultPosition_ = 0;
};

// Appends bytes to a growable block.
class CByteWriter {
 public:
  explicit CByteWriter(std::vector<std::uint8_t>& block) : block_(block) {}

  bool Ok() const { return ok_; }
  void Fail() { ok_ = false; }
  // Makes room for at least `extra` more bytes. The block grows by at least half its size, so
  // that writers reserving record by record still copy it only a logarithmic number of times.
  void Reserve(std::size_t extra) {
    const std::size_t needed = block_.size() + extra;
    if (needed > block_.capacity()) block_.reserve(std::max(needed, block_.capacity() * 3 / 2));
  }

  void WriteU8(std::uint8_t v) { block_.push_back(v); }
  void WriteU16Le(std::uint16_t v);
  void WriteU32Le(std::uint32_t v);
  void WriteU16Be(std::uint16_t v);
  void WriteU32Be(std::uint32_t v);
  void WriteU64Be(std::uint64_t v);
  void WriteBytes(const void* data, std::size_t n);
  // Grows the block by n bytes and hands out where they start, for writers of long runs of
  // fixed-size records.
  std::uint8_t* Extend(std::size_t n) {
    block_.resize(block_.size() + n);
    return block_.data() + block_.size() - n;
  }

 private:
  std::vector<std::uint8_t>& block_;
  bool ok_ = true;
};
