#include "qt/qt_background_work.h"

#include <QMetaObject>

CQtBackgroundWork::CQtBackgroundWork() {
  // Opening a layer rarely takes long, but a dead server holds a thread for its time-outs.
  pool.setMaxThreadCount(4);
}

CQtBackgroundWork::~CQtBackgroundWork() {
  pool.waitForDone();
}

void CQtBackgroundWork::Run(std::function<void()> work, std::function<void()> done) {
  pool.start([this, work = std::move(work), done = std::move(done)]() mutable {
    work();
    Post(std::move(done));
  });
}

void CQtBackgroundWork::Post(std::function<void()> task) {
  QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
}

bool CQtBackgroundWork::WaitForDone(int milliseconds) {
  return pool.waitForDone(milliseconds);
}
