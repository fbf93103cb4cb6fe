// Editing a hole of 100,000 markers with the select and place tools, the way the course view does
// it: through the view's logic, with feedback drawn into a full-HD backing image.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <memory>
#include <optional>

#include "app/command_table.h"
#include "app/holmark_app.h"
#include "big_course.h"
#include "document/holmark_doc.h"
#include "model/course.h"
#include "offscreen_benchmarks.h"
#include "paint/painter_surface.h"
#include "platform/clipboard.h"
#include "platform/message_box.h"
#include "platform/picture_clipboard.h"
#include "platform/readout_sink.h"
#include "platform/recent_file_list.h"
#include "platform/set_height_window.h"
#include "platform/settings_backend.h"
#include "platform/view_window.h"
#include "view/course_view_logic.h"
#include "view/hole_transform.h"
#include "view/marker_readout.h"
#include "view/snap_index.h"

namespace {

// Drives the course view's logic with presses, moves, releases and commands, as a window would,
// and times selecting, dragging, undo and redo on one big hole. Surroundings answers the services
// with fixed replies and passes document updates back to the view. BigHoleView ties these
// together, paints once and offers the gestures the benchmarks share. The gestures depend on
// order: a band must be selected before a drag can start, and a drag must be running before a
// release can commit it.
constexpr std::size_t kHoleMarkers = 100000;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// About a thousand markers lie in a band this many pixels high across the middle of the hole.
constexpr int kBandTop = 520;
constexpr int kBandHeight = 11;

// Everything around the document and the view that a benchmark does without.
class Surroundings : public CDocumentHost,
                     public CMessageBox,
                     public CFileDialogs,
                     public CRecentFileList,
                     public CSettingsBackend,
                     public CReadoutSink,
                     public CViewWindow,
                     public CClipboard,
                     public CSetHeightWindow,
                     public CPictureClipboard {
 public:
  void ViewsUpdated(UpdateHint) override {}
  void TitleChanged(const std::string&) override {}
  void ModifiedChanged(bool) override {}
  void ShowStatusMessage(const std::string&) override {}
  void PostCloseRequest() override {}
  void ShowError(const std::string&, const std::string&) override {}
  MessageAnswer AskYesNoCancel(const std::string&) override { return MessageAnswer::No; }
  std::optional<std::string> Show(const FileDialogRequest&) override { return std::nullopt; }
  void Add(const std::string&) override {}
  std::optional<SettingsValue> ReadValue(const std::string&, const std::string&) override {
    return std::nullopt;
  }
  bool WriteValue(const std::string&, const std::string&, const SettingsValue&) override {
    return true;
  }
  void ShowPosition(const CMarker&) override {}
  void ClearPosition() override {}
  void ShowPointerReadout(const std::string&) override {}
  void ShowCourseOffset(const std::string&) override {}
  void ShowHoleOffset(const std::string&) override {}
  void ShowMarkerReadout(const CMarker& reference, double rotation, const CMarker& position,
                         bool imperial) override {
    benchmark::DoNotOptimize(MarkerReadoutText(reference, rotation, position, imperial));
  }
  void ClearMarkerReadout() override {}
  void ShowGroundHeight(const std::string&) override {}
  void ShowToolHint(const std::string&) override {}
  void ShowSelectionSummary(const std::string&) override {}
  void Redraw() override {}
  void ShowScrollBars(bool, std::int32_t, std::int32_t) override {}
  SRect ClientRect() const override { return {0, 0, kWidth, kHeight}; }
  bool HasFormat(const std::string&) const override { return false; }
  std::optional<std::vector<std::uint8_t>> GetData(const std::string&) const override {
    return std::nullopt;
  }
  bool SetData(const std::string&, std::vector<std::uint8_t>) override { return false; }
  std::optional<SHeightEntry> Show(const std::string&, const std::string&, HeightMode) override {
    return std::nullopt;
  }
  void CopyViewPicture(CCourse&, bool, const CZoomState&, const SDisplayPreferences&,
                       const SPictureOptions&) override {}
};

// The editor with the big hole painted once, the select tool chosen.
class BigHoleView {
 public:
  BigHoleView() : image(kWidth, kHeight, QImage::Format_RGB32) {
    BuildBigHole(document.GetCourse(), kHoleMarkers);
    document.AddView(logic);
    {
      CPainterSurface painter(image);
      logic.Paint(painter, {0, 0, kWidth, kHeight});
    }
    surface.emplace(image);
    logic.OnCommand(ID_SELECT);
  }

