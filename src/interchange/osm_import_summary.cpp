/*
 * Turns the collected counts and lists of a drafting into one text: a sentence with the totals,
 * then an indented section for each list that has entries.
 */
#include "interchange/osm_import_summary.h"

namespace {

std::string Plural(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

void AddSection(std::string& out, const char* title, const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  out += title;
  out += "\n";
  for (const std::string& line : lines) out += "  " + line + "\n";
}

}  // namespace

std::string SOsmImportSummary::Format() const {
  std::string out = "Drafted " + Plural(holes, "hole", "holes") + " with " +
                    Plural(features, "feature", "features");
  if (!source.empty()) out += " from " + source;
  out += ".\n";
  std::vector<std::string> unknown;
  // The map is ordered by key, so the kinds come out sorted by name whatever order they were met
  // in, each as a line such as "golf=driving_range: 2".
  for (const auto& [kind, count] : unknownFeatures) {
    unknown.push_back(kind + ": " + std::to_string(count));
  }
  AddSection(out, "Features not understood, left out:", unknown);
  AddSection(out, "Inner rings left out (a filled area has no holes):", innerRings);
  AddSection(out, "Left out:", leftOut);
  AddSection(out, "Notes:", notes);
  return out;
}
