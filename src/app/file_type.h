#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One file type a file dialog offers: its description and the name patterns it shows.
struct SFileType {
  // "Pinvale XML files (*.pvsx)".
  std::string description;
  // "*.pvsx"; "*.*" stands for every file.
  std::vector<std::string> patterns;
  friend bool operator==(const SFileType&, const SFileType&) = default;
};

// The types of a dialog filter written as pairs of description and patterns, each followed by
// "|", the patterns of one type separated by ";", the whole ended by a second "|":
// "Pinvale files (*.pvs)|*.pvs|All Files (*.*)|*.*||". The list ends at an empty description.
std::vector<SFileType> FileTypesOf(std::string_view filter);

// The extension, without its dot, that a name typed without one takes while the type is
// chosen: that of the type's first pattern ("*.pvsx" gives "pvsx"); the dialog's default for a
// type of every file or of patterns that name no single extension.
std::string ExtensionForType(const SFileType& type, const std::string& defaultExtension);

// The first type with a pattern "*.EXT" for the extension (case ignored); 0 when none has one.
std::size_t TypeForExtension(const std::vector<SFileType>& types, std::string_view extension);
