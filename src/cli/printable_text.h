#pragma once

#include <string>

// Text from a file or the command line as it may go to a terminal: control characters (which
// could move the cursor, retitle the window or recolour the screen), bidirectional overrides and
// bytes that are no UTF-8 are written as escapes ("\x1B", "\u202E"), and so is the backslash
// that starts an escape.
std::string PrintableText(const std::string& text);