  CHole& Hole() { return *document.GetCourse().GetCurrentHole(); }
  CDrawSurface& Surface() { return *surface; }
  void Unselect() {
    logic.OnCommand(ID_MEASURE);
    logic.OnCommand(ID_SELECT);
  }
  // Selects by a rectangle from the left margin, where no marker is, to the right edge.
  void SelectBand() {
    Unselect();
    logic.PointerPress({0, kBandTop}, {}, Surface());
    logic.PointerMove({kWidth - 1, kBandTop + kBandHeight}, {}, Surface());
    logic.PointerRelease({kWidth - 1, kBandTop + kBandHeight}, {}, Surface());
  }
  // A selected marker's pixel, to grab the selection by.
  SPoint GrabPoint() {
    const CMarker* marker = Hole().FindMarker(logic.Selection().Ids().front());
    return logic.Transform().ToPixel(*marker);
  }
  // Pressed on the selection and moved past the drag threshold.
  SPoint StartDrag() {
    const SPoint p = GrabPoint();
    logic.PointerPress(p, {}, Surface());
    logic.PointerMove({p.x + 10, p.y + 10}, {}, Surface());
    return p;
  }

  Surroundings around;
  CHolmarkApp app{around};
  CHolmarkDoc document{{around, around, around, around, around}};
  CCourseViewLogic logic{document, {app, around, around, around, around, around}};
  QImage image;
  // Optional because it can be opened only after the first paint has finished with the image.
  std::optional<CPainterSurface> surface;
};

void BM_PressOnAMarker(benchmark::State& state) {
  BigHoleView view;
  const CMarker& marker = view.Hole().GetSet(MarkerType::Sand, 10)->markers[20];
  const SPoint p = view.logic.Transform().ToPixel(marker);
  for (auto _ : state) {
    view.logic.PointerPress(p, {}, view.Surface());
  }
  view.logic.PointerRelease(p, {}, view.Surface());
  state.counters["selected"] = static_cast<double>(view.logic.Selection().Count());
}

void BM_RectangleSelectingEveryMarker(benchmark::State& state) {
  BigHoleView view;
  for (auto _ : state) {
    state.PauseTiming();
    view.Unselect();
    state.ResumeTiming();
    view.logic.PointerPress({0, 0}, {}, view.Surface());
    view.logic.PointerMove({kWidth - 1, kHeight - 1}, {}, view.Surface());
    view.logic.PointerRelease({kWidth - 1, kHeight - 1}, {}, view.Surface());
  }
  state.counters["selected"] = static_cast<double>(view.logic.Selection().Count());
}

// Whether the dragged or placed marker looks for a marker to snap to; Ctrl lets it go.
enum class Snapping { Off, On };

SPointerKeys KeysFor(Snapping snapping) {
  return {.ctrl = snapping == Snapping::Off};
}

void BM_DragFeedbackPerPointerMove(benchmark::State& state) {
  const SPointerKeys keys = KeysFor(static_cast<Snapping>(state.range(0)));
  BigHoleView view;
  view.SelectBand();
  const SPoint p = view.StartDrag();
  int step = 0;
  for (auto _ : state) {
    ++step;
    view.logic.PointerMove({p.x + 20 + step % 7, p.y - 15 - step % 5}, keys, view.Surface());
  }
  state.counters["selected"] = static_cast<double>(view.logic.Selection().Count());
  view.logic.KeyDown(ViewKey::Escape, view.Surface());
}

// Pointers around a marker in the dense middle of the hole, one per move.
SPoint Around(SPoint p, int step) {
  return {p.x + step % 13 - 6, p.y + step % 11 - 5};
}

// The place tool's pointer over the dense middle of the hole, through the view: each move shows
// the read-outs, looks for the marker to snap to and moves the mark to it.
void BM_PlacingPointerMove(benchmark::State& state) {
  const SPointerKeys keys = KeysFor(static_cast<Snapping>(state.range(0)));
  BigHoleView view;
  view.logic.OnCommand(ID_MARKER_SAND);
  const SPoint p =
      view.logic.Transform().ToPixel(view.Hole().GetSet(MarkerType::Sand, 10)->markers[20]);
  int step = 0;
  for (auto _ : state) {
    view.logic.PointerMove(Around(p, ++step), keys, view.Surface());
  }
}

// The search alone, once the index of the shown markers is built.
void BM_SnapSearch(benchmark::State& state) {
  BigHoleView view;
  CSnapIndex index(view.logic.Transform(), view.logic.Client());
  const SPoint p =
      view.logic.Transform().ToPixel(view.Hole().GetSet(MarkerType::Sand, 10)->markers[20]);
  index.Nearest(p);
  int step = 0;
  int caught = 0;
  for (auto _ : state) {
    const std::optional<SSnapTarget> target = index.Nearest(Around(p, ++step));
    caught += target ? 1 : 0;
    benchmark::DoNotOptimize(target);
  }
  state.counters["caught"] = benchmark::Counter(caught, benchmark::Counter::kAvgIterations);
}

// The yardstick the index stands in for: every marker of the hole looked at for each move.
void BM_SnapSearchByScan(benchmark::State& state) {
  BigHoleView view;
  const CHoleTransform& transform = view.logic.Transform();
  const SPoint p = transform.ToPixel(view.Hole().GetSet(MarkerType::Sand, 10)->markers[20]);
  int step = 0;
  for (auto _ : state) {
    const SPoint q = Around(p, ++step);
    std::int32_t best = 0;
    std::int64_t bestSquare = CSnapIndex::kSnapRadius * CSnapIndex::kSnapRadius;
    for (const SPlaced& place : transform.Places()) {
      const SPoint m = transform.PixelOf(place);
      const std::int64_t dx = m.x - q.x;
      const std::int64_t dy = m.y - q.y;
      const std::int64_t square = dx * dx + dy * dy;
      if (square > bestSquare || (best && square == bestSquare)) continue;
      best = place.markerId;
      bestSquare = square;
    }
    benchmark::DoNotOptimize(best);
  }
}

// What the first search after a paint or an edit pays: the index built from the places, which
// the view works out once per change anyway (here again, to make the index follow).
void BM_SnapIndexAfterAnEdit(benchmark::State& state) {
  BigHoleView view;
  CSnapIndex index(view.logic.Transform(), view.logic.Client());
  const SPoint p =
      view.logic.Transform().ToPixel(view.Hole().GetSet(MarkerType::Sand, 10)->markers[20]);
  for (auto _ : state) {
    view.logic.OnUpdate(UpdateHint::Preferences);
    benchmark::DoNotOptimize(index.Nearest(p));
  }
}

// The values travel through the benchmark's integer argument and are cast back in the function
// below.
enum class Step { Commit, Undo, Redo };

void BM_DragOfAThousandMarkers(benchmark::State& state) {
  const auto step = static_cast<Step>(state.range(0));
  BigHoleView view;
  std::size_t selected = 0;
  for (auto _ : state) {
    // Every round starts from the same hole: the markers are back in the band.
    state.PauseTiming();
    view.SelectBand();
    selected = view.logic.Selection().Count();
    const SPoint p = view.StartDrag();
    const SPoint release{p.x + 30, p.y - 20};
    view.logic.PointerMove(release, {}, view.Surface());
    if (step != Step::Commit) view.logic.PointerRelease(release, {}, view.Surface());
    if (step == Step::Redo) view.document.OnEditUndo();
    state.ResumeTiming();
    switch (step) {
      case Step::Commit:
        view.logic.PointerRelease(release, {}, view.Surface());
        break;
      case Step::Undo:
        view.document.OnEditUndo();
        break;
      case Step::Redo:
        view.document.OnEditRedo();
        break;
    }
    state.PauseTiming();
    if (step != Step::Undo) view.document.OnEditUndo();
    state.ResumeTiming();
  }
  state.counters["selected"] = static_cast<double>(selected);
}

BENCHMARK(BM_PressOnAMarker)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RectangleSelectingEveryMarker)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragFeedbackPerPointerMove)
    ->ArgName("snapping")
    ->Arg(static_cast<int>(Snapping::Off))
    ->Arg(static_cast<int>(Snapping::On))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlacingPointerMove)
    ->ArgName("snapping")
    ->Arg(static_cast<int>(Snapping::Off))
    ->Arg(static_cast<int>(Snapping::On))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SnapSearch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SnapSearchByScan)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SnapIndexAfterAnEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragOfAThousandMarkers)
    ->ArgName("commitUndoRedo")
    ->Arg(static_cast<int>(Step::Commit))
    ->Arg(static_cast<int>(Step::Undo))
    ->Arg(static_cast<int>(Step::Redo))
    ->Unit(benchmark::kMillisecond);

}  // namespace

// QGuiApplication is enough, as the drawing goes into a QImage and no widget is created.
int main(int argc, char** argv) {
  return RunOffscreenBenchmarks<QGuiApplication>(argc, argv);
}
