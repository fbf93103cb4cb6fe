#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <unistd.h>

#include <vector>

// Ends the process as soon as every one of the widgets has painted once: what a program takes
// from its start to its first whole frame, without its shutdown.
class CFirstPaintWatch : public QObject {
 public:
  explicit CFirstPaintWatch(std::vector<const QWidget*> widgets) : waiting(std::move(widgets)) {
    QApplication::instance()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    std::erase(waiting, static_cast<const QWidget*>(watched));
    // Out once the paint in hand is done.
    if (waiting.empty()) QTimer::singleShot(0, [] { ::_exit(0); });
    return false;
  }

 private:
  std::vector<const QWidget*> waiting;
};
