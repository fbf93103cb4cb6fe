#pragma once

#include <string>

class CPointerTools;

// The status bar's one line on how to use the tool that has the left button: what a click, a
// drag, Shift and Ctrl do with it.
std::string ToolHint(const CPointerTools& tools);
