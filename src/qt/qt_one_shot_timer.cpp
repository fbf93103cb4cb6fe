/*
 * Wraps a QTimer that fires once for each Start; starting it while it runs drops the old delay and
 * counts the new one.
 */
#include "qt/qt_one_shot_timer.h"

CQtOneShotTimer::CQtOneShotTimer(std::function<void()> due) {
  timer.setSingleShot(true);
  // Minutes are not worth a precise timer's wake-ups.
  timer.setTimerType(Qt::CoarseTimer);
  QObject::connect(&timer, &QTimer::timeout, std::move(due));
}

void CQtOneShotTimer::Start(std::chrono::milliseconds delay) {
  timer.start(delay);
}

void CQtOneShotTimer::Stop() {
  timer.stop();
}

bool CQtOneShotTimer::IsActive() const {
  return timer.isActive();
}
