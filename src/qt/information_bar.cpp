#include "qt/information_bar.h"

#include <QEvent>
#include <QLabel>
#include <algorithm>

namespace {

// Places in dialog units: a quarter of the font's average character width across, an eighth
// of its height down. Two columns of three lines; the markers' line is as wide as a position.
enum class Column { First, Second };
struct SReadoutPlace {
  int control;
  Column column;
  int row;
};
constexpr SReadoutPlace kReadoutPlaces[] = {
    {CInformationBar::kPositionReadout, Column::First, 2},
    {CInformationBar::kPointerReadout, Column::First, 12},
    {CInformationBar::kCourseOffsetReadout, Column::Second, 2},
    {CInformationBar::kHoleOffsetReadout, Column::Second, 12},
    {CInformationBar::kMarkerReadout, Column::First, 22},
    {CInformationBar::kGroundReadout, Column::Second, 22},
};
constexpr int kFirstColumn = 9;
constexpr int kSecondColumn = 175;
constexpr int kColumnWidth = 155;
constexpr int kColumnGap = 4;
constexpr int kBarHeight = 30;
// The longest position the first column shows; the second column moves beyond it where the
// font is wider than the grid was drawn for, so that no position is cut short.
constexpr const char* kWidestPosition = "Lat: 89 59' 59.9999\" N, Long: 179 59' 59.9999\" W";

}  // namespace

CInformationBar::CInformationBar(QWidget* parent) : QWidget(parent) {
  setObjectName("informationBar");
  for (const SReadoutPlace& place : kReadoutPlaces) {
    auto* label = new QLabel(this);
    label->setObjectName(QString("readout%1").arg(place.control));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A click to select a read-out's text leaves the keys with the pane they were in.
    label->setFocusPolicy(Qt::NoFocus);
    // A read-out paints its own background, so that a new text repaints the read-out alone
    // and not the bar and the window behind it: the pointer's read-outs change at every move.
    label->setAutoFillBackground(true);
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
  const auto across = [baseX](int units) { return units * baseX / 4; };
  setFixedHeight(kBarHeight * baseY / 8);
  // The second column keeps its place unless the widest position would run into it.
  const int first = across(kFirstColumn);
  const int second =
      std::max(across(kSecondColumn),
               first + metrics.horizontalAdvance(kWidestPosition) + across(kColumnGap));
  const int columnWidth = across(kColumnWidth);
  for (const SReadoutPlace& place : kReadoutPlaces) {
    const int y = place.row * baseY / 8;
    QRect rect;
    switch (place.column) {
      case Column::First:
        rect = QRect(first, y, second - across(kColumnGap) - first, baseY);
        break;
      case Column::Second:
        rect = QRect(second, y, columnWidth, baseY);
        break;
    }
    Readout(place.control)->setGeometry(rect);
  }
}
