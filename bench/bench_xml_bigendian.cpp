// Writing and reading a course of a million markers as XML and as big-endian course files, in
// memory and through a file; the peak heap of an XML load and save, the load beside a bare parse
// by the reader's own parser (and by pugixml and tinyxml2), and the XML write beside a plain
// writer of the same bytes.
#include <benchmark/benchmark.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <charconv>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <new>
#include <pugixml.hpp>
#include <string>
#include <utility>

#include "big_course.h"
#include "formats/course_file.h"
#include "formats/file_io.h"
#include "formats/xml_pull_parser.h"
#include "heap_watch.h"
#include "model/course.h"

namespace {

constexpr std::size_t kMarkers = 1000000;

CCourse& BigCourse() {
  static const std::unique_ptr<CCourse> course = [] {
    auto c = std::make_unique<CCourse>();
    BuildBigCourse(*c, kMarkers);
    return c;
  }();
  return *course;
}

const std::vector<std::uint8_t>& BigCourseBytes(CourseFileFormat format) {
  static std::vector<std::uint8_t> files[3];
  auto& bytes = files[static_cast<int>(format)];
  if (bytes.empty()) WriteCourseBytes(format, BigCourse(), bytes);
  return bytes;
}

std::filesystem::path TempFile(const char* extension) {
  return std::filesystem::temp_directory_path() /
         ("holmark-bench-" + std::to_string(::getpid()) + "." + extension);
}

void SetMarkerRate(benchmark::State& state) {
  state.counters["markers/s"] = benchmark::Counter(static_cast<double>(kMarkers),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Write(benchmark::State& state, CourseFileFormat format) {
  CCourse& course = BigCourse();
  std::vector<std::uint8_t> bytes;
  for (auto _ : state) {
    if (!WriteCourseBytes(format, course, bytes)) state.SkipWithError("write failed");
    benchmark::DoNotOptimize(bytes.data());
  }
  SetMarkerRate(state);
  state.counters["file MB"] = static_cast<double>(bytes.size()) / 1e6;
}

void BM_Read(benchmark::State& state, CourseFileFormat format) {
  const auto& bytes = BigCourseBytes(format);
  for (auto _ : state) {
    CCourse course;
    if (!ReadCourseBytes(format, bytes, course, "title")) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(course.holes.data());
  }
  SetMarkerRate(state);
}

void BM_WriteFile(benchmark::State& state, CourseFileFormat format, const char* extension) {
  CCourse& course = BigCourse();
  const auto path = TempFile(extension);
  for (auto _ : state) {
    std::vector<std::uint8_t> bytes;
    if (!WriteCourseBytes(format, course, bytes) || !WriteFileSafely(path, bytes)) {
      state.SkipWithError("write failed");
    }
  }
  std::filesystem::remove(path);
  SetMarkerRate(state);
}

// Reading from a file, with the most heap held at once during the load (file text, parsed
// document and course together) as a counter.
void BM_ReadFile(benchmark::State& state, CourseFileFormat format, const char* extension) {
  const auto path = TempFile(extension);
  if (!WriteFileSafely(path, BigCourseBytes(format))) state.SkipWithError("cannot write input");
  double peakMb = 0;
  for (auto _ : state) {
    const std::int64_t peak = PeakHeapOf([&] {
      CCourse course;
      FileBytes bytes;
      // As the editor and the command-line tool read: the file's bytes are handed over, to be
      // let go once the course is built.
      if (!ReadCourseFileBytes(path, format, bytes) ||
          !ReadCourseBytes(format, std::move(bytes), course, "title")) {
        state.SkipWithError("read failed");
      }
      benchmark::DoNotOptimize(course.holes.data());
    });
    peakMb = std::max(peakMb, static_cast<double>(peak) / 1e6);
  }
  std::filesystem::remove(path);
  SetMarkerRate(state);
  state.counters["peak heap MB"] = peakMb;
  state.counters["peak B/B"] = peakMb * 1e6 / static_cast<double>(BigCourseBytes(format).size());
}

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The whole text gone through by the reader's parser, building nothing.
bool BareParse(const char* text, std::size_t size) {
  CXmlPullParser parser(text, size);
  for (;;) {
    const XmlToken token = parser.Next();
    if (token == XmlToken::End) return true;
    if (token == XmlToken::Error) return false;
  }
}

// pugixml allocates through operator new here, so that the heap watcher sees its tree.
void* PugiAllocate(std::size_t size) {
  return ::operator new(size, std::nothrow);
}

void PugiDeallocate(void* block) {
  ::operator delete(block);
}

[[maybe_unused]] const bool kPugiWatched = [] {
  pugi::set_memory_management_functions(PugiAllocate, PugiDeallocate);
  return true;
}();

// pugixml's flags for what the reader needs: CDATA and references, line ends left alone.
constexpr unsigned kPugiCourseOptions = pugi::parse_cdata | pugi::parse_escapes;

// The time of a whole XML load (parse and course) over that of the reader's parser going through
// the same text alone; processor time, the best of the iterations of each, so that other load on
// the machine does not count. The load with every marker read through the parser (the general
// path, without the plain one) is shown beside it, as are pugixml's bare parse with the same
// options (into a copy of its own) and tinyxml2's.
void BM_XmlLoadOverBareParse(benchmark::State& state) {
  const auto& bytes = BigCourseBytes(CourseFileFormat::Xml);
  const char* text = reinterpret_cast<const char*>(bytes.data());
  double parse = 1e300, load = 1e300, general = 1e300, pugi = 1e300, tiny = 1e300;
  for (auto _ : state) {
    double start = CpuSeconds();
    if (!BareParse(text, bytes.size())) state.SkipWithError("parse");
    parse = std::min(parse, CpuSeconds() - start);
    {
      CCourse course;
      start = CpuSeconds();
      if (!ReadCourseBytes(CourseFileFormat::Xml, bytes, course, "title")) {
        state.SkipWithError("read failed");
      }
      load = std::min(load, CpuSeconds() - start);
      benchmark::DoNotOptimize(course.holes.data());
    }
    {
      CCourse course;
      start = CpuSeconds();
      if (!ReadXmlCourseBytes(bytes, course, "title", XmlMarkerPath::Parser)) {
        state.SkipWithError("read failed");
      }
      general = std::min(general, CpuSeconds() - start);
      benchmark::DoNotOptimize(course.holes.data());
    }
    start = CpuSeconds();
    {
      pugi::xml_document doc;
      if (!doc.load_buffer(text, bytes.size(), kPugiCourseOptions, pugi::encoding_utf8)) {
        state.SkipWithError("parse");
      }
      benchmark::DoNotOptimize(doc.first_child());
    }
    pugi = std::min(pugi, CpuSeconds() - start);
    start = CpuSeconds();
    {
      tinyxml2::XMLDocument doc;
      if (doc.Parse(text, bytes.size()) != tinyxml2::XML_SUCCESS) state.SkipWithError("parse");
      benchmark::DoNotOptimize(doc.RootElement());
    }
    tiny = std::min(tiny, CpuSeconds() - start);
  }
  state.counters["parse ms"] = parse * 1e3;
  state.counters["load ms"] = load * 1e3;
  state.counters["load/parse"] = load / parse;
  state.counters["parser-path load ms"] = general * 1e3;
  state.counters["pugixml parse ms"] = pugi * 1e3;
  state.counters["tinyxml2 parse ms"] = tiny * 1e3;
}

// The same bytes as the XML course file, written by hand into one growing text: the least a
// writer of this file can do.
class CPlainXmlWriter {
 public:
  // The text stays with the writer, whose buffer is used again by the next write.
  const std::string& Write(const CCourse& course) {
    out_.clear();
    out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    out_ += "<course guid=\"{5BEEB2BB-3139-43bf-9088-2267538100B9}\" version=\"5\" lbfd=\"1\" ";
    out_ += "key2=\"\" name=\"";
    Escaped(course.name);
    out_ += "\" modificationtime=\"";
    Number(course.modificationTime);
    out_ += "\">\n    <comment><![CDATA[";
    out_ += course.comment;
    out_ += "]]></comment>\n";
    for (const auto& hole : course.holes) {
      out_ += "    <hole name=\"";
      Escaped(hole->name);
      out_ += hole->targetSet ? "\" targetset=\"1\">\n" : "\" targetset=\"0\">\n";
      out_ += "        <comment><![CDATA[";
      for (std::size_t i = 0; i < hole->comment.size(); ++i) {
        if (hole->comment[i] != '\r' || hole->comment[i + 1] != '\n') out_ += hole->comment[i];
      }
      out_ += "]]></comment>\n";
      for (const auto& list : hole->typeLists) {
        if (list.sets.empty()) {
          out_ += "        <markertype/>\n";
          continue;
        }
        out_ += "        <markertype>\n";
        for (const auto& set : list.sets) {
          out_ += "            <markerset type=\"";
          Number(NumberOfDisplayMode(set->displayMode));
          out_ += set->closed ? "\" closed=\"1\"" : "\" closed=\"0\"";
          if (set->markers.empty()) {
            out_ += "/>\n";
            continue;
          }
          out_ += ">\n";
          for (const auto& m : set->markers) {
            out_ += "                <marker";
            Triple(m.latitude, m.longitude, m.altitude);
          }
          out_ += "            </markerset>\n";
        }
        out_ += "        </markertype>\n";
      }
      out_ += "        <offset";
      Triple(hole->offset.latitude, hole->offset.longitude, hole->offset.altitude);
      out_ += "    </hole>\n";
    }
    out_ += "    <offset";
    Triple(course.offset.latitude, course.offset.longitude, course.offset.altitude);
    out_ += "</course>\n";
    return out_;
  }

 private:
  void Number(std::int64_t value) {
    char text[24];
    out_.append(text, std::to_chars(text, text + sizeof text, value).ptr);
  }
  void Triple(double lat, double lon, double alt) {
    out_ += " lat=\"";
    Number(std::bit_cast<std::int64_t>(lat));
    out_ += "\" long=\"";
    Number(std::bit_cast<std::int64_t>(lon));
    out_ += "\" alt=\"";
    Number(std::bit_cast<std::int64_t>(alt));
    out_ += "\"/>\n";
  }
  void Escaped(const std::string& text) {
    for (const char c : text) {
      switch (c) {
        case '&':
          out_ += "&amp;";
          break;
        case '<':
          out_ += "&lt;";
          break;
        case '>':
          out_ += "&gt;";
          break;
        case '"':
          out_ += "&quot;";
          break;
        case '\'':
          out_ += "&apos;";
          break;
        default:
          out_ += c;
      }
    }
  }

  std::string out_;
};

// The project's XML write (into memory) over the plain writer of the same bytes; processor
// time, the best of the iterations of each.
void BM_XmlWriteOverPlainWriter(benchmark::State& state) {
  CCourse& course = BigCourse();
  double plain = 1e300, project = 1e300;
  // Both write into memory they already hold, so that only the writing is timed.
  std::vector<std::uint8_t> bytes;
  CPlainXmlWriter writer;
  for (auto _ : state) {
    double start = CpuSeconds();
    if (!WriteCourseBytes(CourseFileFormat::Xml, course, bytes)) state.SkipWithError("write");
    project = std::min(project, CpuSeconds() - start);
    start = CpuSeconds();
    const std::string& text = writer.Write(course);
    plain = std::min(plain, CpuSeconds() - start);
    if (text.size() != bytes.size() || !std::equal(text.begin(), text.end(), bytes.begin())) {
      state.SkipWithError("the plain writer wrote other bytes");
    }
  }
  state.counters["plain ms"] = plain * 1e3;
  state.counters["write ms"] = project * 1e3;
  state.counters["write/plain"] = project / plain;
}

// Saving the loaded course as an XML file: the most heap the save holds above the course.
void BM_XmlSaveFileHeap(benchmark::State& state) {
  CCourse& course = BigCourse();
  const auto path = TempFile("pvsx");
  double peakMb = 0;
  for (auto _ : state) {
    const std::int64_t peak = PeakHeapOf([&] {
      bool contentFault = false;
      if (!SaveCourseFile(CourseFileFormat::Xml, course, path, contentFault)) {
        state.SkipWithError("save failed");
      }
    });
    peakMb = std::max(peakMb, static_cast<double>(peak) / (1024.0 * 1024.0));
  }
  std::filesystem::remove(path);
  SetMarkerRate(state);
  state.counters["heap above course MiB"] = peakMb;
}

// pugixml on the same text: a bare parse in place (on a copy made outside the timing) and a
// parse with a walk that builds the markers, beside tinyxml2's bare parse; the peak heap of
// each per byte of file.
void BM_XmlParsers(benchmark::State& state) {
  const auto& bytes = BigCourseBytes(CourseFileFormat::Xml);
  const char* text = reinterpret_cast<const char*>(bytes.data());
  const double size = static_cast<double>(bytes.size());
  double tiny = 1e300, pugi = 1e300, pugiWalk = 1e300;
  double tinyHeap = 0, pugiHeap = 0, pugiWalkHeap = 0;
  const unsigned flags = kPugiCourseOptions;
  for (auto _ : state) {
    double start = CpuSeconds();
    tinyHeap = static_cast<double>(PeakHeapOf([&] {
      tinyxml2::XMLDocument doc;
      if (doc.Parse(text, bytes.size()) != tinyxml2::XML_SUCCESS) state.SkipWithError("parse");
    }));
    tiny = std::min(tiny, CpuSeconds() - start);
    std::vector<char> copy(bytes.begin(), bytes.end());
    start = CpuSeconds();
    pugiHeap = static_cast<double>(PeakHeapOf([&] {
      pugi::xml_document doc;
      if (!doc.load_buffer_inplace(copy.data(), copy.size(), flags)) state.SkipWithError("pugi");
    }));
    pugi = std::min(pugi, CpuSeconds() - start);
    copy.assign(bytes.begin(), bytes.end());
    start = CpuSeconds();
    pugiWalkHeap = static_cast<double>(PeakHeapOf([&] {
      pugi::xml_document doc;
      if (!doc.load_buffer_inplace(copy.data(), copy.size(), flags)) state.SkipWithError("pugi");
      CCourse course;
      for (const pugi::xml_node hole : doc.child("course").children("hole")) {
        course.holes.push_back(std::make_unique<CHole>());
        std::size_t type = 0;
        for (const pugi::xml_node list : hole.children("markertype")) {
          if (type >= kMarkerTypeCount) break;
          for (const pugi::xml_node set : list.children("markerset")) {
            CMarkerSet* made = course.holes.back()->typeLists[MarkerTypeAt(type)].CreateSet(
                DisplayMode::Individual);
            for (const pugi::xml_node m : set.children("marker")) {
              made->markers.emplace_back(std::bit_cast<double>(m.attribute("lat").as_llong()),
                                         std::bit_cast<double>(m.attribute("long").as_llong()),
                                         std::bit_cast<double>(m.attribute("alt").as_llong()));
            }
          }
          ++type;
        }
      }
      benchmark::DoNotOptimize(course.holes.data());
    }));
    pugiWalk = std::min(pugiWalk, CpuSeconds() - start);
  }
  state.counters["tinyxml2 parse ms"] = tiny * 1e3;
  state.counters["pugixml parse ms"] = pugi * 1e3;
  state.counters["pugixml parse+walk ms"] = pugiWalk * 1e3;
  // The file's own bytes count once in each: tinyxml2 copies them, pugixml parses them in place.
  state.counters["tinyxml2 B/B"] = (tinyHeap + size) / size;
  state.counters["pugixml B/B"] = (pugiHeap + size) / size;
  state.counters["pugixml+walk B/B"] = (pugiWalkHeap + size) / size;
}
BENCHMARK(BM_XmlParsers)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_CAPTURE(BM_Write, xml, CourseFileFormat::Xml)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Read, xml, CourseFileFormat::Xml)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Write, bigendian, CourseFileFormat::BigEndian)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Read, bigendian, CourseFileFormat::BigEndian)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteFile, xml, CourseFileFormat::Xml, "pvsx")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadFile, xml, CourseFileFormat::Xml, "pvsx")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteFile, bigendian, CourseFileFormat::BigEndian, "pvsb")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadFile, bigendian, CourseFileFormat::BigEndian, "pvsb")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlLoadOverBareParse)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_XmlWriteOverPlainWriter)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_XmlSaveFileHeap)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
