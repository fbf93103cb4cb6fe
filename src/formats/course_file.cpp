#include "formats/course_file.h"

#include "formats/byte_stream.h"
#include "model/course.h"

std::optional<CourseFileFormat> FormatForExtension(std::string_view extension) {
  if (extension == "pvs") return CourseFileFormat::Binary;
  if (extension == "pvsx") return CourseFileFormat::Xml;
  if (extension == "pvsb") return CourseFileFormat::BigEndian;
  return std::nullopt;
}

std::string ExtensionOf(const std::filesystem::path& path) {
  const std::string ext = path.filename().extension().string();
  return ext.empty() ? ext : ext.substr(1);
}

std::string TitleOf(const std::filesystem::path& path) { return path.filename().stem().string(); }

bool ReadCourseBytes(CourseFileFormat format, const std::vector<std::uint8_t>& bytes,
                     CCourse& course) {
  switch (format) {
    case CourseFileFormat::Binary: {
      CByteReader in(bytes);
      return course.ReadBinary(in);
    }
    case CourseFileFormat::Xml:
    case CourseFileFormat::BigEndian:
      break;
  }
  return false;
}

bool WriteCourseBytes(CourseFileFormat format, CCourse& course, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  switch (format) {
    case CourseFileFormat::Binary: {
      CByteWriter out(bytes);
      return course.WriteBinary(out);
    }
    case CourseFileFormat::Xml:
    case CourseFileFormat::BigEndian:
      break;
  }
  return false;
}
