#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "formats/binary_encoding.h"

// The yardstick for reading binary course files: the bytes decoded by a plain loop into one
// vector of plain structs, with no model. Version 5 records only, narrow strings.
struct SPlainMarker {
  double latitude;
  double longitude;
  double altitude;
};

class CPlainDecoder {
 public:
  CPlainDecoder(const std::uint8_t* data, std::size_t size) : at_(data), end_(data + size) {}
  explicit CPlainDecoder(const std::vector<std::uint8_t>& bytes)
      : CPlainDecoder(bytes.data(), bytes.size()) {}

  // The markers of every hole in file order; false when the bytes end early.
  bool Decode(std::vector<SPlainMarker>& out) {
    if (!Skip(16 + 4 + 10) || !SkipString()) return false;
    if (!Skip(4) || !SkipString()) return false;
    const std::uint32_t holes = U32();
    for (std::uint32_t h = 0; ok_ && h < holes; ++h) {
      if (!SkipString() || !SkipString()) return false;
      const std::uint32_t lists = U32();
      for (std::uint32_t l = 0; ok_ && l < lists; ++l) {
        const std::uint32_t sets = U32();
        for (std::uint32_t s = 0; ok_ && s < sets; ++s) {
          Skip(4 + 1);
          const std::uint32_t count = U32();
          if (!ok_ || static_cast<std::size_t>(end_ - at_) / 12 < count) return false;
          for (std::uint32_t k = 0; k < count; ++k, at_ += 12) {
            out.push_back({binary::DecodeAngle(I32(at_)), binary::DecodeAngle(I32(at_ + 4)),
                           binary::DecodeHeight(I32(at_ + 8))});
          }
        }
      }
      Skip(1 + 12);
    }
    return Skip(12);
  }

 private:
  static std::int32_t I32(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return static_cast<std::int32_t>(v);
  }
  bool Skip(std::size_t n) {
    if (static_cast<std::size_t>(end_ - at_) < n) ok_ = false;
    if (ok_) at_ += n;
    return ok_;
  }
  std::uint32_t U32() {
    if (!Skip(4)) return 0;
    return static_cast<std::uint32_t>(I32(at_ - 4));
  }
  bool SkipString() {
    if (!Skip(1)) return false;
    std::size_t length = at_[-1];
    if (length == 0xFF) {
      if (!Skip(2)) return false;
      length = static_cast<std::size_t>(at_[-2] | (at_[-1] << 8));
    }
    return Skip(length);
  }

  const std::uint8_t* at_;
  const std::uint8_t* end_;
  bool ok_ = true;
};
