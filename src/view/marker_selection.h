#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

// The markers selected in the course view, by identity, in the order they were selected and
// without repeats. The set answers "already selected?" at once, however many are selected.
class CMarkerSelection {
 public:
  // False when the marker was selected already.
  bool Add(std::int32_t markerId);
  // False when the marker was not selected.
  bool Remove(std::int32_t markerId);
  void Clear();

  bool Contains(std::int32_t markerId) const { return members.contains(markerId); }
  bool Empty() const { return ids.empty(); }
  std::size_t Count() const { return ids.size(); }
  const std::vector<std::int32_t>& Ids() const { return ids; }
  // Counts the changes, so that what shows the selection can tell when to look again.
  std::uint64_t Revision() const { return revision; }

 private:
  std::vector<std::int32_t> ids;
  std::uint64_t revision = 0;
  std::unordered_set<std::int32_t> members;
};
