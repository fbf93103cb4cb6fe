#pragma once

#include "platform/placement_window.h"

class QWidget;

// A top-level window's placement record: its normal rectangle and show state.
WindowPlacement PlacementOfWidget(const QWidget& widget);
// Moves and sizes the window to the record's normal rectangle; maximises it when asked.
void PlaceWidget(QWidget& widget, const WindowPlacement& placement);
