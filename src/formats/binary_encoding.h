#pragma once

#include <cstdint>
#include <string>

#include "formats/byte_stream.h"

// The primitive encodings of the little-endian binary course file, shared by the clipboard
// payloads that carry its records.
namespace binary {

inline constexpr std::uint8_t kSignature[16] = {0xBB, 0xB2, 0xEE, 0x5B, 0x39, 0x31, 0xBF, 0x43,
                                                0x90, 0x88, 0x22, 0x67, 0x53, 0x81, 0x00, 0xB9};
// The same signature as text, as the XML and big-endian course files carry it.
inline constexpr char kSignatureText[] = "{5BEEB2BB-3139-43bf-9088-2267538100B9}";
inline constexpr std::uint32_t kCurrentVersion = 5;
inline constexpr std::size_t kReservedSize = 10;

// Low 32 bits of the seconds since 1970, as every writer stamps the course and a reader stamps
// an XML course that carries no time.
std::int32_t CurrentModificationTime();

std::int32_t EncodeAngle(double radians);
std::int32_t EncodeHeight(double metres);
// Inline: readers decode millions of them in a row. The factors multiply in this order.
inline double DecodeAngle(std::int32_t units) {
  return static_cast<double>(units) * 6.283185307179586 * 4.656612875245797e-10;
}
inline double DecodeHeight(std::int32_t units) {
  return static_cast<double>(units) * 100000000.0 * 4.656612875245797e-10;
}

// Accepts every length form (narrow 8/16/32/64-bit and wide UTF-16, converted to UTF-8).
bool ReadString(CByteReader& in, std::string& out);
// Writes the shortest narrow length form; false for a string too long for 32 bits.
bool WriteString(CByteWriter& out, const std::string& text);

// UTF-16 code units to UTF-8; unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(const std::u16string& units);

}  // namespace binary
