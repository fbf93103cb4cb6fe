#include "qt/scroll_bar_action.h"
#include "qt/thumbnail_view.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include "app/command_table.h"
#include "document/clipboard_archive.h"
#include "holelist/thumbnail_pane.h"
#include "paint/painter_surface.h"
#include "platform/scroll_code.h"
#include "qt/qt_clipboard.h"
#include "qt/qt_drag_source.h"

namespace {

SPoint PointOf(const QPointF& position) {
  const QPoint p = position.toPoint();
  return {p.x(), p.y()};
}

SPointerKeys KeysOf(Qt::KeyboardModifiers modifiers) {
  return {modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier)};
}

Qt::DropAction ActionOf(DropEffect effect) {
  switch (effect) {
    case DropEffect::Copy:
      return Qt::CopyAction;
    case DropEffect::Move:
      return Qt::MoveAction;
    case DropEffect::None:
      break;
  }
  return Qt::IgnoreAction;
}

ThumbnailKey KeyOf(int key) {
  switch (key) {
    case Qt::Key_Up:
      return ThumbnailKey::Up;
    case Qt::Key_Down:
      return ThumbnailKey::Down;
    case Qt::Key_Insert:
      return ThumbnailKey::Insert;
    case Qt::Key_Delete:
      return ThumbnailKey::Delete;
    default:
      return ThumbnailKey::Other;
  }
}

// Keys the window binds to commands, such as Shift+Delete for Cut or Shift+Insert for Paste,
// belong to those commands, also while the command is disabled or has no handler: they never
// reach the list as its own Delete or Insert.
bool IsWindowAccelerator(const QKeyEvent& event) {
  const QKeySequence pressed(
      QKeyCombination(event.modifiers() & ~Qt::KeypadModifier, static_cast<Qt::Key>(event.key())));
  for (const SAccelerator& accelerator : Accelerators()) {
    // The course view's own keys mean nothing here.
    if (accelerator.scope != KeyScope::Window) continue;
    if (QKeySequence(QString::fromUtf8(accelerator.keys)) == pressed) return true;
  }
  return false;
}

}  // namespace

struct CThumbnailView::Impl {
  Impl(CThumbnailView& view, CHolmarkDoc& document, CClipboard& clipboard, CFileDialogs& dialogs,
       CSettingsBackend& settings)
      : dragSource(&view),
        pane(SHoleListServices{document, clipboard, dragSource, dialogs, settings}, view) {}

  CQtDragSource dragSource;
  CThumbnailPane pane;
  // The pane's picture: drawn on pixels a thumbnail's markers are set one by one, which costs
  // a fraction of handing each to the window's painter.
  QImage image;
  QScrollBar* scrollBar = nullptr;
  QTimer* timer = nullptr;
};

CThumbnailView::CThumbnailView(CHolmarkDoc& document, CClipboard& clipboard, CFileDialogs& dialogs,
                               CSettingsBackend& settings, QWidget* parent)
    : QWidget(parent), impl(std::make_unique<Impl>(*this, document, clipboard, dialogs, settings)) {
  setAcceptDrops(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);

  // Shown always, disabled while the whole list fits.
  impl->scrollBar = new QScrollBar(Qt::Vertical, this);
  impl->scrollBar->setFocusPolicy(Qt::NoFocus);
  connect(impl->scrollBar, &QAbstractSlider::actionTriggered, this, [this](int action) {
    QScrollBar* bar = impl->scrollBar;
    impl->pane.OnVScroll(ScrollCodeOf(action), bar->sliderPosition());
    // The list decides where the bar goes; Qt applies it once this action is done.
    bar->setSliderPosition(impl->pane.List().scrollBar.position);
    update();
  });

  impl->timer = new QTimer(this);
  connect(impl->timer, &QTimer::timeout, this, [this] {
    const CThumbnailList& list = impl->pane.List();
    const std::int32_t position = list.scrollBar.position;
    impl->pane.OnTimer();
    if (list.scrollBar.position != position) Refresh();
  });
  impl->timer->start(CThumbnailPane::kTimerMs);

  impl->pane.OnInitialUpdate();
  Refresh();
}

CThumbnailView::~CThumbnailView() = default;

void CThumbnailView::SetUnderlay(const CPlanUnderlay* underlay) {
  impl->pane.List().underlay = underlay;
  update();
}

CThumbnailPane& CThumbnailView::Pane() {
  return impl->pane;
}

bool CThumbnailView::IsActivePane() const {
  if (activePaneQuery) return activePaneQuery();
  const QWidget* focus = QApplication::focusWidget();
  return focus && (focus == this || isAncestorOf(focus));
}

bool CThumbnailView::OnCommand(int id) {
  // Export belongs to the hole list alone; Copy and Paste are the course view's otherwise.
  if (!IsActivePane()) return id == ID_EXPORT_HOLES;
  return impl->pane.OnCommand(id);
}

bool CThumbnailView::OnUpdateCommand(int id, SCommandState& state) {
  if (!IsActivePane()) {
    if (id != ID_EXPORT_HOLES) return false;
    state.enabled = false;
    return true;
  }
  return impl->pane.OnUpdateCommand(id, state);
}

