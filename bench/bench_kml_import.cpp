// Opening a Google Earth file of 200 surveyed courses in the import dialog: reading the file and
// filling the whole tree of 25,000 placemarks in folders. Two files above 100 MB, the same survey
// of 1,100 courses and a survey of 120,000 points with their descriptions and times, read beside
// bare parses of their text (in memory, and read from disk), with the most heap the read holds;
// a GPS file of long tracks above 45 MB; and the positions of a placemark of 100,000 beside a
// bare reading of its numbers.
#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <QApplication>
#include <QPointer>
#include <QTreeWidget>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/document_host.h"
#include "document/holmark_doc.h"
#include "formats/file_io.h"
#include "formats/xml_pull_parser.h"
#include "heap_watch.h"
#include "import/google_earth_dlg.h"
#include "import/gpx_source.h"
#include "import/import_commands.h"
#include "import/kml_source.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/recent_file_list.h"
#include "platform/settings_backend.h"
#include "platform/text_clipboard.h"
#include "qt/qt_google_earth_window.h"

namespace {

constexpr int kHoles = 18;

struct SSurveySize {
  int courses;
  int placemarks;
};
constexpr SSurveySize kSurvey{200, 25000};
constexpr SSurveySize kLargeSurvey{1100, 137500};

// Placemark names as mappers give them, with the hole number.
constexpr const char* kFeatures[] = {"Green", "Fairway", "Bunker", "Tee", "Water", "Trees", "Path"};

// Appends a position list of count positions around a point, the way a globe viewer writes
// them: one tuple per line, indented.
void AppendPositions(std::string& out, int count, double lon, double lat, bool ring) {
  char tuple[64];
  for (int i = 0; i < count; ++i) {
    // The last position of a ring repeats the first, which closes it. An open line keeps its own
    // last index.
    const int k = ring && i == count - 1 ? 0 : i;
    // The remainders make the outline jump about instead of running straight. From -3.0, 51.0,
    // index 4 adds 0.00003 * 4 * 1 and 0.00002 * 4 * 4, giving -2.99988,51.00032; index 0 is the
    // point itself.
    std::snprintf(tuple, sizeof tuple, "%.5f,%.5f,0 ", lon + 0.00003 * k * (k % 3),
                  lat + 0.00002 * k * (k % 5));
    out += tuple;
  }
}

// Writes the survey: course folders of 18 hole folders of placemarks; polygons and lines of 20 to
// 60 positions, about 19 MB for 200 courses.
std::string WriteSurvey(const std::filesystem::path& path, SSurveySize size) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n<Document>\n"
      "<name>Regional survey</name>\n";
  int placemark = 0;
  for (int c = 0; c < size.courses; ++c) {
    out += "<Folder>\n<name>Course " + std::to_string(c + 1) + "</name>\n";
    for (int h = 0; h < kHoles; ++h) {
      out += "\t<Folder>\n\t<name>" + std::to_string(h + 1) + "</name>\n";
      // The placemarks spread evenly over the hole folders.
      const long long all = size.placemarks;
      const long long holes = static_cast<long long>(size.courses) * kHoles;
      const int inHole =
          static_cast<int>(all * (c * kHoles + h + 1) / holes - all * (c * kHoles + h) / holes);
      for (int p = 0; p < inHole; ++p, ++placemark) {
        const std::string name =
            std::string(kFeatures[(placemark * 5 + p) % 7]) + " " + std::to_string(h + 1);
        // Short outlines are the common case: 20 to 60 positions, most of them near 20.
        const int r = (placemark * 7919) % 41;
        const int count = 20 + r * r * r / (41 * 41);
        const double lon = -3.0 + 0.01 * c + 0.0005 * h;
        const double lat = 51.0 + 0.01 * c + 0.0003 * p;
        out += "\t\t<Placemark>\n\t\t\t<name>" + name + "</name>\n";
        if (placemark % 2 == 0) {
          out += "\t\t\t<Polygon><outerBoundaryIs><LinearRing><coordinates>\n\t\t\t\t";
          AppendPositions(out, count, lon, lat, true);
          out += "\n\t\t\t</coordinates></LinearRing></outerBoundaryIs></Polygon>\n";
        } else {
          out += "\t\t\t<LineString><tessellate>1</tessellate><coordinates>\n\t\t\t\t";
          AppendPositions(out, count, lon, lat, false);
          out += "\n\t\t\t</coordinates></LineString>\n";
        }
        out += "\t\t</Placemark>\n";
      }
      out += "\t</Folder>\n";
    }
    out += "</Folder>\n";
  }
  out += "</Document>\n</kml>\n";
  std::ofstream(path, std::ios::binary) << out;
  return path.string();
}

