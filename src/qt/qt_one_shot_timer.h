#pragma once

#include <QTimer>
#include <functional>

#include "platform/one_shot_timer.h"

// A single-shot QTimer that calls the function it was made with.
class CQtOneShotTimer : public COneShotTimer {
 public:
  explicit CQtOneShotTimer(std::function<void()> due);

  void Start(std::chrono::milliseconds delay) override;
  void Stop() override;
  bool IsActive() const override;

 private:
  QTimer timer;
};
