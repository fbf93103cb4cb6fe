// Saving a course of many holes, and reading the most expensive files of up to 10 MB that each
// format allows: each must read or fail well within a second.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "formats/course_file.h"
#include "hostile_courses.h"
#include "model/course.h"

namespace {

// BM_SaveManyHoles times encoding a generated course, and BM_ReadHostile times one decode of a
// prepared file. Each HOSTILE line names a format and an expression for its bytes, which the macro
// wraps in a lambda, so a file is built only when its benchmark runs and before its timing starts.
// A refused file is a valid outcome: the label then shows the reason instead of an error being
// raised.
constexpr std::size_t kTenMegabytes = 10 * 1000 * 1000;

// A course of named holes with a reference and a target each, as a course of many small holes
// looks when saved.
void BM_SaveManyHoles(benchmark::State& state, CourseFileFormat format) {
  CCourse course;
  const auto holes = static_cast<std::size_t>(state.range(0));
  for (std::size_t i = 0; i < holes; ++i) {
    auto hole = std::make_unique<CHole>();
    hole->name = std::to_string(i + 1);
    hole->AddMarker(MarkerType::Ref, CMarker(0.9, -0.02, 10), false, kNoUndo);
    hole->AddMarker(MarkerType::Tgt, CMarker(0.90001, -0.02, 12), false, kNoUndo);
    course.holes.push_back(std::move(hole));
  }
  // Outside the loop so that the size of the last encoding can be reported.
  std::vector<std::uint8_t> bytes;
  for (auto _ : state) {
    if (!WriteCourseBytes(format, course, bytes)) state.SkipWithError("write failed");
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK_CAPTURE(BM_SaveManyHoles, pvs, CourseFileFormat::Binary)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveManyHoles, pvsb, CourseFileFormat::BigEndian)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

struct SHostileFile {
  CourseFileFormat format;
  std::vector<std::uint8_t> bytes;
};

// Repeats a piece up to about 10 MB inside a course element.
std::vector<std::uint8_t> XmlOfPieces(const std::string& piece) {
  // The piece must not be empty, or the loop below would never end. The text stays under the
  // limit, with the course tags on top: the 13 bytes of an empty hole element fit 769,230 times,
  // making 9,999,990 bytes.
  return hostile::Bytes(
      "<course guid=\"{5BEEB2BB-3139-43bf-9088-2267538100B9}\" version=\"5\" lbfd=\"0\">" +
      [&] {
        std::string text;
        text.reserve(kTenMegabytes);
        while (text.size() + piece.size() < kTenMegabytes) text += piece;
        return text;
      }() +
      "</course>");
}

void BM_ReadHostile(benchmark::State& state, const std::function<SHostileFile()>& make) {
  const SHostileFile file = make();
  bool ok = false;
  std::string reason;
  for (auto _ : state) {
    // Destroyed within the turn, so tearing down a course of very many small objects counts
    // towards the time too.
    CCourse course;
    ok = ReadCourseBytes(file.format, file.bytes, course, "title", &reason);
    benchmark::DoNotOptimize(course.holes.data());
  }
  state.counters["MB"] = static_cast<double>(file.bytes.size()) / 1e6;
  state.counters["read"] = ok ? 1 : 0;
  // substr accepts a reason shorter than 60 characters and returns it whole.
  state.SetLabel(ok ? "read" : reason.substr(0, 60));
}

// The variadic part lets the bytes expression contain commas. The lambda captures nothing, so the
// arguments cannot use local variables.
#define HOSTILE(name, ...)                                                          \
  BENCHMARK_CAPTURE(BM_ReadHostile, name, [] { return SHostileFile{__VA_ARGS__}; }) \
      ->Unit(benchmark::kMillisecond)                                               \
      ->Iterations(1)

// The argument is a count: 10,000,000 / 5 asks for 2,000,000 holes.
HOSTILE(pvs_empty_holes, CourseFileFormat::Binary, hostile::EmptyHolesBinary(kTenMegabytes / 5));
HOSTILE(pvs_empty_sets, CourseFileFormat::Binary, hostile::EmptySetsBinary(kTenMegabytes / 20));
HOSTILE(pvs_linked_markers, CourseFileFormat::Binary,
        hostile::LinkedMarkersBinary(kTenMegabytes / 13));
HOSTILE(pvsb_empty_holes, CourseFileFormat::BigEndian,
        hostile::EmptyHolesBigEndian(kTenMegabytes / 37));
HOSTILE(pvsx_bare_holes, CourseFileFormat::Xml,
        hostile::Bytes(hostile::BareHolesXml(kTenMegabytes / 7)));
HOSTILE(pvsx_closed_holes, CourseFileFormat::Xml, XmlOfPieces("<hole></hole>"));
HOSTILE(pvsx_empty_sets, CourseFileFormat::Xml,
        hostile::Bytes(hostile::EmptySetsXml(kTenMegabytes / 51)));
// One piece is 9,061 bytes, so 1,103 holes fit, with about 1.1 million markers between them.
HOSTILE(pvsx_markers, CourseFileFormat::Xml, XmlOfPieces("<hole><markertype><markerset>" + [] {
          std::string markers;
          for (int i = 0; i < 1000; ++i) markers += "<marker/>";
          return markers;
        }() + "</markerset></markertype></hole>"));
HOSTILE(pvsx_text_between_elements, CourseFileFormat::Xml,
        hostile::Bytes(hostile::TextAndElementsXml(kTenMegabytes / 5)));
HOSTILE(pvsx_attributes_1MB, CourseFileFormat::Xml,
        hostile::Bytes(hostile::ManyAttributesXml(100000)));
// Ten times the attributes of the case above: linear work takes about ten times as long, quadratic
// work about a hundred.
HOSTILE(pvsx_attributes_10MB, CourseFileFormat::Xml,
        hostile::Bytes(hostile::ManyAttributesXml(1000000)));
HOSTILE(pvsx_64_attributes_a_hole, CourseFileFormat::Xml,
        hostile::Bytes(hostile::AttributeRowsXml(kTenMegabytes / 400, 62)));
// A row comes to about 124 KB, so 80 of them fit.
HOSTILE(pvsx_long_shared_names, CourseFileFormat::Xml, XmlOfPieces([] {
          // Attribute names that differ only at their end make every comparison long.
          std::string row = "<hole";
          for (int i = 0; i < 62; ++i)
            row += " " + std::string(2000, 'a') + std::to_string(i) + "=\"\"";
          return row + "/>";
        }()));
// No hole is closed, so about 1.67 million levels are open when the course's end tag arrives and
// fails to match.
HOSTILE(pvsx_deep_nesting, CourseFileFormat::Xml, XmlOfPieces("<hole>"));
// The latitude has 200 digits, and the longitude's exponent lies far below the range of a double.
HOSTILE(pvsx_decimal_numbers, CourseFileFormat::Xml,
        XmlOfPieces("<hole><markertype><markerset><marker lat=\"" + std::string(200, '1') +
                    "\" long=\"1e-99999\" alt=\"-0.5\"/></markerset></markertype></hole>"));
// The first section holds two closing brackets and the second a greater-than sign; joined, they
// spell the mark that ends a section, which a single section cannot contain.
HOSTILE(pvsx_comment_sections, CourseFileFormat::Xml,
        XmlOfPieces("<comment><![CDATA[]]]]><![CDATA[>]]></comment>"));

}  // namespace
BENCHMARK_MAIN();