const std::string& SurveyPath() {
  static const std::string path =
      WriteSurvey(std::filesystem::temp_directory_path() / "holmark-bench-survey.kml", kSurvey);
  return path;
}

const std::string& LargeSurveyPath() {
  static const std::string path = WriteSurvey(
      std::filesystem::temp_directory_path() / "holmark-bench-large-survey.kml", kLargeSurvey);
  return path;
}

// Above 100 MB of surveyed points as a globe viewer exports them, each placemark with its
// description, style and time: many small elements, within the two million tags an import file
// may hold.
const std::string& PointSurveyPath() {
  static const std::string path = [] {
    const auto file = std::filesystem::temp_directory_path() / "holmark-bench-point-survey.kml";
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n<Document>\n"
        "<name>Point survey</name>\n";
    char placemark[2048];
    for (int c = 0; c < 1000; ++c) {
      out += "<Folder>\n<name>Course " + std::to_string(c + 1) + "</name>\n";
      for (int p = 0; p < 120; ++p) {
        std::snprintf(
            placemark, sizeof placemark,
            "  <Placemark>\n    <name>%s %d</name>\n"
            "    <description>Surveyed by walking the hole with a receiver held at chest "
            "height, then checked against the aerial picture of %d and corrected where the "
            "canopy hid the sky. Accuracy about half a metre in the open and two metres under "
            "the trees. The outline follows the cut of the grass as the greenkeeper mowed it "
            "that week; the edge of the rough moves with the season, so the line may lie a "
            "metre or two inside what the players see in the autumn. Measured again after the "
            "winter works on the drainage, when the low corner was raised and the path beside "
            "it moved.</description>\n"
            "    <styleUrl>#feature-%d</styleUrl>\n"
            "    <TimeStamp><when>2024-05-%02dT10:%02d:00Z</when></TimeStamp>\n"
            "    <Point><coordinates>%.7f,%.7f,%.1f</coordinates></Point>\n  </Placemark>\n",
            kFeatures[p % 7], p / 10 + 1, 2020 + p % 4, p % 7, p % 28 + 1, p % 60,
            -3.0 + 0.01 * c + 0.00001 * p, 51.0 + 0.01 * c + 0.00002 * p, 20.0 + p % 30);
        out += placemark;
      }
      out += "</Folder>\n";
    }
    out += "</Document>\n</kml>\n";
    std::ofstream(file, std::ios::binary) << out;
    return file.string();
  }();
  return path;
}

// A GPS file of waypoints and of tracks of one and of several segments of 2,000 points each, as
// receivers write them (an elevation at every tenth point), above 45 MB.
const std::string& GpsTrackPath() {
  static const std::string path = [] {
    const auto file = std::filesystem::temp_directory_path() / "holmark-bench-tracks.gpx";
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<gpx version=\"1.1\" creator=\"bench\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
    char point[160];
    for (int w = 0; w < 2000; ++w) {
      std::snprintf(point, sizeof point,
                    "<wpt lat=\"%.7f\" lon=\"%.7f\"><ele>%.1f</ele><name>Tee %d</name></wpt>\n",
                    52.0 + 0.0001 * w, -1.5 - 0.0001 * w, 80.0 + w % 13, w + 1);
      out += point;
    }
    for (int t = 0; t < 250; ++t) {
      out += "<trk><name>Round " + std::to_string(t + 1) + "</name>\n";
      for (int segment = 0; segment < 1 + t % 3; ++segment) {
        out += "<trkseg>\n";
        for (int p = 0; p < 2000; ++p) {
          const double lat = 52.0 + 0.00001 * p + 0.001 * t;
          const double lon = -1.5 + 0.00001 * p;
          if (p % 10 == 0) {
            std::snprintf(point, sizeof point,
                          "  <trkpt lat=\"%.7f\" lon=\"%.7f\"><ele>%.1f</ele></trkpt>\n", lat, lon,
                          80.0 + p % 17);
          } else {
            std::snprintf(point, sizeof point, "  <trkpt lat=\"%.7f\" lon=\"%.7f\"/>\n", lat, lon);
          }
          out += point;
        }
        out += "</trkseg>\n";
      }
      out += "</trk>\n";
    }
    out += "</gpx>\n";
    std::ofstream(file, std::ios::binary) << out;
    return file.string();
  }();
  return path;
}

