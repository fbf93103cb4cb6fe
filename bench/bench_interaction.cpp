// What a user waits for on a large course: the whole editor on the offscreen platform with a
// course of 18 holes of the big hole's make, 20,000 markers each (360,000 in all) or ten million
// markers in all, driven through its real widgets. Each figure runs from the event to the
// repainted window: a pointer move over the course view until its read-outs show, a zoom step
// until the view shows it, a click on a thumbnail until the hole list and the course view show
// the new current hole, and the release of a drag of about 10,000 selected markers, its undo and
// its redo until both panes show the hole. The yardstick of each is one frame of a 60 Hz screen,
// 16.7 ms; an edit of that size may take 100 ms. A course of one hole of 100,000 markers
// measures the steps of the wheel, of a dragged view and of the arrow keys, beside a plain
// repaint of the same view.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTreeView>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "app/settings_file_backend.h"
#include "big_course.h"
#include "formats/course_file.h"
#include "formats/file_io.h"
#include "history/undo_history.h"
#include "model/course.h"
#include "offscreen_benchmarks.h"
#include "qt/check_dock.h"
#include "qt/holmark_application.h"
#include "qt/holmark_view.h"
#include "qt/main_frame.h"
#include "qt/thumbnail_view.h"
#include "view/course_view_logic.h"
#include "view/hole_transform.h"

namespace {

namespace fs = std::filesystem;

constexpr int kHoles = 18;
// The markers of the whole course: 20,000 to a hole, or ten million in all.
constexpr std::size_t kSmallCourse = 18 * 20000;
constexpr std::size_t kTenMillion = 10000000;
// About this many markers are dragged.
constexpr std::size_t kDraggedMarkers = 10000;

// Counts the paints of the course view, of the hole list and of every other widget of the
// window, so that each figure also says what the event repainted.
class CPaintCounter : public QObject {
 public:
  CPaintCounter(QWidget& courseView, QWidget& holeList)
      : courseView(&courseView), holeList(&holeList) {
    QApplication::instance()->installEventFilter(this);
  }
  ~CPaintCounter() override { QApplication::instance()->removeEventFilter(this); }
  CPaintCounter(const CPaintCounter&) = delete;
  CPaintCounter& operator=(const CPaintCounter&) = delete;

  void Report(benchmark::State& state) const {
    const auto perEvent = benchmark::Counter::kAvgIterations;
    state.counters["viewPaints"] = benchmark::Counter(static_cast<double>(view), perEvent);
    state.counters["listPaints"] = benchmark::Counter(static_cast<double>(list), perEvent);
    state.counters["otherPaints"] = benchmark::Counter(static_cast<double>(other), perEvent);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      if (watched == courseView) {
        ++view;
      } else if (watched == holeList) {
        ++list;
      } else {
        ++other;
        if (std::getenv("HOLMARK_BENCH_PAINTS")) {
          std::fprintf(stderr, "paint %s %s\n", watched->metaObject()->className(),
                       qPrintable(watched->objectName()));
        }
      }
    }
    return false;
  }

 private:
  QObject* courseView;
  QObject* holeList;
  long view = 0, list = 0, other = 0;
};

