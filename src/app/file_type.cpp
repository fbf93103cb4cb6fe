/*
 * Turns a dialog filter string into a list of file types and maps between a type and a file
 * extension. FileTypesOf cuts the string at "|" and each pattern list at ";". The two lookups then
 * reduce patterns to bare extensions through the same helper, so a pattern with further wildcards
 * counts as having none.
 */
#include "app/file_type.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::string_view kAnyNamePrefix = "*.";

// The pieces of the text between separators; an empty text has none.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  // The "<=" lets a separator at the end yield a last empty piece: "a|b||" gives "a", "b", "" and
  // "".
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(separator, start), text.size());
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

// "pvsx" for "*.pvsx"; empty for "*.*", "*" and patterns with further wildcards.
std::string_view PatternExtension(std::string_view pattern) {
  if (!pattern.starts_with(kAnyNamePrefix)) return {};
  const std::string_view extension = pattern.substr(kAnyNamePrefix.size());
  if (extension.find_first_of("*?[") != std::string_view::npos) return {};
  return extension;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // With both end iterators given, texts of different length compare unequal.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::vector<SFileType> FileTypesOf(std::string_view filter) {
  std::vector<SFileType> types;
  const std::vector<std::string_view> parts = Split(filter, '|');
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty()) break;
    SFileType type{.description = std::string(parts[i]), .patterns = {}};
    for (const std::string_view pattern : Split(parts[i + 1], ';')) {
      if (!pattern.empty()) type.patterns.emplace_back(pattern);
    }
    types.push_back(std::move(type));
  }
  return types;
}

std::string ExtensionForType(const SFileType& type, const std::string& defaultExtension) {
  if (type.patterns.empty()) return defaultExtension;
  const std::string_view extension = PatternExtension(type.patterns.front());
  return extension.empty() ? defaultExtension : std::string(extension);
}

std::size_t TypeForExtension(const std::vector<SFileType>& types, std::string_view extension) {
  // Patterns such as "*.*" reduce to an empty extension, so without this check an empty one would
  // match them.
  if (extension.empty()) return 0;
  for (std::size_t i = 0; i < types.size(); ++i) {
    for (const std::string& pattern : types[i].patterns) {
      if (SameIgnoringCase(PatternExtension(pattern), extension)) return i;
    }
  }
  // Also the result for an empty list, so 0 is not proof of a valid index.
  return 0;
}