std::vector<std::uint8_t> BytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The whole text gone through by the XML parser the project has, building nothing.
bool BarePullParse(std::span<const std::uint8_t> bytes) {
  CXmlPullParser parser(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  for (;;) {
    const XmlToken token = parser.Next();
    if (token == XmlToken::End) return true;
    if (token == XmlToken::Error) return false;
  }
}

bool BareTinyxml2Parse(const std::vector<std::uint8_t>& bytes) {
  tinyxml2::XMLDocument doc(true, tinyxml2::COLLAPSE_WHITESPACE);
  return doc.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size()) ==
         tinyxml2::XML_SUCCESS;
}

// The file read from disk as the imports read it, then gone through by the parser: what a bare
// parse of the file costs when its bytes are not in memory yet.
bool ReadAndBarePullParse(const std::string& path) {
  FileBytes bytes;
  return ReadFileBytes(path, bytes) && BarePullParse(bytes);
}

// Reading a file into the import tree as the dialog does (from disk) and from its bytes in
// memory (handed over, so that no copy is timed), best of the iterations, beside bare parses of
// the same bytes by the project's parser and by tinyxml2, and beside the file read from disk and
// parsed bare; the most heap the read from disk holds, the file's bytes included, also per byte
// of the file. The sources are let go outside the clock: the dialog keeps its own.
template <typename Source>
void ReadBesideBareParses(benchmark::State& state, const std::string& path) {
  const std::vector<std::uint8_t> bytes = BytesOf(path);
  double open = 1e300, read = 1e300, pull = 1e300, diskPull = 1e300, tiny = 1e300;
  std::int32_t placemarks = 0;
  for (auto _ : state) {
    {
      Source source;
      const double start = WallSeconds();
      if (!source.LoadFile(path).ok) state.SkipWithError("the file does not load");
      open = std::min(open, WallSeconds() - start);
      placemarks = source.PlacemarkCount();
    }
    {
      Source source;
      FileBytes copy(bytes.begin(), bytes.end());
      const double start = WallSeconds();
      if (!source.LoadBytes(std::move(copy), path).ok) state.SkipWithError("the bytes do not load");
      read = std::min(read, WallSeconds() - start);
    }
    double start = WallSeconds();
    if (!BarePullParse(bytes)) state.SkipWithError("the parser refuses the file");
    pull = std::min(pull, WallSeconds() - start);
    start = WallSeconds();
    if (!ReadAndBarePullParse(path)) state.SkipWithError("the parser refuses the file");
    diskPull = std::min(diskPull, WallSeconds() - start);
    start = WallSeconds();
    if (!BareTinyxml2Parse(bytes)) state.SkipWithError("tinyxml2 refuses the file");
    tiny = std::min(tiny, WallSeconds() - start);
  }
  const std::int64_t peak = PeakHeapOf([&] {
    Source source;
    source.LoadFile(path);
    benchmark::DoNotOptimize(source.PlacemarkCount());
  });
  state.counters["file MB"] = static_cast<double>(bytes.size()) / 1e6;
  state.counters["placemarks"] = placemarks;
  state.counters["open ms"] = open * 1e3;
  state.counters["read ms"] = read * 1e3;
  state.counters["pull parse ms"] = pull * 1e3;
  state.counters["read/pull parse"] = read / pull;
  state.counters["disk+pull parse ms"] = diskPull * 1e3;
  state.counters["open/disk+pull parse"] = open / diskPull;
  state.counters["tinyxml2 parse ms"] = tiny * 1e3;
  state.counters["peak heap MB"] = static_cast<double>(peak) / 1e6;
  state.counters["peak B/B"] = static_cast<double>(peak) / static_cast<double>(bytes.size());
}

