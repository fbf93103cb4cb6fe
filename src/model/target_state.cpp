/*
 * Snapshots a hole's target flag and Tgt markers on construction.
 */
#include "model/target_state.h"

#include "model/hole.h"

CTargetState::CTargetState(const CHole& hole) : targetSet(hole.targetSet) {
  targets.CopyFrom(hole.typeLists[MarkerType::Tgt], true);
}
