#pragma once

#include <memory>
#include <vector>

#include "platform/import_dialogs.h"

class CHole;
class CMarker;
class CUndoAction;

// Puts imported markers into a hole as the user chose: a reference or target takes the first
// marker only (an existing one moves there), any other type takes all of them as one edit. A
// ring (a closed line, or a filled area) whose last position repeats its first takes that
// position once: the ring closes by itself, and a second marker on the same spot would only be
// in the way. The edit's undo action, or nothing when the hole refused.
[[nodiscard]] std::unique_ptr<CUndoAction> ImportMarkers(
    CHole& hole, const std::vector<std::unique_ptr<CMarker>>& markers, const SImportChoice& choice);

// The same latitude, longitude and altitude, to the last bit.
bool SamePosition(const CMarker& a, const CMarker& b);
