#pragma once

#include <QWidget>
#include <map>

class QLabel;

// The information bar along the top of the main window: six one-line read-outs at fixed
// places, so that no column moves when the text beside it grows or shrinks.
class CInformationBar : public QWidget {
  Q_OBJECT

 public:
  // Control numbers of the read-outs.
  static constexpr int kPositionReadout = 1028;
  static constexpr int kPointerReadout = 1029;
  static constexpr int kCourseOffsetReadout = 1030;
  static constexpr int kHoleOffsetReadout = 1031;
  static constexpr int kMarkerReadout = 1032;
  // The ground height under the pointer, while an elevation model is open.
  static constexpr int kGroundReadout = 1033;

  explicit CInformationBar(QWidget* parent);

  // The label of a control, or null.
  QLabel* Readout(int control) const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  // Lays the read-outs out on the grid of the bar's font.
  void PlaceReadouts();

  std::map<int, QLabel*> readouts;
};
