#pragma once

#include <QObject>
#include <QThreadPool>

#include "platform/background_work.h"

// Work on Qt's threads, its end handed back through the event loop. Going away, it waits for
// the work under way; what is still queued for the event loop is dropped with it.
class CQtBackgroundWork : public QObject, public CBackgroundWork {
 public:
  CQtBackgroundWork();
  ~CQtBackgroundWork() override;

  void Run(std::function<void()> work, std::function<void()> done) override;
  void Post(std::function<void()> task) override;
  // Waits until no work runs (for tests and for closing); false when the time ran out.
  bool WaitForDone(int milliseconds);

 private:
  QThreadPool pool;
};
