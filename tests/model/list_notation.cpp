/*
 * Converts between short texts and lists of marker sets. Build and Show share the letter map, so a
 * list reads back in its own letters only through the object that built it.
 */
#include "list_notation.h"

#include <stdexcept>

std::int32_t CListNotation::Id(char letter) {
  auto it = ids.find(letter);
  if (it == ids.end()) it = ids.emplace(letter, CMarker::NewIdentity()).first;
  return it->second;
}

std::unique_ptr<CMarker> CListNotation::Marker(char letter) {
  // The position follows from the letter, so different letters never coincide: 'c' gives latitude
  // 0.900002 and altitude 2.
  auto marker = std::make_unique<CMarker>(0.9 + 1e-6 * (letter - 'a'), -0.02, letter - 'a');
  marker->markerId = Id(letter);
  return marker;
}

void CListNotation::Build(CMarkerTypeList& list, const std::string& text) {
  list.sets.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') continue;
    auto set = std::make_unique<CMarkerSet>();
    set->displayMode = text[i] == 'P'
                           ? DisplayMode::Individual
                           : (text[i] == 'L' ? DisplayMode::Joined : DisplayMode::FloodFilled);
    if (text[++i] == 'c') {
      set->closed = true;
      ++i;
    }
    // Text that stops early also ends here, because indexing a string at its size yields a null
    // character.
    if (text[i] != '[') throw std::invalid_argument("bad list text: " + text);
    // Only ']' ends this loop, so every set must be closed in the text. Spaces and 'c' count as
    // marker letters here.
    for (++i; text[i] != ']'; ++i) set->AppendCopy(*Marker(text[i]));
    list.sets.push_back(std::move(set));
  }
}

std::string CListNotation::Show(const CMarkerTypeList& list) const {
  std::string text;
  for (const auto& set : list.sets) {
    if (!text.empty()) text += ' ';
    text += set->displayMode == DisplayMode::Individual
                ? 'P'
                : (set->displayMode == DisplayMode::Joined ? 'L' : 'A');
    if (set->closed) text += 'c';
    text += '[';
    for (const auto& m : set->markers) {
      // Stays '?' for an identity that no letter of this object stands for.
      char letter = '?';
      for (const auto& [l, id] : ids) {
        if (id == m.markerId) letter = l;
      }
      text += letter;
    }
    text += ']';
  }
  return text;
}
