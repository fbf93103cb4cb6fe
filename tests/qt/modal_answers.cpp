/*
 * Answers modal windows while the code that opened them is still blocked. Replies are queued in
 * order; Run then starts a timer and calls the action, and the timer keeps firing inside each
 * window's own event loop. Each poll gives the next reply to a newly opened window, or waits for
 * an answered one to close. A window that is missing, unexpected or stuck fails the test and
 * closes everything, so that the action can return.
 */
#include "modal_answers.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <filesystem>

std::string WindowName(const QWidget& window) {
  const std::string kind = window.metaObject()->className();
  const QString title = window.windowTitle();
  return title.isEmpty() ? "an untitled " + kind : "'" + title.toStdString() + "' (" + kind + ")";
}

void CloseEveryModalWindow() {
  // A window that will not close must not keep this loop going.
  for (int tries = 0; tries < 20; ++tries) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      // Rejecting takes the caller down its cancel path. The active modal window is the innermost
      // one, so nested windows close from the inside out.
      dialog->reject();
    } else {
      modal->close();
    }
  }
}

void ModalAnswers::Then(std::string window, Reply reply) {
  // The name serves only in failure messages. Windows are matched to replies by order alone.
  queued.push_back({std::move(window), std::move(reply)});
}

void ModalAnswers::ThenChooseFile(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  // The path is captured by value because the reply runs later, when the caller's string may be
  // gone.
  Then("the file dialog choosing " + name, [path](QWidget& window) {
    auto* dialog = ModalAs<QFileDialog>(window);
    ASSERT_NE(dialog, nullptr);
    // Typed rather than selected: selecting a file races the dialog's list, which fills on a
    // thread of its own.
    auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(field, nullptr) << WindowName(window) << " has no file name field";
    field->setText(QString::fromStdString(path));
    auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
    ASSERT_NE(buttons, nullptr) << WindowName(window) << " has no buttons";
    QPushButton* accept = buttons->button(dialog->acceptMode() == QFileDialog::AcceptSave
                                              ? QDialogButtonBox::Save
                                              : QDialogButtonBox::Open);
    ASSERT_TRUE(accept && accept->isEnabled())
        << WindowName(window) << " does not take " << path << " as typed";
    accept->click();
  });
}

void ModalAnswers::Run(const std::function<void()>& action, std::source_location caller) {
  // The trace adds the calling test's line to failures that are raised inside a reply or a poll.
  const ::testing::ScopedTrace trace(caller.file_name(), static_cast<int>(caller.line()),
                                     "answering the windows");
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [this, &poll] { Poll(poll); });
  failed = false;
  withoutWindowSince = Clock::now();
  poll.start(20);
  action();
  poll.stop();
  // A failed run has already been reported and its queue emptied, so only answers left over from a
  // good run count here.
  if (!failed && !queued.empty()) ADD_FAILURE() << queued.front().window << " did not open";
  queued.clear();
  // A later window could get the address of a destroyed one and be taken for already answered.
  answered.clear();
}

// The context is Run's timer, so a reply still pending when Run returns is dropped with it.
void ModalAnswers::Poll(QObject& context) {
  if (failed) {
    CloseEveryModalWindow();
    return;
  }
  const Clock::time_point now = Clock::now();
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal) {
    if (!queued.empty() && now - withoutWindowSince > kDeadline) {
      Fail(queued.front().window + " did not open within " + std::to_string(kDeadline.count()) +
           " s");
    }
    return;
  }
  // Reset on every poll that finds a window, so the deadline measures only time without one.
  withoutWindowSince = now;
  const auto known = std::find_if(answered.begin(), answered.end(),
                                  [modal](const SAnswered& a) { return a.window == modal; });
  if (known != answered.end()) {
    // A window stays open for some polls after its reply was scheduled. It must not use up the
    // next answer, only close in time.
    if (now - answeredAt > kDeadline) {
      Fail(known->name + ", " + WindowName(*modal) + ", is still open " +
           std::to_string(kDeadline.count()) + " s after it was answered");
    }
    return;
  }
  if (queued.empty()) {
    Fail(WindowName(*modal) + " opened, and no answer was left for it");
    return;
  }
  SAnswer answer = std::move(queued.front());
  // Removed before the reply runs, so a window opened by that reply finds its own answer at the
  // front.
  queued.pop_front();
  answered.push_back({modal, answer.window});
  answeredAt = now;
  // Answered from the event loop rather than from here: a reply that opens a window of its own
  // waits in that window's loop, and the poll must go on meanwhile.
  QTimer::singleShot(0, &context, [this, window = QPointer<QWidget>(modal), answer] {
    if (!window) return;
    answer.reply(*window);
    // A failed ASSERT only leaves the reply, with the window still open; Fail closes it.
    if (!failed && ::testing::Test::HasFatalFailure()) Fail(answer.window + " was not answered");
  });
}

void ModalAnswers::Fail(const std::string& why) {
  ADD_FAILURE() << why;
  failed = true;
  queued.clear();
  CloseEveryModalWindow();
}
