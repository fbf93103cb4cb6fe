#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/marker_type.h"

// Builds course files byte by byte, the way the format describes them, independent of the
// writers under test.
class ByteBuilder {
 public:
  std::vector<std::uint8_t> bytes;

  ByteBuilder& U8(std::uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  ByteBuilder& U16(std::uint16_t v) { return U8(v & 0xFF).U8(v >> 8); }
  ByteBuilder& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
  ByteBuilder& I32(std::int32_t v) { return U32(static_cast<std::uint32_t>(v)); }
  // A set's display mode as the files store it.
  ByteBuilder& U32(DisplayMode mode) { return I32(NumberOfDisplayMode(mode)); }
  ByteBuilder& U64(std::uint64_t v) { return U32(v & 0xFFFFFFFF).U32(v >> 32); }
  ByteBuilder& Raw(std::initializer_list<std::uint8_t> list) {
    bytes.insert(bytes.end(), list);
    return *this;
  }
  ByteBuilder& Chars(const std::string& s) {
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  // A string with a one-byte length.
  ByteBuilder& Str(const std::string& s) {
    return U8(static_cast<std::uint8_t>(s.size())).Chars(s);
  }
  ByteBuilder& Signature() {
    return Raw({0xBB, 0xB2, 0xEE, 0x5B, 0x39, 0x31, 0xBF, 0x43, 0x90, 0x88, 0x22, 0x67, 0x53, 0x81,
                0x00, 0xB9});
  }
  ByteBuilder& Reserved() { return Chars("0000000000"); }
  // A marker record from raw angle and height units.
  ByteBuilder& Marker(std::int32_t lat, std::int32_t lon, std::int32_t alt) {
    return I32(lat).I32(lon).I32(alt);
  }

  // The big-endian course file: numbers most significant byte first, text as 16-bit units.
  ByteBuilder& BeU16(std::uint16_t v) { return U8(v >> 8).U8(v & 0xFF); }
  ByteBuilder& BeU32(std::uint32_t v) { return BeU16(v >> 16).BeU16(v & 0xFFFF); }
  ByteBuilder& BeU32(DisplayMode mode) {
    return BeU32(static_cast<std::uint32_t>(NumberOfDisplayMode(mode)));
  }
  ByteBuilder& BeDouble(double d) {
    const auto bits = std::bit_cast<std::uint64_t>(d);
    return BeU32(static_cast<std::uint32_t>(bits >> 32)).BeU32(bits & 0xFFFFFFFF);
  }
  ByteBuilder& BeTriple(double a, double b, double c) {
    return BeDouble(a).BeDouble(b).BeDouble(c);
  }
  ByteBuilder& BeUnits(std::initializer_list<std::uint16_t> units) {
    BeU32(static_cast<std::uint32_t>(units.size()));
    for (const auto u : units) BeU16(u);
    return *this;
  }
  // Each character as one unit with a zero high byte.
  ByteBuilder& BeStr(const std::string& s) {
    BeU32(static_cast<std::uint32_t>(s.size()));
    for (const char c : s) U8(0).U8(static_cast<std::uint8_t>(c));
    return *this;
  }
};
