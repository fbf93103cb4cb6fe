// Opening a Google Earth file of 200 surveyed courses in the import dialog: reading the file and
// filling the whole tree of 25,000 placemarks in folders.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPointer>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "document/document_host.h"
#include "document/holmark_doc.h"
#include "import/google_earth_dlg.h"
#include "import/import_commands.h"
#include "import/kml_source.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/recent_file_list.h"
#include "platform/settings_backend.h"
#include "platform/text_clipboard.h"
#include "qt/qt_google_earth_window.h"

namespace {

constexpr int kCourses = 200;
constexpr int kHoles = 18;
constexpr int kPlacemarks = 25000;

// Placemark names as mappers give them, with the hole number.
constexpr const char* kFeatures[] = {"Green", "Fairway", "Bunker", "Tee", "Water", "Trees", "Path"};

// Appends a position list of count positions around a point, the way a globe viewer writes
// them: one tuple per line, indented.
void AppendPositions(std::string& out, int count, double lon, double lat, bool ring) {
  char tuple[64];
  for (int i = 0; i < count; ++i) {
    const int k = ring && i == count - 1 ? 0 : i;
    std::snprintf(tuple, sizeof tuple, "%.5f,%.5f,0 ", lon + 0.00003 * k * (k % 3),
                  lat + 0.00002 * k * (k % 5));
    out += tuple;
  }
}

// Writes the survey: 200 course folders of 18 hole folders of placemarks; polygons and lines of
// 20 to 60 positions, about 19 MB.
std::string WriteSurvey(const std::filesystem::path& path) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n<Document>\n"
      "<name>Regional survey</name>\n";
  int placemark = 0;
  for (int c = 0; c < kCourses; ++c) {
    out += "<Folder>\n<name>Course " + std::to_string(c + 1) + "</name>\n";
    for (int h = 0; h < kHoles; ++h) {
      out += "\t<Folder>\n\t<name>" + std::to_string(h + 1) + "</name>\n";
      // 25,000 placemarks spread over 3,600 hole folders.
      const int inHole = (kPlacemarks * (c * kHoles + h + 1)) / (kCourses * kHoles) -
                         (kPlacemarks * (c * kHoles + h)) / (kCourses * kHoles);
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
      WriteSurvey(std::filesystem::temp_directory_path() / "holmark-bench-survey.kml");
  return path;
}

// What the dialog reaches: a file dialog that picks the survey, silent message boxes and
// settings in memory.
struct Windows : CDocumentHost,
                 CMessageBox,
                 CFileDialogs,
                 CRecentFileList,
                 CSettingsBackend,
                 CImportDialogs,
                 CTextClipboard {
  void UpdateAllViews(UpdateHint) override {}
  void TitleChanged(const std::string&) override {}
  void PostCloseRequest() override {}
  void ShowError(const std::string& text, const std::string&) override {
    std::fprintf(stderr, "%s\n", text.c_str());
  }
  MessageAnswer AskYesNoCancel(const std::string&) override { return MessageAnswer::No; }
  std::optional<std::string> Show(const FileDialogRequest&) override { return SurveyPath(); }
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
};

void BM_ReadSurvey(benchmark::State& state) {
  const std::string& path = SurveyPath();
  for (auto _ : state) {
    CKmlSource source;
    if (!source.LoadFile(path).ok) state.SkipWithError("the survey does not load");
    benchmark::DoNotOptimize(source.PlacemarkCount());
  }
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}
BENCHMARK(BM_ReadSurvey)->Unit(benchmark::kMillisecond);

void BM_OpenSurveyInDialog(benchmark::State& state) {
  const std::string& path = SurveyPath();
  Windows windows;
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
BENCHMARK(BM_OpenSurveyInDialog)->Unit(benchmark::kMillisecond);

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
  std::filesystem::remove(SurveyPath());
  return 0;
}
