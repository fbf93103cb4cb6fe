#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Bounds-checked reader over a block of bytes. Every read past the end sets the error state
// and yields zeros; nothing read from the block is trusted beyond the bytes left.
class CByteReader {
 public:
  CByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  explicit CByteReader(const std::vector<std::uint8_t>& block)
      : CByteReader(block.data(), block.size()) {}

  bool Ok() const { return ok_; }
  void Fail() { ok_ = false; }
  std::size_t Remaining() const { return ok_ ? size_ - pos_ : 0; }
  std::size_t Position() const { return pos_; }
  // True when n more bytes can be read; fails the stream otherwise.
  bool Require(std::uint64_t n);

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
  std::size_t pos_ = 0;
  bool ok_ = true;
};

// Appends bytes to a growable block.
class CByteWriter {
 public:
  explicit CByteWriter(std::vector<std::uint8_t>& block) : block_(block) {}

  bool Ok() const { return ok_; }
  void Fail() { ok_ = false; }
  void Reserve(std::size_t extra) { block_.reserve(block_.size() + extra); }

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
