#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CCourse;

// The three course file formats, chosen by the exact file extension.
enum class CourseFileFormat { Binary, Xml, BigEndian };

// "pvs", "pvsx" or "pvsb" exactly (no dot, case-sensitive); anything else is no format.
std::optional<CourseFileFormat> FormatForExtension(std::string_view extension);
// The extension of a path without its dot, taken from the file name alone.
std::string ExtensionOf(const std::filesystem::path& path);
// The file name without folder and extension.
std::string TitleOf(const std::filesystem::path& path);

// Reads a whole course file from a block of bytes in the given format. An unnamed course takes
// the default name (the file title), as the editor does when it opens a file.
bool ReadCourseBytes(CourseFileFormat format, const std::vector<std::uint8_t>& bytes,
                     CCourse& course, const std::string& defaultName);
// Writes the course in the given format (stamping its modification time).
bool WriteCourseBytes(CourseFileFormat format, CCourse& course, std::vector<std::uint8_t>& bytes);
