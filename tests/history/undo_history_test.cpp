/*
 * Checks the undo history and the undo group by the order in which fake actions are undone, redone
 * and destroyed. Each fake writes these events to a shared SLog, and the tests compare the log and
 * the state of the two stacks after a few pushes, undos and redos. An action that is redone
 * returns its own successor, or null when nothing changed, and the history keeps or drops the
 * entry accordingly. Because destruction is logged too, the log has to outlive the history and
 * groups that own the fakes.
 */
#include "history/undo_history.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history/undo_group.h"

namespace {

// Records undo, redo and deletion of named edits. A redone edit is replaced by a fresh action
// of the same name, or by nothing when it is marked as failing on redo.
struct SLog {
  std::vector<std::string> events;
  // Names whose redo returns null, as if the edit had no effect any more. Tests fill it after the
  // undo, just before the redo that is to fail.
  std::vector<std::string> failOnRedo;
};

// Holds a reference to the log, not a copy, so actions created by a redo report to the same place
// as the ones they replace.
class CFakeAction : public CUndoAction {
 public:
  CFakeAction(SLog& log, std::string name, std::int32_t category = kEditCategory)
      : log(log), name(std::move(name)), category(category) {}
  ~CFakeAction() override { log.events.push_back("delete " + name); }

  std::string GetDescription() const override { return name; }
  std::int32_t GetCategory() const override { return category; }
  // Undo is logged and answers null, and the history still offers the entry for redo. On redo null
  // means instead that nothing was changed, so the entry is lost.
  std::unique_ptr<CUndoAction> Execute(ExecuteMode mode, std::unique_ptr<CUndoAction>&) override {
    if (mode == ExecuteMode::Undo) log.events.push_back("undo " + name);
    if (mode != ExecuteMode::Redo) return nullptr;
    log.events.push_back("redo " + name);
    if (std::find(log.failOnRedo.begin(), log.failOnRedo.end(), name) != log.failOnRedo.end()) {
      return nullptr;
    }
    // The name is copied, not moved, because this action still needs it to log its own deletion
    // afterwards.
    return std::make_unique<CFakeAction>(log, name, category);
  }

 private:
  SLog& log;
  std::string name;
  std::int32_t category;
};

class HistoryTest : public ::testing::Test {
 protected:
  // Has to be declared before the history: members are destroyed in reverse order, and the actions
  // the history still owns write to the log as they go.
  SLog log;
  CUndoHistory history{10};

