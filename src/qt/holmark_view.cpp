#include "qt/holmark_view.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QWheelEvent>
#include <optional>

#include "app/command_table.h"
#include "app/holmark_app.h"
#include "document/holmark_doc.h"
#include "import/import_services.h"
#include "paint/course_render.h"
#include "paint/painter_surface.h"
#include "platform/picture_clipboard.h"
#include "platform/view_window.h"
#include "qt/qt_clipboard.h"
#include "qt/qt_import_dialogs.h"
#include "qt/scroll_bar_action.h"
#include "view/course_view_logic.h"

namespace {

SPoint ClientPoint(const QMouseEvent& event) {
  const QPoint p = event.position().toPoint();
  return {p.x(), p.y()};
}

SPointerKeys KeysOf(Qt::KeyboardModifiers modifiers, bool space = false) {
  return {.shift = modifiers.testFlag(Qt::ShiftModifier),
          .ctrl = modifiers.testFlag(Qt::ControlModifier),
          .space = space};
}

SPointerKeys KeysOf(const QMouseEvent& event, bool space = false) {
  return KeysOf(event.modifiers(), space);
}

// The keys the view answers itself, unless the window binds them to commands.
std::optional<ViewKey> ViewKeyOf(const QKeyEvent& event) {
  if (event.key() == Qt::Key_Escape) return ViewKey::Escape;
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  if (modifiers != Qt::NoModifier) return std::nullopt;
  switch (event.key()) {
    case Qt::Key_Delete:
      return ViewKey::Delete;
    case Qt::Key_Left:
      return ViewKey::Left;
    case Qt::Key_Right:
      return ViewKey::Right;
    case Qt::Key_Up:
      return ViewKey::Up;
    case Qt::Key_Down:
      return ViewKey::Down;
    default:
      return std::nullopt;
  }
}

}  // namespace

struct CHolmarkView::Impl : public CViewWindow, public CPictureClipboard {
  Impl(CHolmarkView& view, CHolmarkDoc& document, const CHolmarkApp& app, CReadoutSink& readouts,
       CClipboard& clipboard, CSetHeightWindow& heightDialog)
      : view(view),
        document(document),
        importDialogs(&view),
        logic(document, SCourseViewServices{app, readouts, *this, clipboard, heightDialog, *this}),
        horizontal(new QScrollBar(Qt::Horizontal, &view)),
        vertical(new QScrollBar(Qt::Vertical, &view)) {
    for (QScrollBar* bar : {horizontal, vertical}) {
      bar->setRange(0, kScrollBarRange);
      bar->setSingleStep(10);
      bar->setPageStep(25);
      bar->hide();
      const ScrollAxis axis = bar == horizontal ? ScrollAxis::Horizontal : ScrollAxis::Vertical;
      QObject::connect(bar, &QAbstractSlider::actionTriggered, &view,
                       [this, bar, axis](int action) {
                         const auto thumb = static_cast<std::uint32_t>(bar->sliderPosition());
                         logic.OnScroll(axis, ScrollCodeOf(action), thumb);
                         // The thumb shows the fraction the view took, not where the bar's own step
                         // put it.
                         bar->setSliderPosition(bar->value());
                       });
    }
  }

  void Redraw() override {
    stale = true;
    view.update();
  }

  void ShowScrollBars(bool visible, std::int32_t h, std::int32_t v) override {
    for (QScrollBar* bar : {horizontal, vertical}) {
      const QSignalBlocker blocker(bar);
      bar->setValue(bar == horizontal ? h : v);
      bar->setSliderPosition(bar->value());
    }
    if (visible == barsShown) return;
    barsShown = visible;
    horizontal->setVisible(visible);
    vertical->setVisible(visible);
    LayOut();
  }

  // The part of the widget the picture takes: all of it but the scroll bars.
  QRect ClientQRect() const {
    const int extent = barsShown ? view.style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    return QRect(0, 0, std::max(0, view.width() - extent), std::max(0, view.height() - extent));
  }

  SRect ClientRect() const override {
    const QRect client = ClientQRect();
    return {0, 0, client.width(), client.height()};
  }

  // Places the scroll bars; a picture of another size is painted afresh.
  void LayOut() {
    const QRect client = ClientQRect();
    horizontal->setGeometry(0, client.height(), client.width(), view.height() - client.height());
    vertical->setGeometry(client.width(), 0, view.width() - client.width(), client.height());
    if (image.size() != client.size()) Redraw();
  }

