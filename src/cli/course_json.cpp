/*
 * Streams a course as JSON text. WriteCourseJson goes down from the course to its holes, their
 * marker sets and the markers, all through one CJsonWriter that tracks the indentation and the
 * commas. The writer does not sort or check the structure: keys come out in the order of the
 * calls, and each Key or Entry has to be followed by one value or container, or the next comma is
 * lost.
 */
#include "cli/course_json.h"

#include <nlohmann/json.hpp>
#include <string>

#include "model/course.h"

namespace {

// Only single values go through the JSON library: an array or object of its own would take
// memory in its destructor, which cannot fail.
template <typename T>
std::string Scalar(const T& value) {
  // The -1 keeps the value on one line, and `replace` stops dump from throwing on invalid UTF-8.
  // NaN and infinity come out as null.
  return nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

class CJsonWriter {
 public:
  explicit CJsonWriter(std::ostream& out) : out_(out) {}

  // Containers: the first entry opens the line of its level; "[]" or "{}" when empty.
  void Open(char bracket) {
    out_ << bracket;
    first_ = true;
    ++depth_;
  }
  void Close(char bracket) {
    --depth_;
    if (!first_) NewLine();
    out_ << bracket;
    // A closed container counts as an entry of its parent, so the next Entry there writes a comma.
    first_ = false;
  }
  void Key(const char* key) {
    Entry();
    // Keys are not escaped, so they must be plain literals.
    out_ << '"' << key << "\": ";
  }
  void Entry() {
    if (!first_) out_ << ',';
    NewLine();
    first_ = true;
  }
  template <typename T>
  void Value(const T& value) {
    out_ << Scalar(value);
    first_ = false;
  }
  void Triple(double a, double b, double c) {
    Open('[');
    for (const double v : {a, b, c}) {
      Entry();
      Value(v);
    }
    Close(']');
  }

 private:
  void NewLine() { out_ << '\n' << std::string(static_cast<std::size_t>(depth_), ' '); }

  std::ostream& out_;
  int depth_ = 0;
  bool first_ = true;
};

void WriteOffset(CJsonWriter& json, const COffsetHistory& offset) {
  json.Triple(offset.latitude, offset.longitude, offset.altitude);
}

void WriteSet(CJsonWriter& json, const CMarkerSet& set) {
  json.Open('{');
  json.Key("closed");
  json.Value(set.closed);
  json.Key("markers");
  json.Open('[');
  for (const auto& m : set.markers) {
    json.Entry();
    json.Triple(m.latitude, m.longitude, m.altitude);
  }
  json.Close(']');
  json.Key("mode");
  json.Value(NumberOfDisplayMode(set.displayMode));
  json.Close('}');
}

void WriteHole(CJsonWriter& json, const CHole& hole) {
  json.Open('{');
  json.Key("comment");
  json.Value(hole.comment);
  json.Key("name");
  json.Value(hole.name);
  json.Key("offset");
  WriteOffset(json, hole.offset);
  json.Key("targetSet");
  json.Value(hole.targetSet);
  json.Key("types");
  json.Open('[');
  // A type without sets still gives an empty array, so the position in "types" tells the type.
  for (const auto& list : hole.typeLists) {
    json.Entry();
    json.Open('[');
    for (const auto& set : list.sets) {
      json.Entry();
      WriteSet(json, *set);
    }
    json.Close(']');
  }
  json.Close(']');
  json.Close('}');
}

}  // namespace

void WriteCourseJson(const CCourse& course, std::ostream& out) {
  CJsonWriter json(out);
  json.Open('{');
  json.Key("comment");
  json.Value(course.comment);
  json.Key("holes");
  json.Open('[');
  for (const auto& hole : course.holes) {
    json.Entry();
    WriteHole(json, *hole);
  }
  json.Close(']');
  json.Key("modificationTime");
  json.Value(course.modificationTime);
  json.Key("name");
  json.Value(course.name);
  json.Key("offset");
  WriteOffset(json, course.offset);
  json.Key("version");
  json.Value(course.version);
  json.Close('}');
}