void CThumbnailView::Refresh() {
  const SListScrollBar& bar = impl->pane.List().scrollBar;
  QScrollBar* qbar = impl->scrollBar;
  const QSignalBlocker blocker(qbar);
  // The list's bar stops at maximum - page + 1; Qt's range ends where its position ends.
  qbar->setRange(bar.minimum, std::max(bar.minimum, bar.maximum - bar.page + 1));
  qbar->setPageStep(std::max(1, bar.page));
  qbar->setSingleStep(CThumbnailList::kGapHeight);
  qbar->setValue(bar.position);
  qbar->setEnabled(bar.IsEnabled());
  update();
}

bool CThumbnailView::event(QEvent* event) {
  // The list's own keys reach it even where the window binds them to commands.
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() == Qt::NoModifier && KeyOf(key->key()) != ThumbnailKey::Other) {
      event->accept();
      return true;
    }
  }
  return QWidget::event(event);
}

void CThumbnailView::resizeEvent(QResizeEvent*) {
  const int barWidth = impl->scrollBar->sizeHint().width();
  impl->scrollBar->setGeometry(width() - barWidth, 0, barWidth, height());
  impl->pane.OnSize(std::max(0, width() - barWidth), height());
  Refresh();
}

std::vector<int> CThumbnailView::CommandIds() const {
  return impl->pane.CommandIds();
}

void CThumbnailView::paintEvent(QPaintEvent* event) {
  QImage& image = impl->image;
  if (image.size() != size()) {
    image = QImage(size(), QImage::Format_RGB32);
    // Hole numbers come out at the screen's size.
    image.setDotsPerMeterX(static_cast<int>(logicalDpiX() / 0.0254 + 0.5));
    image.setDotsPerMeterY(static_cast<int>(logicalDpiY() / 0.0254 + 0.5));
  }
  if (image.isNull()) return;
  // Only the thumbnails in the part to be shown are drawn again; the rest of the picture is
  // still right.
  const QRect exposed = event->rect();
  {
    CPainterSurface surface(image);
    const QColor background = palette().color(QPalette::Window);
    const SRect area{exposed.left(), exposed.top(), exposed.right() + 1, exposed.bottom() + 1};
    surface.SetClip(area);
    surface.FillRect(impl->pane.List().client.Intersect(area),
                     SRgb{static_cast<std::uint8_t>(background.red()),
                          static_cast<std::uint8_t>(background.green()),
                          static_cast<std::uint8_t>(background.blue())});
    surface.RemoveClip();
    impl->pane.OnPaint(surface, area);
  }
  QPainter painter(this);
  painter.drawImage(exposed, image, exposed);
}

void CThumbnailView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  impl->pane.PointerPress(PointOf(event->position()));
}

void CThumbnailView::mouseMoveEvent(QMouseEvent* event) {
  const bool leftButton = event->buttons().testFlag(Qt::LeftButton);
  impl->pane.PointerMove(PointOf(event->position()), leftButton);
  // Only a drag, which may have moved holes, changes the picture; a plain move shows nothing.
  if (leftButton) update();
}

void CThumbnailView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  impl->pane.PointerRelease(PointOf(event->position()), KeysOf(event->modifiers()));
  update();
}

void CThumbnailView::keyPressEvent(QKeyEvent* event) {
  if (IsWindowAccelerator(*event) || !impl->pane.OnKeyDown(KeyOf(event->key()))) {
    return QWidget::keyPressEvent(event);
  }
  event->accept();
  // The list may have scrolled to keep the current hole in view.
  Refresh();
}

void CThumbnailView::wheelEvent(QWheelEvent* event) {
  // The wheel over the thumbnails turns the list's scroll bar.
  QCoreApplication::sendEvent(impl->scrollBar, event);
}

void CThumbnailView::dragEnterEvent(QDragEnterEvent* event) {
  const CQtMimeData data(event->mimeData());
  // Only the editor's own holes are taken; then every move over the pane is answered.
  if (!data.HasFormat(kHoleDragFormat)) return event->ignore();
  const DropEffect effect =
      impl->pane.OnDragOver(PointOf(event->position()), KeysOf(event->modifiers()), data);
  event->setDropAction(ActionOf(effect));
  event->accept();
  Refresh();
}

void CThumbnailView::dragMoveEvent(QDragMoveEvent* event) {
  const CQtMimeData data(event->mimeData());
  const DropEffect effect =
      impl->pane.OnDragOver(PointOf(event->position()), KeysOf(event->modifiers()), data);
  if (effect == DropEffect::None) {
    event->ignore();
  } else {
    event->setDropAction(ActionOf(effect));
    event->accept();
  }
  Refresh();
}

void CThumbnailView::dragLeaveEvent(QDragLeaveEvent*) {
  impl->pane.OnDragLeave();
  update();
}

void CThumbnailView::dropEvent(QDropEvent* event) {
  const CQtMimeData data(event->mimeData());
  const DropEffect effect = impl->pane.OnDrop(PointOf(event->position()), data);
  if (effect == DropEffect::None) {
    event->ignore();
  } else {
    event->setDropAction(ActionOf(effect));
    event->accept();
  }
  update();
}
