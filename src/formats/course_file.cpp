#include "formats/course_file.h"

#include <tinyxml2.h>

#include "formats/big_endian_stream.h"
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

std::string TitleOf(const std::filesystem::path& path) {
  return path.filename().stem().string();
}

namespace {

bool ReadXmlBytes(const std::vector<std::uint8_t>& bytes, CCourse& course,
                  const std::string& defaultName) {
  tinyxml2::XMLDocument doc;
  // The parser turns every CR LF and lone CR into LF, in CDATA sections too.
  if (doc.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size()) !=
      tinyxml2::XML_SUCCESS) {
    course.Clear();
    return false;
  }
  return course.ReadXml(doc, defaultName);
}

bool WriteXmlBytes(CCourse& course, std::vector<std::uint8_t>& bytes) {
  tinyxml2::XMLDocument doc;
  if (!course.WriteXml(doc)) return false;
  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  const auto* text = reinterpret_cast<const std::uint8_t*>(printer.CStr());
  bytes.assign(text, text + printer.CStrSize() - 1);
  return true;
}

}  // namespace

bool ReadCourseBytes(CourseFileFormat format, const std::vector<std::uint8_t>& bytes,
                     CCourse& course, const std::string& defaultName) {
  switch (format) {
    case CourseFileFormat::Binary: {
      CByteReader in(bytes);
      if (!course.ReadBinary(in)) return false;
      if (course.name.empty()) course.name = defaultName;
      return true;
    }
    case CourseFileFormat::Xml:
      return ReadXmlBytes(bytes, course, defaultName);
    case CourseFileFormat::BigEndian: {
      CBigEndianReader in(bytes);
      return course.ReadBigEndian(in, defaultName);
    }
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
      return WriteXmlBytes(course, bytes);
    case CourseFileFormat::BigEndian: {
      CBigEndianWriter out(bytes);
      return course.WriteBigEndian(out);
    }
  }
  return false;
}