  std::unique_ptr<CUndoAction> Edit(const std::string& name,
                                    std::int32_t category = kEditCategory) {
    return std::make_unique<CFakeAction>(log, name, category);
  }
  void PushEdits(int count) {
    for (int i = 1; i <= count; ++i) history.PushEdit(Edit("e" + std::to_string(i)));
  }
  // Events since the last call.
  std::vector<std::string> Events() {
    // The swap empties the log, so a later call returns just what happened in between. Tests also
    // call this for that effect alone, to discard the events of their setup.
    std::vector<std::string> events;
    events.swap(log.events);
    return events;
  }
  using V = std::vector<std::string>;
};

// With room for 10 entries the eleventh push destroys e1 at once, and the ten undos that follow
// run from e11 down to e2.
TEST_F(HistoryTest, EleventhEditDropsTheOldest) {
  PushEdits(11);
  EXPECT_EQ(Events(), V{"delete e1"});
  EXPECT_EQ(history.GetUndoCount(), 10);
  while (!history.IsUndoEmpty()) history.Undo();
  const V events = Events();
  EXPECT_EQ(events.front(), "undo e11");
  EXPECT_EQ(events.back(), "undo e2");
}

// The pushed action is destroyed within PushEdit, since there is no room for even one entry.
TEST(UndoHistory, WithoutCapacityKeepsNothing) {
  SLog log;
  CUndoHistory history(0);
  history.PushEdit(std::make_unique<CFakeAction>(log, "e1"));
  EXPECT_TRUE(history.IsUndoEmpty());
  EXPECT_EQ(log.events, std::vector<std::string>{"delete e1"});
}

TEST_F(HistoryTest, NewEditDeletesUndoneEntriesButAFailedOneDoesNot) {
  PushEdits(3);
  history.Undo();
  history.Undo();
  // At this point e1 can be undone, and e2 and then e3 redone. A null edit stands for one that
  // changed nothing, so it must not cost the user those two redo steps.
  history.PushEdit(nullptr);
  EXPECT_EQ(history.GetRedoCount(), 2) << "a failed edit keeps the redo stack";
  EXPECT_EQ(history.GetRedoDescription(), "e2");
  Events();
  history.PushEdit(Edit("e4"));
  // Both undone entries go, but the order in which they are destroyed is left open.
  EXPECT_THAT(Events(), testing::UnorderedElementsAre("delete e2", "delete e3"));
  EXPECT_TRUE(history.IsRedoEmpty());
  EXPECT_EQ(history.GetRedoMenuItem(), (SMenuItemState{"Redo", false}));
}

TEST_F(HistoryTest, RedoReplacesTheActionWithTheFreshOne) {
  PushEdits(2);
  history.Undo();
  history.Undo();
  Events();
  history.Redo();
  // The old action is deleted after its redo has run, since it is the one that creates its
  // replacement.
  EXPECT_EQ(Events(), (V{"redo e1", "delete e1"}));
  EXPECT_EQ(history.GetUndoDescription(), "e1");
  EXPECT_EQ(history.GetRedoDescription(), "e2") << "redo keeps the rest of the redo stack";
}

TEST_F(HistoryTest, RedoThatChangesNothingLosesTheEntry) {
  PushEdits(2);
  history.Undo();
  log.failOnRedo = {"e2"};
  // The entry leaves the redo stack without reaching the undo stack, so e1 is again the newest one
  // to undo.
  history.Redo();
  EXPECT_EQ(history.GetUndoCount(), 1);
  EXPECT_TRUE(history.IsRedoEmpty());
  EXPECT_EQ(history.GetUndoDescription(), "e1");
}

TEST_F(HistoryTest, MenuItemsShowTheNewestEntry) {
  EXPECT_EQ(history.GetUndoMenuItem(), (SMenuItemState{"Undo", false}));
  EXPECT_EQ(history.GetUndoDescription(), "");
  history.PushEdit(Edit("move marker"));
  EXPECT_EQ(history.GetUndoMenuItem(), (SMenuItemState{"Undo 'move marker'", true}));
  EXPECT_EQ(history.GetRedoMenuItem(), (SMenuItemState{"Redo", false}));
  history.Undo();
  EXPECT_EQ(history.GetUndoMenuItem(), (SMenuItemState{"Undo", false}));
  EXPECT_EQ(history.GetRedoMenuItem(), (SMenuItemState{"Redo 'move marker'", true}));
}

TEST_F(HistoryTest, ClearDropsOneCategoryOrEverything) {
  history.PushEdit(Edit("a", 2));
  history.PushEdit(Edit("b", 3));
  history.PushEdit(Edit("c", 2));
  history.PushEdit(Edit("d", 3));
  history.Undo();
  history.Undo();
  // The two undos left a and b to undo, c and d to redo. Clearing category 2 takes a from one
  // stack and c from the other, even though c lay above d.
  history.Clear(2);
  EXPECT_EQ(history.GetUndoCount(), 1);
  EXPECT_EQ(history.GetUndoDescription(), "b");
  EXPECT_EQ(history.GetRedoCount(), 1);
  EXPECT_EQ(history.GetRedoDescription(), "d");

  history.ClearRedo(CategoryAll);
  EXPECT_TRUE(history.IsRedoEmpty());
  EXPECT_FALSE(history.IsUndoEmpty());
  history.Clear(CategoryAll);
  EXPECT_TRUE(history.IsUndoEmpty());
}

TEST_F(HistoryTest, UndoAndRedoOnEmptyStacksDoNothing) {
  history.Undo();
  history.Redo();
  EXPECT_TRUE(history.IsUndoEmpty());
  EXPECT_TRUE(history.IsRedoEmpty());
  EXPECT_TRUE(Events().empty());
}

TEST_F(HistoryTest, GroupUndoesNewestFirstAndRedoesOldestFirstAsItself) {
  auto group = std::make_unique<CUndoGroup>();
  // Kept to look into the group after the history took ownership. It stays valid because redo puts
  // the same group object back; the ASSERT on the undo count stops the test before the pointer is
  // used if the entry was dropped.
  CUndoGroup* raw = group.get();
  for (const char* name : {"m1", "m2", "m3"}) group->Add(Edit(name));
  history.PushEdit(std::move(group));
  history.Undo();
  EXPECT_EQ(Events(), (V{"undo m3", "undo m2", "undo m1"}));
  history.Redo();
  // Each member is replaced by its fresh action before the next one is redone.
  EXPECT_EQ(Events(), (V{"redo m1", "delete m1", "redo m2", "delete m2", "redo m3", "delete m3"}));
  ASSERT_EQ(history.GetUndoCount(), 1);
  EXPECT_EQ(raw->GetMemberCount(), 3) << "three fresh members";
  history.Undo();
  EXPECT_EQ(Events(), (V{"undo m3", "undo m2", "undo m1"})) << "still the same group, in order";
  history.Redo();
  EXPECT_EQ(history.GetUndoDescription(), "group of m1s");
}

TEST_F(HistoryTest, GroupWhoseMembersAllDropOutIsDiscarded) {
  auto group = std::make_unique<CUndoGroup>();
  group->Add(Edit("m1"));
  group->Add(Edit("m2"));
  history.PushEdit(std::move(group));
  history.Undo();
  // When all members answer null the group has nothing left to undo, so it is lost like a single
  // edit that fails on redo.
  log.failOnRedo = {"m1", "m2"};
  history.Redo();
  EXPECT_TRUE(history.IsUndoEmpty());
  EXPECT_TRUE(history.IsRedoEmpty());
}

// The first member gives the group its text and category. From the second member on an s is added,
// and the category stays 5 although the new member has 2. A null member is refused and leaves the
// group empty.
TEST(UndoGroup, DescribesItselfByItsFirstMember) {
  SLog log;
  CUndoGroup group;
  EXPECT_EQ(group.GetDescription(), "empty group");
  EXPECT_FALSE(group.Add(nullptr));
  EXPECT_FALSE(group.IsWorthKeeping());
  EXPECT_EQ(group.GetDescription(), "empty group");
  group.Add(std::make_unique<CFakeAction>(log, "link marker", 5));
  EXPECT_EQ(group.GetDescription(), "group of link marker");
  EXPECT_EQ(group.GetCategory(), 5);
  EXPECT_TRUE(group.IsWorthKeeping());
  group.Add(std::make_unique<CFakeAction>(log, "move marker", 2));
  EXPECT_EQ(group.GetDescription(), "group of link markers");
  EXPECT_EQ(group.GetCategory(), 5);
  EXPECT_EQ(group.GetMemberCount(), 2);
}

TEST(UndoGroup, EmptyGroupIsDroppedOnPushAndKeepsRedo) {
  SLog log;
  CUndoHistory history(10);
  history.PushEdit(std::make_unique<CFakeAction>(log, "e1"));
  history.Undo();
  // An empty group counts as an edit that changed nothing, like a null one.
  history.PushEdit(std::make_unique<CUndoGroup>());
  EXPECT_TRUE(history.IsUndoEmpty());
  EXPECT_EQ(history.GetRedoCount(), 1);
}

TEST(UndoGroup, OtherModesDoNothing) {
  SLog log;
  std::unique_ptr<CUndoAction> group = std::make_unique<CUndoGroup>();
  static_cast<CUndoGroup&>(*group).Add(std::make_unique<CFakeAction>(log, "m1"));
  // Execute receives the owning pointer by reference and could take the group out of it, so the
  // next check makes sure that it is still there.
  EXPECT_EQ(group->Execute(static_cast<ExecuteMode>(3), group), nullptr);
  EXPECT_NE(group, nullptr);
  EXPECT_EQ(log.events, std::vector<std::string>{});
}

}  // namespace
