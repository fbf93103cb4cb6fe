#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/file_io.h"
#include "formats/xml_plain_marker.h"

class CCourse;

// The three course file formats, chosen by the exact file extension.
enum class CourseFileFormat { Binary, Xml, BigEndian };

// "pvs", "pvsx" or "pvsb" exactly (no dot, case-sensitive); anything else is no format.
std::optional<CourseFileFormat> FormatForExtension(std::string_view extension);
// The extension of a path without its dot, taken from the file name alone.
std::string ExtensionOf(const std::filesystem::path& path);
// The file name without folder and extension.
std::string TitleOf(const std::filesystem::path& path);

// Reading a course file takes at most this much memory per byte of the file, plus a little: a
// file whose content would take more is refused before anything is built.
inline constexpr std::size_t kMemoryPerFileByte = 32;
inline constexpr std::size_t kMemoryAllowance = 64 * 1024;

// Why the first bytes of a block show that it is no course file of the format (no signature,
// a version that is not read, no XML at all), or empty when they could start one.
std::string CourseHeadFault(CourseFileFormat format, const std::uint8_t* data, std::size_t size);

// Reads a course file from disk for ReadCourseBytes. When its first bytes already show that it
// is no course file of the format, only those are read, and ReadCourseBytes refuses them.
bool ReadCourseFileBytes(const std::filesystem::path& path, CourseFileFormat format,
                         FileBytes& bytes, std::string* reason = nullptr);
// The same into a plain byte vector, cleared before it is read.
bool ReadCourseFileBytes(const std::filesystem::path& path, CourseFileFormat format,
                         std::vector<std::uint8_t>& bytes, std::string* reason = nullptr);

// Reads a whole course file from a block of bytes in the given format. An unnamed course takes
// the default name (the file title), as the editor does when it opens a file. A coordinate or
// offset that is not a finite number fails the read. On failure `reason` tells the first thing
// that was wrong; running out of memory is such a failure too.
bool ReadCourseBytes(CourseFileFormat format, std::span<const std::uint8_t> bytes, CCourse& course,
                     const std::string& defaultName, std::string* reason = nullptr);
// The same, taking the bytes: they are let go once the parser has taken the text, so that the
// file is not held twice while the course is built.
bool ReadCourseBytes(CourseFileFormat format, FileBytes&& bytes, CCourse& course,
                     const std::string& defaultName, std::string* reason = nullptr);
// ReadCourseBytes for an XML course file with its markers read along the given path, where
// ReadCourseBytes takes the plain one. The course, its identities' order and every message are
// the same either way.
bool ReadXmlCourseBytes(std::span<const std::uint8_t> bytes, CCourse& course,
                        const std::string& defaultName, XmlMarkerPath markers,
                        std::string* reason = nullptr);
// Writes the course in the given format (stamping its modification time).
bool WriteCourseBytes(CourseFileFormat format, CCourse& course, std::vector<std::uint8_t>& bytes,
                      std::string* reason = nullptr);
// Saves the course to a file in the given format through WriteFileSafely; an XML file goes to
// disk as it is made, never whole in memory. When the course cannot be written in the format
// (the reasons of WriteCourseBytes), `contentFault` is set and the file is left alone.
bool SaveCourseFile(CourseFileFormat format, CCourse& course, const std::filesystem::path& path,
                    bool& contentFault, FileWriteFailure* failure = nullptr,
                    std::string* reason = nullptr);