void BM_ReadLargeSurvey(benchmark::State& state) {
  ReadBesideBareParses<CKmlSource>(state, LargeSurveyPath());
}
BENCHMARK(BM_ReadLargeSurvey)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadPointSurvey(benchmark::State& state) {
  ReadBesideBareParses<CKmlSource>(state, PointSurveyPath());
}
BENCHMARK(BM_ReadPointSurvey)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadGpsTracks(benchmark::State& state) {
  ReadBesideBareParses<CGpxSource>(state, GpsTrackPath());
}
BENCHMARK(BM_ReadGpsTracks)->Unit(benchmark::kMillisecond)->Iterations(3);

// Selecting the longest track segment: its 2,000 positions become markers.
void BM_MarkersOfATrack(benchmark::State& state) {
  CGpxSource source;
  if (!source.LoadFile(GpsTrackPath()).ok) state.SkipWithError("the file does not load");
  for (auto _ : state) benchmark::DoNotOptimize(source.MarkersOf(source.PlacemarkCount() - 1));
}
BENCHMARK(BM_MarkersOfATrack)->Unit(benchmark::kMicrosecond);

// A boundary walked with a receiver that logged a position every second: one placemark of
// 100,000 positions, one per line as globe viewers write them.
std::string WalkedBoundaryKml() {
  std::string out = "<kml><Placemark><name>Boundary walk</name><LineString><coordinates>\n";
  char tuple[80];
  for (int i = 0; i < 100000; ++i) {
    std::snprintf(tuple, sizeof tuple, "          %.7f,%.7f,%.1f\n", -3.0 + 1e-6 * i,
                  51.0 + 2e-6 * (i % 5000), 20.0 + i % 30);
    out += tuple;
  }
  return out + "</coordinates></LineString></Placemark></kml>\n";
}

// The numbers of every text of the document, read where they lie by std::from_chars after a bare
// parse finds the texts: the least any reader of the positions does.
std::size_t BareNumbers(std::string_view text) {
  std::size_t numbers = 0;
  CXmlPullParser parser(text.data(), text.size());
  for (XmlToken token; (token = parser.Next()) != XmlToken::End && token != XmlToken::Error;) {
    if (token != XmlToken::Text) continue;
    const char* p = parser.Text().data();
    const char* end = p + parser.Text().size();
    while (p < end) {
      if (*p != '-' && *p != '.' && (*p < '0' || *p > '9')) {
        ++p;
        continue;
      }
      double value = 0;
      const auto [next, error] = std::from_chars(p, end, value);
      numbers += error == std::errc() ? 1 : 0;
      p = error == std::errc() ? next : p + 1;
    }
  }
  return numbers;
}

// Choosing the walked boundary in the dialog: its positions become markers, beside the bare
// parse of its text with its numbers read.
void BM_MarkersOfAWalkedBoundary(benchmark::State& state) {
  const std::string kml = WalkedBoundaryKml();
  CKmlSource source;
  const std::span bytes(reinterpret_cast<const std::uint8_t*>(kml.data()), kml.size());
  if (!source.LoadBytes(bytes, "walk.kml").ok) state.SkipWithError("the file does not load");
  double markers = 1e300, bare = 1e300;
  for (auto _ : state) {
    double start = WallSeconds();
    const SPlacemarkMarkers placemark = source.MarkersOf(0);
    markers = std::min(markers, WallSeconds() - start);
    if (placemark.markers.size() != 100000) state.SkipWithError("the positions do not read");
    start = WallSeconds();
    if (BareNumbers(kml) != 300000) state.SkipWithError("the numbers do not read");
    bare = std::min(bare, WallSeconds() - start);
  }
  state.counters["markers ms"] = markers * 1e3;
  state.counters["bare numbers ms"] = bare * 1e3;
  state.counters["markers/bare numbers"] = markers / bare;
}
BENCHMARK(BM_MarkersOfAWalkedBoundary)->Unit(benchmark::kMillisecond);

