#pragma once

#include <string>
#include <string_view>

// Appends the value with exactly `decimals` decimals (0 to 9), rounded half away from zero, in
// the C locale. Exports write millions of coordinates, so this stays clear of printf.
void AppendFixed(std::string& out, double value, int decimals);

// Names and comments are 8-bit text of the system code page. Text that already is valid UTF-8
// stays as it is; any other text is read as Windows-1252 and turned into UTF-8.
std::string TextAsUtf8(std::string_view text);
