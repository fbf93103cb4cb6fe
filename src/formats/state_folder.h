#pragma once

#include <filesystem>
#include <string>

// The user's own folder of what the editor keeps between runs: $XDG_STATE_HOME (when it is an
// absolute path), else ~/.local/state, then holmark. Empty when neither is known.
std::filesystem::path HolmarkStateFolder(const char* xdgStateHome, const char* home);
// The same from this process's environment.
std::filesystem::path HolmarkStateFolder();

// Makes every missing folder of the path readable by the user alone: what goes in holds the
// user's courses. False, with the folder at fault and why ("PATH: not a folder"), when one
// cannot be made or the path leads to no folder.
bool MakePrivateFolders(const std::filesystem::path& folder, std::string* reason = nullptr);