// One editor with a big course open, its window 1280 by 800 pixels.
class CEditor {
 public:
  CEditor(const char* name, const std::function<void(CCourse&)>& build, std::size_t markers)
      : markers(markers) {
    folder = fs::temp_directory_path() / ("holmark-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string file = (folder / name).string();
    std::vector<std::uint8_t> bytes;
    CCourse course;
    build(course);
    const int holes = course.GetHoleCount();
    ready =
        WriteCourseBytes(CourseFileFormat::Binary, course, bytes) && WriteFileSafely(file, bytes);
    auto backend = std::make_unique<CSettingsFileBackend>(folder / "settings.ini",
                                                          "SOFTWARE\\Brackenfold\\Pinvale");
    app = std::make_unique<CHolmarkApplication>(std::move(backend));
    ready = ready && app->Start({file}) && app->Document().GetCourse().GetHoleCount() == holes;
    app->Frame().resize(1280, 800);
    Settle();
  }
  ~CEditor() {
    app.reset();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  // Everything posted so far handled and the window painted: a read-out repaints in steps
  // that take more than one turn of the event loop.
  void Settle() const {
    for (int turn = 0; turn < 3; ++turn) QApplication::processEvents();
  }

  static void Send(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
                   Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
  }

  void Command(int id) const {
    app->Frame().RunCommand(id);
    Settle();
  }

  // A rectangle dragged with the select tool across the whole view, from its left edge, where
  // no marker lies, over the rows from `top` down to `bottom`.
  void SelectRows(int top, int bottom) const {
    CHolmarkView& view = app->CourseView();
    Command(ID_MEASURE);
    Command(ID_SELECT);
    Send(view, QEvent::MouseButtonPress, {0, top}, Qt::LeftButton, Qt::LeftButton);
    Send(view, QEvent::MouseMove, {view.width() - 1, bottom}, Qt::LeftButton, Qt::LeftButton);
    Send(view, QEvent::MouseButtonRelease, {view.width() - 1, bottom}, Qt::LeftButton,
         Qt::NoButton);
    Settle();
  }

  // The hole as the view fits it at zoom 1, to find markers by their pixels.
  CHoleTransform Fit() const {
    CHoleTransform fit;
    const CHolmarkView& view = app->CourseView();
    fit.FitHole(*app->Document().GetCourse().GetCurrentHole(), {0, 0, view.width(), view.height()});
    return fit;
  }

  // The band of rows across the middle of the view that holds about kDraggedMarkers markers,
  // and a marker in it to grab the selection by.
  void FindDragBand() {
    const CHoleTransform fit = Fit();
    std::vector<int> perRow(static_cast<std::size_t>(app->CourseView().height()), 0);
    for (const SPlaced& place : fit.Places()) {
      const SPoint p = fit.PixelOf(place);
      if (p.y >= 0 && p.y < static_cast<int>(perRow.size())) ++perRow[static_cast<std::size_t>(p.y)];
    }
    bandTop = static_cast<int>(perRow.size()) / 2;
    bandBottom = bandTop;
    std::size_t inBand = 0;
    while (inBand < kDraggedMarkers && bandBottom + 1 < static_cast<int>(perRow.size())) {
      inBand += static_cast<std::size_t>(perRow[static_cast<std::size_t>(bandBottom++)]);
    }
    bandMarkers = inBand;
    for (const SPlaced& place : fit.Places()) {
      const SPoint p = fit.PixelOf(place);
      if (p.y >= bandTop && p.y < bandBottom && p.x > 10) {
        grab = QPoint(p.x, p.y);
        break;
      }
    }
  }

  // The band selected, pressed on and dragged to the release point, not yet released.
  void DragBand() const {
    CHolmarkView& view = app->CourseView();
    SelectRows(bandTop, bandBottom - 1);
    Send(view, QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    Send(view, QEvent::MouseMove, grab + QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    Send(view, QEvent::MouseMove, Release(), Qt::LeftButton, Qt::LeftButton);
    Settle();
  }
  QPoint Release() const { return grab + QPoint(30, -20); }

  std::unique_ptr<CHolmarkApplication> app;
  fs::path folder;
  std::size_t markers;
  bool ready = false;
  int bandTop = 0;
  int bandBottom = 0;
  std::size_t bandMarkers = 0;
  QPoint grab;
};

// Made once for all the figures of a course, and closed before the application object goes;
// one editor at a time.
std::unique_ptr<CEditor> editorInstance;
std::unique_ptr<CEditor> bigHoleInstance;

CEditor& Editor(std::size_t markers) {
  bigHoleInstance.reset();
  if (!editorInstance || editorInstance->markers != markers) {
    editorInstance.reset();
    editorInstance = std::make_unique<CEditor>(
        "big18.pvs", [markers](CCourse& course) { BuildBigHoleCourse(course, kHoles, markers); },
        markers);
  }
  return *editorInstance;
}

constexpr std::size_t kBigHoleMarkers = 100000;

CEditor& BigHoleEditor() {
  editorInstance.reset();
  if (!bigHoleInstance) {
    bigHoleInstance = std::make_unique<CEditor>(
        "bighole.pvs", [](CCourse& course) { BuildBigHole(course, kBigHoleMarkers); },
        kBigHoleMarkers);
  }
  return *bigHoleInstance;
}

std::size_t CourseMarkers(const benchmark::State& state) {
  return static_cast<std::size_t>(state.range(0));
}

void BM_PointerMoveOverHole(benchmark::State& state) {
  CEditor& editor = Editor(CourseMarkers(state));
  if (!editor.ready) return state.SkipWithError("the big course did not open");
  CHolmarkView& view = editor.app->CourseView();
  CMainFrame& frame = editor.app->Frame();
  int step = 0;
  CEditor::Send(view, QEvent::MouseMove, {1, 1}, Qt::NoButton, Qt::NoButton);
  editor.Settle();
  const CPaintCounter paints(view, editor.app->HoleList());
  for (auto _ : state) {
    // Back and forth over the middle of the hole, a pixel or two at a time.
    const QPoint at(view.width() / 2 + (step % 40) - 20, view.height() / 2 + (step % 7));
    ++step;
    CEditor::Send(view, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    editor.Settle();
  }
  paints.Report(state);
  if (frame.ReadoutText(CMainFrame::kPointerReadout).isEmpty()) {
    state.SkipWithError("the pointer read-out stayed empty");
  }
}

void BM_ZoomStep(benchmark::State& state) {
  CEditor& editor = Editor(CourseMarkers(state));
  if (!editor.ready) return state.SkipWithError("the big course did not open");
  CMainFrame& frame = editor.app->Frame();
  bool in = true;
  const CPaintCounter paints(editor.app->CourseView(), editor.app->HoleList());
  for (auto _ : state) {
    frame.RunCommand(in ? ID_ZOOM_IN : ID_ZOOM_OUT);
    in = !in;
    editor.Settle();
  }
  paints.Report(state);
  frame.RunCommand(ID_ZOOM_RIGHT_OUT);
  editor.Settle();
}

// Clicks on the first two thumbnails in turn, each until both panes show the new current hole.
void ClickThumbnails(benchmark::State& state, CEditor& editor) {
  CThumbnailView& list = editor.app->HoleList();
  CHolmarkDoc& document = editor.app->Document();
  const int scrollBar = list.findChild<QScrollBar*>()->width();
  const int width = list.width() - scrollBar;
  const int thumbnail = width * 8 / 5;
  int hole = 1;
  const CPaintCounter paints(editor.app->CourseView(), list);
  for (auto _ : state) {
    // The first two thumbnails, in turn: both are in view at the top of the list.
    const QPoint at(width / 2, 15 + hole * (thumbnail + 15) + thumbnail / 2);
    CEditor::Send(list, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    CEditor::Send(list, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    editor.Settle();
    hole = 1 - hole;
  }
  paints.Report(state);
  if (document.GetCourse().currentHole != 1 - hole) {
    state.SkipWithError("the click did not change the current hole");
  }
}

void BM_ThumbnailClick(benchmark::State& state) {
  CEditor& editor = Editor(CourseMarkers(state));
  if (!editor.ready) return state.SkipWithError("the big course did not open");
  ClickThumbnails(state, editor);
}

enum class Step { Release, Undo, Redo };

// The first hole current; every round starts from the same hole, the markers back in the band.
void BM_DragOfTenThousandMarkers(benchmark::State& state) {
  CEditor& editor = Editor(CourseMarkers(state));
  if (!editor.ready) return state.SkipWithError("the big course did not open");
  const auto step = static_cast<Step>(state.range(1));
  CHolmarkView& view = editor.app->CourseView();
  CHolmarkDoc& document = editor.app->Document();
  editor.Command(ID_ZOOM_RIGHT_OUT);
  editor.FindDragBand();
  const CPaintCounter paints(view, editor.app->HoleList());
  for (auto _ : state) {
    state.PauseTiming();
    editor.DragBand();
    if (step != Step::Release) {
      CEditor::Send(view, QEvent::MouseButtonRelease, editor.Release(), Qt::LeftButton,
                    Qt::NoButton);
      editor.Settle();
    }
    if (step == Step::Redo) editor.Command(ID_EDIT_UNDO);
    state.ResumeTiming();
    switch (step) {
      case Step::Release:
        CEditor::Send(view, QEvent::MouseButtonRelease, editor.Release(), Qt::LeftButton,
                      Qt::NoButton);
        editor.Settle();
        break;
      case Step::Undo:
        editor.Command(ID_EDIT_UNDO);
        break;
      case Step::Redo:
        editor.Command(ID_EDIT_REDO);
        break;
    }
    state.PauseTiming();
    const CUndoHistory& history = document.GetUndoHistory();
    if ((step == Step::Undo ? history.GetRedoDescription() : history.GetUndoDescription()) !=
        "group of move markers") {
      state.SkipWithError("the markers did not move");
      break;
    }
    if (step != Step::Undo) editor.Command(ID_EDIT_UNDO);
    state.ResumeTiming();
  }
  paints.Report(state);
  state.counters["dragged"] = static_cast<double>(editor.bandMarkers);
}

void SmallAndTenMillion(benchmark::internal::Benchmark* b) {
  b->ArgName("markers")->Arg(static_cast<int>(kSmallCourse))->Arg(static_cast<int>(kTenMillion));
}
void DragSteps(benchmark::internal::Benchmark* b) {
  b->ArgNames({"markers", "releaseUndoRedo"});
  for (const Step step : {Step::Release, Step::Undo, Step::Redo}) {
    b->Args({static_cast<int>(kTenMillion), static_cast<int>(step)});
  }
}

BENCHMARK(BM_PointerMoveOverHole)
    ->Apply(SmallAndTenMillion)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomStep)
    ->Apply(SmallAndTenMillion)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThumbnailClick)
    ->Apply(SmallAndTenMillion)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragOfTenThousandMarkers)
    ->Apply(DragSteps)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// The check panel shown beside the view: a click on a thumbnail checks the new current hole
// again; undo and redo of a deleted marker check every hole and fill the list afresh.
void BM_ThumbnailClickWithCheckPanel(benchmark::State& state) {
  CEditor& editor = Editor(kSmallCourse);
  if (!editor.ready) return state.SkipWithError("the big course did not open");
  editor.app->Frame().RunCommand(ID_CHECK_COURSE);
  editor.Settle();
  ClickThumbnails(state, editor);
  state.counters["problems"] =
      static_cast<double>(editor.app->CheckPanel().ProblemList().model()->rowCount());
  editor.app->Frame().RunCommand(ID_CHECK_COURSE);
  editor.Settle();
}
BENCHMARK(BM_ThumbnailClickWithCheckPanel)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Deletes a marker of the current hole's first filled fairway set, whose outline changes
// without it, then undoes and redoes the deletion in turn; the course is as it was after.
void UndoAndRedoADeletion(benchmark::State& state, CEditor& editor) {
  CMainFrame& frame = editor.app->Frame();
  CHolmarkDoc& document = editor.app->Document();
  CHole& hole = *document.GetCourse().GetCurrentHole();
  std::int32_t marker = 0;
  for (const auto& set : hole.GetTypeList(MarkerType::Fway)->sets) {
    if (set->displayMode == DisplayMode::FloodFilled) marker = set->markers.front().markerId;
    if (marker != 0) break;
  }
  std::unique_ptr<CUndoAction> action;
  if (marker == 0 || !hole.RemoveMarker(marker, &action) ||
      !document.Commit(std::move(action), UpdateHint::ViewEdit)) {
    return state.SkipWithError("no marker to delete");
  }
  editor.Settle();
  bool undo = true;
  const CPaintCounter paints(editor.app->CourseView(), editor.app->HoleList());
  for (auto _ : state) {
    frame.RunCommand(undo ? ID_EDIT_UNDO : ID_EDIT_REDO);
    undo = !undo;
    editor.Settle();
  }
  paints.Report(state);
  if (!undo) frame.RunCommand(ID_EDIT_REDO);
  frame.RunCommand(ID_EDIT_UNDO);
  editor.Settle();
}

void BM_UndoRedoWithCheckPanel(benchmark::State& state) {
  CEditor& editor = Editor(kSmallCourse);
  if (!editor.ready) return state.SkipWithError("the big course did not open");
  editor.app->Frame().RunCommand(ID_CHECK_COURSE);
  editor.Settle();
  UndoAndRedoADeletion(state, editor);
  state.counters["problems"] =
      static_cast<double>(editor.app->CheckPanel().ProblemList().model()->rowCount());
  editor.app->Frame().RunCommand(ID_CHECK_COURSE);
  editor.Settle();
}
BENCHMARK(BM_UndoRedoWithCheckPanel)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Yardstick for the one above: the same undo and redo with the panel hidden.
void BM_UndoRedo(benchmark::State& state) {
  CEditor& editor = Editor(kSmallCourse);
  if (!editor.ready) return state.SkipWithError("the big course did not open");
  UndoAndRedoADeletion(state, editor);
}
BENCHMARK(BM_UndoRedo)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The middle third of the course view of the 100,000-marker hole, zoomed in three steps.
QPoint ZoomedBigHole(CEditor& editor) {
  CHolmarkView& view = editor.app->CourseView();
  CMainFrame& frame = editor.app->Frame();
  frame.RunCommand(ID_ZOOM_RIGHT_OUT);
  for (int i = 0; i < 3; ++i) frame.RunCommand(ID_ZOOM_IN);
  editor.Settle();
  return {view.width() / 3, view.height() / 2};
}

// An event timed on the zoomed 100,000-marker hole, given the iteration and the point the view
// was zoomed around; `before` and `after` run outside the clock.
struct SBigHoleEvent {
  std::function<void(int, QPoint)> event;
  std::function<void(QPoint)> before{};
  std::function<void(QPoint)> after{};
  // The first event must zoom or scroll the view.
  bool movesView = true;
};

// Times the event, each until the view shows it.
void TimeOnBigHole(benchmark::State& state, const SBigHoleEvent& timed) {
  CEditor& editor = BigHoleEditor();
  if (!editor.ready) return state.SkipWithError("the big hole did not open");
  CHolmarkView& view = editor.app->CourseView();
  const QPoint at = ZoomedBigHole(editor);
  if (timed.before) timed.before(at);
  editor.Settle();
  const double zoom = view.Logic().Zoom().zoom;
  const double scrollX = view.Logic().Zoom().scrollX;
  int step = 0;
  const CPaintCounter paints(view, editor.app->HoleList());
  for (auto _ : state) {
    timed.event(step++, at);
    editor.Settle();
    if (timed.movesView && step == 1 && view.Logic().Zoom().zoom == zoom &&
        view.Logic().Zoom().scrollX == scrollX) {
      state.SkipWithError("the event changed nothing");
      break;
    }
  }
  paints.Report(state);
  if (timed.after) timed.after(at);
  editor.Settle();
}

CHolmarkView& BigHoleView() {
  return BigHoleEditor().app->CourseView();
}

// One notch of the wheel over the hole, in and out in turn.
void BM_WheelStep(benchmark::State& state) {
  TimeOnBigHole(state, {.event = [](int step, QPoint at) {
                  CHolmarkView& view = BigHoleView();
                  QWheelEvent event(QPointF(at), view.mapToGlobal(QPointF(at)), QPoint(),
                                    QPoint(0, step % 2 == 0 ? 120 : -120), Qt::NoButton,
                                    Qt::NoModifier, Qt::NoScrollPhase, false);
                  QApplication::sendEvent(&view, &event);
                }});
}
BENCHMARK(BM_WheelStep)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// A view dragged by the middle button: each pointer move of 8 pixels, out and back.
void BM_PanStep(benchmark::State& state) {
  TimeOnBigHole(
      state, {.event =
                  [](int step, QPoint at) {
                    const int offset = 8 * (step % 20 < 10 ? step % 10 + 1 : 9 - step % 10);
                    CEditor::Send(BigHoleView(), QEvent::MouseMove, at + QPoint(offset, offset / 2),
                                  Qt::NoButton, Qt::MiddleButton);
                  },
              .before =
                  [](QPoint at) {
                    CEditor::Send(BigHoleView(), QEvent::MouseButtonPress, at, Qt::MiddleButton,
                                  Qt::MiddleButton);
                  },
              .after =
                  [](QPoint at) {
                    CEditor::Send(BigHoleView(), QEvent::MouseButtonRelease, at, Qt::MiddleButton,
                                  Qt::NoButton);
                  }});
}
BENCHMARK(BM_PanStep)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The arrow keys, right and left in turn: an eighth of the view each.
void BM_ArrowKeyStep(benchmark::State& state) {
  TimeOnBigHole(state, {.event = [](int step, QPoint) {
                  QKeyEvent press(QEvent::KeyPress, step % 2 == 0 ? Qt::Key_Right : Qt::Key_Left,
                                  Qt::NoModifier);
                  QApplication::sendEvent(&BigHoleView(), &press);
                }});
}
BENCHMARK(BM_ArrowKeyStep)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Yardstick for the three above: the same view painted again, as a change of units does.
void BM_BigHoleRepaint(benchmark::State& state) {
  TimeOnBigHole(
      state, {.event = [](int, QPoint) { BigHoleView().Logic().OnUpdate(UpdateHint::Preferences); },
              .movesView = false});
}
BENCHMARK(BM_BigHoleRepaint)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunOffscreenBenchmarks<QApplication>(argc, argv, [] {
    editorInstance.reset();
    bigHoleInstance.reset();
  });
}
