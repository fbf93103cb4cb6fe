/*
 * Copies a text byte by byte, leaving out those below 0x20 except tab, CR and LF.
 */
#include "model/control_characters.h"

#include <algorithm>
#include <iterator>

std::string WithoutControlCharacters(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::copy_if(text.begin(), text.end(), std::back_inserter(out), [](char c) {
    // Where char is signed, UTF-8 bytes from 0x80 up would otherwise compare as negative and be
    // dropped.
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 || c == '\t' || c == '\r' || c == '\n';
  });
  return out;
}
