#pragma once

#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>
#include <chrono>
#include <deque>
#include <functional>
#include <source_location>
#include <string>
#include <vector>

// "'Set height' (QDialog)": a window as a failure names it.
std::string WindowName(const QWidget& window);

// The window as the kind of window an answer expects, or null after a failure that names the
// window that opened instead.
template <class Window>
Window* ModalAs(QWidget& window) {
  auto* typed = qobject_cast<Window*>(&window);
  if (!typed) {
    ADD_FAILURE() << "expected a " << Window::staticMetaObject.className() << ", but "
                  << WindowName(window) << " opened";
  }
  return typed;
}

// Answers the modal windows a command opens, in turn, as the user would. A window that does not
// open, one that stays open once answered and one nobody expected fail the test within a few
// seconds; every modal window is then closed so that the command, and the test, end.
class ModalAnswers {
 public:
  using Reply = std::function<void(QWidget&)>;

  // Queues the answer to the next window; `window` names it in failures ("the GeoJSON file
  // dialog").
  void Then(std::string window, Reply reply);
  // Queues the answer to a file dialog: the path typed into its name field, then its Open or
  // Save button pressed.
  void ThenChooseFile(const std::string& path);
  // Runs what opens the windows, answering them; fails for every queued window that did not
  // open. Failures name the line that called it.
  void Run(const std::function<void()>& action,
           std::source_location caller = std::source_location::current());

  // How long a window may take to open, or to close once answered.
  static constexpr std::chrono::seconds kDeadline{10};

 private:
  using Clock = std::chrono::steady_clock;
  struct SAnswer {
    std::string window;
    Reply reply;
  };

  struct SAnswered {
    QPointer<QWidget> window;
    std::string name;
  };

  // Answers the window that has just opened; `context` carries the answers it puts off.
  void Poll(QObject& context);
  // Fails the test and closes every modal window.
  void Fail(const std::string& why);

  std::deque<SAnswer> queued;
  std::vector<SAnswered> answered;
  Clock::time_point answeredAt;
  Clock::time_point withoutWindowSince;
  bool failed = false;
};

// Closes every open modal window, the innermost first, as Escape would.
void CloseEveryModalWindow();
