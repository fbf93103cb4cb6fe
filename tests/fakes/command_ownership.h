#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "app/command_table.h"
#include "app/command_target.h"

// The commands of the command table that the target answers through OnUpdateCommand, in
// ascending order.
inline std::vector<int> AnsweredCommands(CCommandTarget& target) {
  std::vector<int> ids;
  for (const SCommandText& command : AllCommands()) {
    SCommandState state;
    if (target.OnUpdateCommand(command.id, state)) ids.push_back(command.id);
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

// The ids in ascending order, repeats kept.
inline std::vector<int> Ascending(std::vector<int> ids) {
  std::sort(ids.begin(), ids.end());
  return ids;
}

// The target answers exactly the commands it declares, and declares none twice.
inline void ExpectAnswersWhatItDeclares(CCommandTarget& target) {
  const std::vector<int> declared = Ascending(target.CommandIds());
  EXPECT_EQ(std::adjacent_find(declared.begin(), declared.end()), declared.end())
      << "a command declared twice";
  EXPECT_EQ(AnsweredCommands(target), declared);
}

// How many of the id lists hold each id.
inline std::map<int, int> OwnerCounts(const std::vector<std::vector<int>>& owners) {
  std::map<int, int> counts;
  for (const std::vector<int>& ids : owners) {
    for (const int id : ids) ++counts[id];
  }
  return counts;
}
