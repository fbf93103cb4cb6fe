#include "formats/binary_encoding.h"

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>

namespace binary {
namespace {

constexpr double kAngleScale = 341782637.62906086;  // 2147483647 / 2 pi
constexpr double kHeightScale = 21.47483647;        // 2147483647 / 100000000

// The low 32 bits of trunc(value), as a C cast of the 64-bit integer would give them.
std::int32_t LowBitsOfTruncated(double value) {
  // Every value of a real course fits; the slow path only serves hostile or broken input.
  if (value > -2147483648.0 && value < 2147483648.0) return static_cast<std::int32_t>(value);
  if (!std::isfinite(value)) return 0;
  const double wrapped = std::fmod(std::trunc(value), 4294967296.0);
  const auto whole = static_cast<std::int64_t>(wrapped);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(whole));
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Truncating toward zero after adding 0.5 pulls a negative value that was read from a file one
// unit toward zero, so every save would move western and southern markers a little. A value that
// is exactly the reading of a unit count is written back as that count.
template <typename Decode>
std::int32_t EncodeStable(double value, double scale, Decode decode) {
  const std::int32_t units = LowBitsOfTruncated(value * scale + 0.5);
  if (value < 0 && units != INT32_MIN && decode(units - 1) == value) return units - 1;
  return units;
}

}  // namespace

std::int32_t EncodeAngle(double radians) {
  return EncodeStable(radians, kAngleScale, DecodeAngle);
}

std::int32_t EncodeHeight(double metres) {
  return EncodeStable(metres, kHeightScale, DecodeHeight);
}

std::string Utf16ToUtf8(const std::u16string& units) {
  std::string out;
  out.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t u = units[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      const char32_t cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) +
                          (static_cast<char32_t>(units[i + 1]) - 0xDC00);
      AppendUtf8(out, cp);
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      AppendUtf8(out, 0xFFFD);
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

bool ReadString(CByteReader& in, std::string& out) {
  bool wide = false;
  std::uint64_t length = 0;
  const std::uint8_t b = in.ReadU8();
  if (b < 0xFF) {
    length = b;
  } else {
    std::uint16_t w = in.ReadU16Le();
    bool done = false;
    if (w == 0xFFFE) {
      wide = true;
      const std::uint8_t wb = in.ReadU8();
      if (wb < 0xFF) {
        length = wb;
        done = true;
      } else {
        w = in.ReadU16Le();
      }
    }
    if (!done) {
      if (w < 0xFFFF) {
        length = w;
      } else {
        const std::uint32_t d = in.ReadU32Le();
        length = d < 0xFFFFFFFFu ? d : in.ReadU64Le();
      }
    }
  }
  if (!in.Ok()) return false;
  if (!wide) {
    if (!in.Require(length)) return false;
    return in.ReadString(out, static_cast<std::size_t>(length));
  }
  // A length beyond the whole block is cut short without doubling a hostile number.
  if (!in.Require(length > in.Size() ? std::uint64_t{in.Size()} + 1 : length * 2)) return false;
  std::u16string units(static_cast<std::size_t>(length), u'\0');
  for (auto& unit : units) unit = in.ReadU16Le();
  out = Utf16ToUtf8(units);
  return in.Ok();
}

bool WriteString(CByteWriter& out, const std::string& text) {
  const std::size_t length = text.size();
  if (length < 0xFF) {
    out.WriteU8(static_cast<std::uint8_t>(length));
  } else if (length < 0xFFFE) {
    out.WriteU8(0xFF);
    out.WriteU16Le(static_cast<std::uint16_t>(length));
  } else if (length < 0xFFFFFFFFu) {
    out.WriteU8(0xFF);
    out.WriteU16Le(0xFFFF);
    out.WriteU32Le(static_cast<std::uint32_t>(length));
  } else {
    out.Fail();
    return false;
  }
  out.WriteBytes(text.data(), length);
  return true;
}

std::int32_t CurrentModificationTime() {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(seconds));
}

}  // namespace binary
