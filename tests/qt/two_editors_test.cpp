// Two running editors on one X display: holes go from one to the other through the system
// clipboard and by drag and drop. The test starts its own program a second time as the other
// editor and talks to it through its standard input and output.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QProcess>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include "app/command_table.h"
#include "document/clipboard_archive.h"
#include "editor_fixture.h"
#include "hole_builder.h"
#include "shift_lock.h"

namespace {

// Where the other editor's hole list sits on the screen.
constexpr int kPeerLeft = 400;
// What the other editor says, besides its answers, when something is dragged over it and when
// it is dropped there.
constexpr const char* kDragOver = "drag over";
constexpr const char* kDropped = "dropped";

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "" : ",") + n;
  return text;
}

// Tells the test, once the hole list has answered, that something is dragged over it or was
// dropped on it.
class DragWatch : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::DragMove || event->type() == QEvent::Drop) {
      const char* line = event->type() == QEvent::Drop ? kDropped : kDragOver;
      QTimer::singleShot(0, [line] { std::cout << line << std::endl; });
    }
    return false;
  }
};

// The other program's clipboard reaches this one through the display: wait until it is there.
bool ClipboardOffersAHole() {
  return QTest::qWaitFor([] { return CQtClipboard().HasFormat(kHoleClipboardFormat); }, 5000);
}

bool ClipboardOffersMarkers() {
  return QTest::qWaitFor([] { return CQtClipboard().HasFormat(kMarkerClipboardFormat); }, 5000);
}

// The other editor: holes "B0" to "B17", answering one command per line.
int RunPeer() {
  Editor editor("B");
  editor.view.move(kPeerLeft, 0);
  editor.Activate();
  DragWatch watch;
  editor.view.installEventFilter(&watch);
  QSocketNotifier input(fileno(stdin), QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&editor] {
    std::string command;
    int index = 0;
    if (!(std::cin >> command)) return QApplication::quit();
    CCourse& course = editor.doc.GetCourse();
    if (command == "names") {
      std::cout << Joined(editor.Names()) << std::endl;
    } else if (command == "copy" && std::cin >> index) {
      // Only one window on the display has the focus; Copy acts on holes where the list has it.
      editor.Activate();
      AddReference(*course.GetHole(index));
      course.currentHole = index;
      std::cout << (editor.view.OnCommand(ID_EDIT_COPY) ? "copied" : "not active") << std::endl;
    } else if (command == "copy-sand" && std::cin >> index) {
      editor.ShowHoleWithSand(index);
      editor.SelectSand();
      editor.courseView.OnCommand(ID_EDIT_COPY);
      std::cout << (ClipboardOffersMarkers() ? "copied" : "nothing") << std::endl;
    } else if (command == "paste-sand" && std::cin >> index) {
      editor.ShowHoleWithSand(index);
      if (ClipboardOffersMarkers()) editor.courseView.OnCommand(ID_EDIT_PASTE);
      std::cout << editor.SandIn(index) << std::endl;
    } else if (command == "paste" && std::cin >> index) {
      editor.Activate();
      course.currentHole = index;
      if (ClipboardOffersAHole()) editor.view.OnCommand(ID_EDIT_PASTE);
      std::cout << course.GetHole(index)->name << std::endl;
    } else {
      QApplication::quit();
    }
  });
  std::cout << "ready" << std::endl;
  return QApplication::exec();
}

class TwoEditors : public ::testing::Test {
 protected:
  void SetUp() override {
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    peer.start(QCoreApplication::applicationFilePath(), {"--peer"});
    ASSERT_EQ(Answer(), "ready");
    editor.view.move(0, 0);
    editor.Activate();
  }
  void TearDown() override {
    peer.closeWriteChannel();
    if (!peer.waitForFinished(5000)) peer.kill();
  }

  // The peer's answer to a command. Events go on meanwhile: the peer may be fetching data
  // that this editor offers.
  std::string Ask(const std::string& command) {
    peer.write((command + "\n").c_str());
    return Answer();
  }
  std::string Answer() {
    for (;;) {
      if (!QTest::qWaitFor([this] { return peer.canReadLine(); }, 20000)) return "(no answer)";
      const std::string line = peer.readLine().trimmed().toStdString();
      if (line != kDragOver && line != kDropped) return line;
    }
  }
  // Waits until the peer has taken a drop.
  bool PeerTookDrop() {
    for (;;) {
      if (!QTest::qWaitFor([this] { return peer.canReadLine(); }, 20000)) return false;
      if (peer.readLine().trimmed().toStdString() == kDropped) return true;
    }
  }
  // True once the peer has said that something is dragged over it; never waits.
  bool PeerSawDrag() {
    while (peer.canReadLine()) {
      if (peer.readLine().trimmed().toStdString() == kDragOver) return true;
    }
    return false;
  }

