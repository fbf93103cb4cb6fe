#pragma once

#include <cstddef>
#include <string>

// Writes an OpenStreetMap extract (PBF or XML by the file name's ending, as libosmium picks) of
// one hole line and one fairway drawn as a single closed way of `nodes` node references around
// it, winding in and out, as a careless trace or an import of surveyed points can make one.
// False with a message on standard error when it cannot be written.
bool WriteLongWayExtract(const std::string& path, std::size_t nodes);
