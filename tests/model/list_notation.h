#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "model/marker_type_list.h"

// Writes type lists as text: sets in order, each a mode letter (P points, L line, A area), "c"
// when closed, and its markers as letters, e.g. "P[ab] Lc[cde] A[fgh]". Each letter stands for
// one marker identity, made on first use.
class CListNotation {
 public:
  // Fills the list as written (not normalised).
  void Build(CMarkerTypeList& list, const std::string& text);
  std::string Show(const CMarkerTypeList& list) const;
  // The identity behind a letter (made on first use).
  std::int32_t Id(char letter);
  // A new marker under the letter's identity.
  std::unique_ptr<CMarker> Marker(char letter);

 private:
  std::map<char, std::int32_t> ids;
};