  // Presses on thumbnail `from`, moves on to the point `target` of the screen with the keys held
  // and lets go there a while after the hole list under it has answered, as a hand would. The
  // drag runs inside the move that starts it.
  void Drag(int from, QPoint target, Qt::KeyboardModifiers keys) {
    QWindow* window = editor.view.windowHandle();
    const QPoint local = window->mapFromGlobal(target);
    const bool toPeer = !editor.view.geometry().contains(target);
    const auto moveTo = [window, keys](QPoint p) {
      QTest::mouseEvent(QTest::MouseMove, window, Qt::NoButton, keys, p);
    };
    QTimer::singleShot(100, &editor.view, [this, window, keys, local, toPeer, moveTo] {
      auto* drag = editor.view.findChild<QDrag*>();
      ASSERT_NE(drag, nullptr);
      const auto answered = std::make_shared<bool>(false);
      // This editor's own list answers at once; the other one says so on its output.
      QObject::connect(drag, &QDrag::actionChanged, drag, [answered, toPeer](Qt::DropAction a) {
        if (!toPeer && a != Qt::IgnoreAction) *answered = true;
      });
      auto* poll = new QTimer(drag);
      QObject::connect(poll, &QTimer::timeout, drag, [=, this, waited = 0]() mutable {
        waited += 50;
        if (toPeer && PeerSawDrag()) *answered = true;
        if (!*answered && waited < 10000) return;
        poll->stop();
        QTimer::singleShot(1000, drag, [window, keys, local] {
          QTest::mouseRelease(window, Qt::LeftButton, keys, local);
        });
      });
      poll->start(50);
      moveTo(local - QPoint(0, 2));
      moveTo(local);
    });
    const QPoint press = Editor::Thumbnail(from);
    // The drag begins where the display's pointer is.
    QCursor::setPos(window->mapToGlobal(press));
    QTest::mousePress(window, Qt::LeftButton, keys, press);
    moveTo(press + QPoint(0, 10));
  }
  static QPoint PeerGap(int gap) { return Editor::Gap(gap) + QPoint(kPeerLeft, 0); }

  QProcess peer;
  Editor editor{"A"};
};

TEST_F(TwoEditors, HolesTravelThroughTheClipboard) {
  AddReference(*editor.doc.GetCourse().GetHole(5));
  editor.doc.GetCourse().currentHole = 5;
  ASSERT_TRUE(editor.view.OnCommand(ID_EDIT_COPY));
  EXPECT_EQ(Ask("paste 7"), "A5");

  ASSERT_EQ(Ask("copy 2"), "copied");
  editor.Activate();
  editor.doc.GetCourse().currentHole = 9;
  ASSERT_TRUE(ClipboardOffersAHole());
  ASSERT_TRUE(editor.view.OnCommand(ID_EDIT_PASTE));
  EXPECT_EQ(editor.doc.GetCourse().GetHole(9)->name, "B2");
  EXPECT_TRUE(editor.doc.GetCourse().GetHole(9)->HasReference());
}

TEST_F(TwoEditors, MarkersTravelThroughTheClipboard) {
  // Four flooded sand markers from this editor's course view join those of the other's hole 6.
  editor.ShowHoleWithSand(2);
  editor.SelectSand();
  ASSERT_TRUE(editor.courseView.OnCommand(ID_EDIT_COPY));
  ASSERT_TRUE(ClipboardOffersMarkers());
  EXPECT_EQ(Ask("paste-sand 6"), "8 2");

  // And back: the other editor's sand, pasted into a hole here that has a reference only.
  ASSERT_EQ(Ask("copy-sand 3"), "copied");
  CHole& target = *editor.doc.GetCourse().GetHole(9);
  AddReference(target);
  editor.doc.GetCourse().currentHole = 9;
  editor.doc.UpdateAllViews(UpdateHint::Hole);
  editor.courseView.grab();
  editor.courseView.OnCommand(ID_SELECT);
  ASSERT_TRUE(ClipboardOffersMarkers());
  ASSERT_TRUE(editor.courseView.OnCommand(ID_EDIT_PASTE));
  EXPECT_EQ(editor.SandIn(9), "4 2");
  EXPECT_EQ(editor.State(editor.doc, ID_EDIT_UNDO).text, "Undo 'merge markers'");
}

TEST_F(TwoEditors, PlainDragCopiesHolesIntoTheOtherEditor) {
  Drag(1, PeerGap(3), Qt::NoModifier);
  ASSERT_TRUE(PeerTookDrop());
  std::vector<std::string> expected = {"B0", "B1", "B2", "A1"};
  for (int i = 3; i < 18; ++i) expected.push_back("B" + std::to_string(i));
  EXPECT_EQ(Ask("names"), Joined(expected));
  EXPECT_EQ(editor.doc.GetCourse().GetHoleCount(), 18);
}

TEST_F(TwoEditors, ShiftDragMovesHolesIntoTheOtherEditor) {
  {
    const ShiftHeld shift;
    Drag(0, PeerGap(2), Qt::ShiftModifier);
  }
  ASSERT_TRUE(PeerTookDrop());
  std::vector<std::string> expected = {"B0", "B1", "A0"};
  for (int i = 2; i < 18; ++i) expected.push_back("B" + std::to_string(i));
  EXPECT_EQ(Ask("names"), Joined(expected));
  ASSERT_EQ(editor.doc.GetCourse().GetHoleCount(), 17);
  EXPECT_EQ(editor.doc.GetCourse().GetHole(0)->name, "A1");
  EXPECT_EQ(editor.State(editor.doc, ID_EDIT_UNDO).text, "Undo 'group of remove hole'");
}

TEST_F(TwoEditors, ShiftDragWithinOneListMovesTheHole) {
  Drag(0, Editor::Gap(3), Qt::ShiftModifier);
  std::vector<std::string> expected = {"A1", "A2", "A0"};
  for (int i = 3; i < 18; ++i) expected.push_back("A" + std::to_string(i));
  EXPECT_EQ(editor.Names(), expected);
  EXPECT_EQ(editor.doc.GetUndoHistory().GetUndoCount(), 2);
  EXPECT_EQ(Ask("names").substr(0, 6), "B0,B1,");
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  QApplication application(argc, argv);
  if (argc > 1 && std::string(argv[1]) == "--peer") return RunPeer();
  return RUN_ALL_TESTS();
}