  // A new image only here, before painting starts: pointer events draw on the image while the
  // tools may change the zoom and with it the client area.
  void PaintImage() {
    const QRect client = ClientQRect();
    if (image.size() != client.size()) {
      image = QImage();
      if (!client.isEmpty()) {
        image = QImage(client.size(), QImage::Format_RGB32);
        // Fonts come out at the screen's size.
        image.setDotsPerMeterX(static_cast<int>(view.logicalDpiX() / 0.0254 + 0.5));
        image.setDotsPerMeterY(static_cast<int>(view.logicalDpiY() / 0.0254 + 0.5));
      }
    }
    if (image.isNull()) return;
    bool drawn = false;
    {
      CPainterSurface surface(image);
      drawn = logic.Paint(surface, {0, 0, image.width(), image.height()});
    }
    if (!drawn) image.fill(view.palette().color(QPalette::Window));
    stale = false;
  }

  // Hands one event to the view's logic with the picture to draw feedback on; false when there
  // is no picture yet.
  template <typename Handler>
  bool WithFeedback(Handler handler) {
    if (image.isNull()) return false;
    QRect drawn;
    {
      CPainterSurface surface(image);
      surface.TrackDrawn();
      handler(surface);
      drawn = surface.Drawn();
    }
    // Only the pixels the feedback touched are shown again: a pointer that only moves changes
    // the read-outs and nothing of the picture. A redraw the event asked for is shown whole.
    if (!drawn.isEmpty()) view.update(drawn);
    return true;
  }

  // The picture of what the view shows, for pasting into other programs: SVG for those that
  // take vector drawings and the same drawing in pixels for every other program.
  void CopyViewPicture(CCourse& course, bool wholeCourse, const CZoomState& zoom,
                       const SDisplayPreferences& preferences,
                       const SPictureOptions& options) override {
    const QRect client = ClientQRect();
    SPictureRequest request;
    request.course = &course;
    request.wholeCourse = wholeCourse;
    request.client = {0, 0, client.width(), client.height()};
    request.zoom = &zoom;
    request.preferences = preferences;
    request.options = options;
    request.fontPixelsPerInch = view.logicalDpiY();
    if (const QScreen* screen = view.screen()) {
      request.screenPixelsPerInch = screen->physicalDotsPerInch();
    }
    const QByteArray svg = RenderSvg(request);
    if (svg.isEmpty()) return;
    auto* data = new QMimeData;
    data->setData("image/svg+xml", svg);
    data->setImageData(RenderImage(request));
    QGuiApplication::clipboard()->setMimeData(data);
  }

  CHolmarkView& view;
  CHolmarkDoc& document;
  // What the import commands reach, made before the logic and gone after it.
  CQtTextClipboard textClipboard;
  CQtImportDialogs importDialogs;
  CCourseViewLogic logic;
  QScrollBar* horizontal;
  QScrollBar* vertical;
  QImage image;
  bool stale = true;
  bool barsShown = false;
};

CHolmarkView::CHolmarkView(CHolmarkDoc& document, const CHolmarkApp& app, CReadoutSink& readouts,
                           CClipboard& clipboard, CSetHeightWindow& heightDialog, QWidget* parent)
    : QWidget(parent),
      impl(std::make_unique<Impl>(*this, document, app, readouts, clipboard, heightDialog)) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(150, 100);
}

CHolmarkView::~CHolmarkView() = default;

const CCourseViewLogic& CHolmarkView::Logic() const {
  return impl->logic;
}

void CHolmarkView::SetCommentsFactory(std::function<void(CCommentsDlg*& slot)> factory) {
  impl->logic.SetCommentsFactory(std::move(factory));
}

void CHolmarkView::SetImportServices(CMessageBox& messages, CFileDialogs& fileDialogs,
                                     CSettingsBackend& settings) {
  impl->logic.SetImportServices(SImportServices{impl->document, impl->textClipboard, messages,
                                                fileDialogs, settings, impl->importDialogs});
}

void CHolmarkView::SetElevationServices(const SElevationServices& services) {
  impl->logic.SetElevationServices(services);
}

CCourseViewLogic& CHolmarkView::Logic() {
  return impl->logic;
}

void CHolmarkView::SetUnderlay(const CPlanUnderlay* underlay) {
  impl->logic.SetUnderlay(underlay);
  impl->Redraw();
}

void CHolmarkView::RedrawPicture() {
  impl->Redraw();
}

bool CHolmarkView::OnCommand(int id) {
  return impl->logic.OnCommand(id);
}

bool CHolmarkView::OnUpdateCommand(int id, SCommandState& state) {
  return impl->logic.OnUpdateCommand(id, state);
}

std::vector<int> CHolmarkView::CommandIds() const {
  return impl->logic.CommandIds();
}

void CHolmarkView::paintEvent(QPaintEvent*) {
  if (impl->stale) impl->PaintImage();
  QPainter painter(this);
  painter.drawImage(0, 0, impl->image);
  if (impl->barsShown) {
    // The square where the two scroll bars meet.
    const QRect client = impl->ClientQRect();
    painter.fillRect(QRect(client.width(), client.height(), width() - client.width(),
                           height() - client.height()),
                     palette().color(QPalette::Window));
  }
}

