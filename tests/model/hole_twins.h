#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "history/undo_action.h"
#include "list_notation.h"
#include "model/hole.h"

// The identities of the hole's markers, by type, in walking order.
SByMarkerType<std::vector<std::int32_t>> IdentitiesByType(const CHole& hole);
// Those identities in one list, type after type.
std::vector<std::int32_t> AllIdentities(const SByMarkerType<std::vector<std::int32_t>>& byType);

// Two holes alike in every respect, the automatic target's identity included, for comparing an
// edit made in one pass with the same edit made marker by marker: `fast` takes the one, and
// `reference` the other.
class CTwinHoles {
 public:
  explicit CTwinHoles(const std::function<void(CHole&)>& fill);

  // The hole's markers join the identities the cases know.
  void Know(const CHole& hole);
  // Everything of the hole an edit can change, modified flags included. Identities the case did
  // not bring (a target placed while its usual identity was taken gets a new one, which differs
  // from run to run) read "new".
  std::string Describe(const CHole& hole) const;
  // Undoes and redoes the fast hole's action twice: undo must give back the hole as it was
  // (`before`, from DescribeHole) and redo the hole the edit left (`after`, from Describe).
  // "" or what differs.
  std::string UndoAndRedo(std::unique_ptr<CUndoAction>& action, const std::string& before,
                          const std::string& after);

  CHole fast;
  CHole reference;
  std::set<std::int32_t> known;
};

// Holes with lists of every shape, normalised or not, their markers named by letters.
class CRandomHoles {
 public:
  explicit CRandomHoles(unsigned seed) : rng(seed) {}

  // A letter for the notation that is none of its own signs.
  static char Letter(std::size_t index);

  // Fills the hole with random lists of every type, now and then a marker under the automatic
  // target's identity, and a random target flag; the letters used are added to `used`.
  void Fill(CHole& hole, CListNotation& letters, std::vector<char>& used);
  // The same, with a reference most of the time, as the edits that need one find it.
  void FillMostlyWithReference(CHole& hole, CListNotation& letters, std::vector<char>& used);

  int Rand(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng); }

 private:
  std::mt19937 rng;
};
