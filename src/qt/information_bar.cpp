#include "qt/information_bar.h"

#include <QEvent>
#include <QLabel>

namespace {

// Places in dialog units: a quarter of the font's average character width across, an eighth
// of its height down.
struct SReadoutPlace {
  int control, x, y, width;
};
constexpr SReadoutPlace kReadoutPlaces[] = {
    {CInformationBar::kPositionReadout, 9, 2, 155},
    {CInformationBar::kPointerReadout, 9, 12, 155},
    {CInformationBar::kCourseOffsetReadout, 175, 2, 155},
    {CInformationBar::kHoleOffsetReadout, 175, 12, 155},
    {CInformationBar::kMarkerReadout, 9, 22, 275},
};
constexpr int kBarHeight = 30;

}  // namespace

CInformationBar::CInformationBar(QWidget* parent) : QWidget(parent) {
  setObjectName("informationBar");
  for (const SReadoutPlace& place : kReadoutPlaces) {
    auto* label = new QLabel(this);
    label->setObjectName(QString("readout%1").arg(place.control));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A click to select a read-out's text leaves the keys with the pane they were in.
    label->setFocusPolicy(Qt::NoFocus);
    readouts[place.control] = label;
  }
  PlaceReadouts();
}

QLabel* CInformationBar::Readout(int control) const {
  const auto it = readouts.find(control);
  return it == readouts.end() ? nullptr : it->second;
}

void CInformationBar::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) PlaceReadouts();
}

void CInformationBar::PlaceReadouts() {
  const QFontMetrics metrics(font());
  // The average width of the letters, rounded, as dialog units are measured.
  const QString alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const int baseX = (metrics.horizontalAdvance(alphabet) / 26 + 1) / 2;
  const int baseY = metrics.height();
  setFixedHeight(kBarHeight * baseY / 8);
  for (const SReadoutPlace& place : kReadoutPlaces) {
    Readout(place.control)
        ->setGeometry(place.x * baseX / 4, place.y * baseY / 8, place.width * baseX / 4, baseY);
  }
}
