#pragma once

#include <string>
#include <string_view>

// The text without the C0 control characters other than tab, CR and LF. Names and comments that
// come in from outside (imports, the editor's dialogs) are cleaned with it: such characters mean
// nothing in a name, and a course file holding them is no XML that other tools read back.
std::string WithoutControlCharacters(std::string_view text);
