#include "import/import_tree.h"

#include <algorithm>

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The run of digits at pos, without its leading zeros; pos moves past the run.
std::string_view DigitRun(std::string_view text, std::size_t& pos) {
  const std::size_t start = pos;
  while (pos < text.size() && IsDigit(text[pos])) ++pos;
  // Zeros go but one digit stays: "007" becomes "7" and "000" becomes "0".
  std::string_view run = text.substr(start, pos - start);
  while (run.size() > 1 && run.front() == '0') run.remove_prefix(1);
  return run;
}

int Sign(int value) {
  return (value > 0) - (value < 0);
}

}  // namespace

int NaturalCompare(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      const std::string_view x = DigitRun(a, i);
      const std::string_view y = DigitRun(b, j);
      // Without leading zeros the longer run is the larger number.
      if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
      // With equal lengths, byte order is numeric order. Nothing is converted to an integer, so a
      // run of digits can be arbitrarily long without overflowing.
      if (const int order = x.compare(y); order != 0) return Sign(order);
      continue;
    }
    const auto x = static_cast<unsigned char>(Lower(a[i++]));
    const auto y = static_cast<unsigned char>(Lower(b[j++]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (i < a.size() || j < b.size()) return i < a.size() ? 1 : -1;
  // Names such as "Hole 02" and "hole 2" get this far; zero is left for identical names.
  return Sign(a.compare(b));
}

void SortImportTree(SImportItem& item) {
  // A folder of a few items is sorted in place: stable_sort's buffer costs more than the sort.
  constexpr std::size_t kFewItems = 16;
  const auto before = [](const SImportItem& x, const SImportItem& y) {
    return NaturalCompare(x.text, y.text) < 0;
  };
  std::vector<SImportItem>& items = item.children;
  if (items.size() > kFewItems) {
    if (!std::is_sorted(items.begin(), items.end(), before)) {
      std::stable_sort(items.begin(), items.end(), before);
    }
  } else {
    for (std::size_t i = 1; i < items.size(); ++i) {
      if (!before(items[i], items[i - 1])) continue;
      SImportItem moving = std::move(items[i]);
      std::size_t at = i;
      for (; at > 0 && before(moving, items[at - 1]); --at) items[at] = std::move(items[at - 1]);
      items[at] = std::move(moving);
    }
  }
  for (SImportItem& child : items) SortImportTree(child);
}