// What the dialog reaches: a file dialog that picks the survey, silent message boxes and
// settings in memory.
struct Windows : CDocumentHost,
                 CMessageBox,
                 CFileDialogs,
                 CRecentFileList,
                 CSettingsBackend,
                 CImportDialogs,
                 CTextClipboard {
  void ViewsUpdated(UpdateHint) override {}
  void TitleChanged(const std::string&) override {}
  void ModifiedChanged(bool) override {}
  void ShowStatusMessage(const std::string&) override {}
  void PostCloseRequest() override {}
  void ShowError(const std::string& text, const std::string&) override {
    std::fprintf(stderr, "%s\n", text.c_str());
  }
  MessageAnswer AskYesNoCancel(const std::string&) override { return MessageAnswer::No; }
  std::optional<std::string> Show(const FileDialogRequest&) override { return chosen; }
  void Add(const std::string&) override {}
  std::optional<SettingsValue> ReadValue(const std::string& key, const std::string& name) override {
    const auto it = values.find({key, name});
    return it == values.end() ? std::nullopt : std::optional(it->second);
  }
  bool WriteValue(const std::string& key, const std::string& name,
                  const SettingsValue& value) override {
    values[{key, name}] = value;
    return true;
  }
  std::optional<SImportChoice> RunImportMarkersDlg(bool, std::int32_t) override {
    return std::nullopt;
  }
  void OpenTreeDialog(const TreeLogicMaker&) override {}
  std::optional<std::string> GetText() const override { return std::nullopt; }

  std::map<std::pair<std::string, std::string>, SettingsValue> values;
  std::string chosen;
};

void BM_ReadSurvey(benchmark::State& state) {
  // The path comes from a static string, so the reference stays valid for the whole benchmark.
  const std::string& path = SurveyPath();
  for (auto _ : state) {
    CKmlSource source;
    if (!source.LoadFile(path).ok) state.SkipWithError("the survey does not load");
    benchmark::DoNotOptimize(source.PlacemarkCount());
  }
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}
BENCHMARK(BM_ReadSurvey)->Unit(benchmark::kMillisecond);

// Choosing the file in the dialog until its whole tree is shown.
void OpenInDialog(benchmark::State& state, const std::string& path) {
  Windows windows;
  windows.chosen = path;
  CHolmarkDoc document(DocumentServices{windows, windows, windows, windows, windows});
  const SImportServices services{document, windows, windows, windows, windows, windows};
  CGoogleEarthDlg* open = nullptr;
  int items = 0;
  for (auto _ : state) {
    QPointer<CQtGoogleEarthWindow> dialog = new CQtGoogleEarthWindow(
        [&](CGoogleEarthWindow& window) {
          return std::make_unique<CGoogleEarthDlg>(
              services, GoogleEarthFiles(), document.GetCourse().GetCurrentHole(), &open, window);
        },
        nullptr);
    dialog->Start();
    state.PauseTiming();
    items = 0;
    for (QTreeWidgetItemIterator it(dialog->Tree()); *it; ++it) ++items;
    delete dialog;
    state.ResumeTiming();
  }
  state.counters["items"] = items;
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}

void BM_OpenSurveyInDialog(benchmark::State& state) {
  OpenInDialog(state, SurveyPath());
}
BENCHMARK(BM_OpenSurveyInDialog)->Unit(benchmark::kMillisecond);

void BM_OpenLargeSurveyInDialog(benchmark::State& state) {
  OpenInDialog(state, LargeSurveyPath());
}
BENCHMARK(BM_OpenLargeSurveyInDialog)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenPointSurveyInDialog(benchmark::State& state) {
  OpenInDialog(state, PointSurveyPath());
}
BENCHMARK(BM_OpenPointSurveyInDialog)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  char platformOption[] = "-platform";
  char platformName[] = "offscreen";
  char* qtArguments[] = {argv[0], platformOption, platformName, nullptr};
  int qtCount = 3;
  QApplication application(qtCount, qtArguments);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const std::string* path :
       {&SurveyPath(), &LargeSurveyPath(), &PointSurveyPath(), &GpsTrackPath()}) {
    std::filesystem::remove(*path);
  }
  return 0;
}