void CHolmarkView::resizeEvent(QResizeEvent*) {
  impl->LayOut();
}

void CHolmarkView::mouseMoveEvent(QMouseEvent* event) {
  const SPoint p = ClientPoint(*event);
  const SPointerKeys keys = KeysOf(*event);
  impl->WithFeedback([&](CDrawSurface& surface) { impl->logic.PointerMove(p, keys, surface); });
}

void CHolmarkView::leaveEvent(QEvent* event) {
  impl->WithFeedback([&](CDrawSurface& surface) { impl->logic.PointerLeft(surface); });
  QWidget::leaveEvent(event);
}

void CHolmarkView::ModifiersChanged(Qt::KeyboardModifiers modifiers) {
  // Ctrl turns snapping off and on where the pointer stands, without waiting for it to move.
  const QPoint at = mapFromGlobal(QCursor::pos());
  if (!rect().contains(at)) return;
  const SPoint p{at.x(), at.y()};
  const SPointerKeys keys = KeysOf(modifiers);
  impl->WithFeedback([&](CDrawSurface& surface) { impl->logic.PointerMove(p, keys, surface); });
}

void CHolmarkView::mousePressEvent(QMouseEvent* event) {
  const SPoint p = ClientPoint(*event);
  if (event->button() == Qt::MiddleButton) {
    impl->logic.MiddlePress(p);
    setCursor(Qt::ClosedHandCursor);
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  const SPointerKeys keys = KeysOf(*event, spaceHeld);
  if (keys.space) setCursor(Qt::ClosedHandCursor);
  impl->WithFeedback([&](CDrawSurface& surface) { impl->logic.PointerPress(p, keys, surface); });
}

void CHolmarkView::mouseReleaseEvent(QMouseEvent* event) {
  // Qt keeps the mouse for the view while the button is down, so a drag released outside it
  // still ends here, at the release point.
  const SPoint p = ClientPoint(*event);
  if (event->button() == Qt::MiddleButton) {
    impl->WithFeedback([&](CDrawSurface& surface) { impl->logic.MiddleRelease(p, surface); });
    ShowDragPointer();
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  const SPointerKeys keys = KeysOf(*event, spaceHeld);
  impl->WithFeedback([&](CDrawSurface& surface) { impl->logic.PointerRelease(p, keys, surface); });
  ShowDragPointer();
}

void CHolmarkView::wheelEvent(QWheelEvent* event) {
  // A wheel's notch is 120; a touchpad sends parts of one, or only the distance in pixels.
  double notches = event->angleDelta().y() / kWheelNotch;
  if (notches == 0) notches = event->pixelDelta().y() / kWheelNotch;
  if (notches == 0) {
    event->ignore();
    return;
  }
  const QPoint p = event->position().toPoint();
  impl->logic.Wheel({p.x(), p.y()}, notches);
  event->accept();
}

void CHolmarkView::contextMenuEvent(QContextMenuEvent* event) {
  const QPoint p = event->pos();
  if (!impl->logic.ContextMenuAt({p.x(), p.y()}) || !contextMenuHandler) return;
  contextMenuHandler(event->globalPos());
}

void CHolmarkView::focusOutEvent(QFocusEvent* event) {
  // The release of a Space held while the focus went elsewhere never comes here.
  spaceHeld = false;
  ShowDragPointer();
  QWidget::focusOutEvent(event);
}

void CHolmarkView::ShowDragPointer() {
  if (QGuiApplication::mouseButtons() & (Qt::LeftButton | Qt::MiddleButton) &&
      impl->logic.Tools().PressUnderWay()) {
    return;
  }
  if (spaceHeld) {
    setCursor(Qt::OpenHandCursor);
  } else {
    unsetCursor();
  }
}

void CHolmarkView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Control) {
    ModifiersChanged(event->modifiers() | Qt::ControlModifier);
    QWidget::keyPressEvent(event);
    return;
  }
  if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
    if (!event->isAutoRepeat()) {
      spaceHeld = true;
      ShowDragPointer();
    }
    return;
  }
  const std::optional<ViewKey> key = ViewKeyOf(*event);
  if (!key) {
    QWidget::keyPressEvent(event);
    return;
  }
  bool used = false;
  impl->WithFeedback([&](CDrawSurface& surface) { used = impl->logic.KeyDown(*key, surface); });
  if (!used) QWidget::keyPressEvent(event);
}

void CHolmarkView::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
    spaceHeld = false;
    ShowDragPointer();
    return;
  }
  // Whether a modifier's own event counts it among the modifiers differs between platforms.
  if (event->key() == Qt::Key_Control) {
    ModifiersChanged(event->modifiers() & ~Qt::ControlModifier);
  }
  QWidget::keyReleaseEvent(event);
}

// The view's meta-object is compiled with it, so that tests link the view without the
// application's other windows.
#include "moc_holmark_view.cpp"
