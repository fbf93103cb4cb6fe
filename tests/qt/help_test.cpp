/*
 * Checks the built help collection and the window that shows it. The fixture prepares a collection
 * with a temporary folder for each test; two tests query it directly through Qt's help engine and
 * two drive CHelpWindow. Pages are compared as the URLs that HelpPageUrl makes from a page name
 * with an optional anchor. Indexing, searching and scrolling finish through the event loop, so the
 * tests wait for a signal or a condition before they look at the result.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpEngineCore>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <functional>

#include "qt/help_collection.h"
#include "qt/help_window.h"
#include "temp_folder.h"

namespace {

class Manual : public ::testing::Test {
 protected:
  void SetUp() override {
    collection =
        PrepareHelpCollection(FindHelpCollectionDir(), QString::fromStdString(folder.path));
    // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with an empty
    // collection name.
    ASSERT_FALSE(collection.isEmpty()) << "the help collection was not built";
  }

  TempFolder folder;
  QString collection;
};

TEST_F(Manual, KeywordsAndLinksLeadToPagesAndPlacesThatExist) {
  QHelpEngineCore engine(collection);
  // Set before setupData, so the engine is already using it when the collection is loaded.
  engine.setUsesFilterEngine(true);
  ASSERT_TRUE(engine.setupData()) << engine.error().toStdString();
  struct Case {
    const char* keyword;
    const char* page;
  };
  // The expected targets cover both forms, a whole page and a place within one.
  const Case cases[] = {{"flood", "marker-commands.html#flood"},
                        {"KMZ", "imports.html#google-earth"},
                        {"GPX", "imports.html#gps"},
                        {"holmark-cli", "command-line.html"},
                        {"hole book", "printing.html#book"},
                        {"tile service", "imagery.html#tile-service"},
                        {"F6", "keyboard.html#main"}};
  for (const Case& c : cases) {
    const QList<QHelpLink> links = engine.documentsForKeyword(c.keyword);
    // Exactly one link is wanted: none would make first() invalid, and two would leave the reader
    // to choose between pages.
    ASSERT_EQ(links.size(), 1) << c.keyword;
    EXPECT_EQ(links.first().url.toString(), HelpPageUrl(c.page)) << c.keyword;
  }

  // Every keyword of the project and every link between the pages find their page and anchor.
  QFile project(QStringLiteral(HOLMARK_SOURCE_DIR "/docs/help/holmark.qhp"));
  ASSERT_TRUE(project.open(QIODevice::ReadOnly));
  QStringList targets;
  // Takes the ref attributes of the whole project, so the sections of the contents are checked
  // along with the keywords.
  const QRegularExpression refs(QStringLiteral("ref=\"([^\"]+)\""));
  for (const auto& m : refs.globalMatch(QString::fromUtf8(project.readAll()))) {
    targets << m.captured(1);
  }
  const QRegularExpression hrefs(QStringLiteral("href=\"([^\"]+)\""));
  // The empty list sets no filter attributes, and the html extension leaves out pictures and style
  // sheets, which have no links to follow.
  const QList<QUrl> pages = engine.files(kHelpNamespace, QStringList(), QStringLiteral("html"));
  // The lower bounds here and on the targets keep the loops from passing just because nothing was
  // found.
  ASSERT_GE(pages.size(), 15);
  for (const QUrl& page : pages) {
    for (const auto& m : hrefs.globalMatch(QString::fromUtf8(engine.fileData(page)))) {
      targets << m.captured(1);
    }
  }
  ASSERT_GT(targets.size(), 100);
  for (const QString& target : targets) {
    // For printing.html#book this gives printing.html and the anchor book; for command-line.html
    // the anchor is empty and only the page is checked. The page is looked up from the root of the
    // help, not relative to the page that holds the link.
    const QString file = target.section('#', 0, 0);
    const QString anchor = target.section('#', 1);
    const QByteArray data = engine.fileData(QUrl(HelpPageUrl(file)));
    EXPECT_FALSE(data.isEmpty()) << target.toStdString();
    if (!anchor.isEmpty()) {
      // The anchor is searched as plain text, so a page has to write it as an id attribute in
      // double quotes.
      EXPECT_TRUE(data.contains(QString("id=\"%1\"").arg(anchor).toUtf8())) << target.toStdString();
    }
  }
}

TEST_F(Manual, FullTextSearchFindsTheWordsOfThePages) {
  QHelpEngineCore engine(collection);
  engine.setUsesFilterEngine(true);
  ASSERT_TRUE(engine.setupData());
  QHelpSearchEngine search(&engine);
  // The spy exists before the indexing starts, so the signal cannot be missed.
  QSignalSpy indexed(&search, &QHelpSearchEngine::indexingFinished);
  search.reindexDocumentation();
  // Indexing runs in the background; wait spins the event loop for up to 20 seconds and returns
  // once the signal comes.
  ASSERT_TRUE(indexed.wait(20000));

  // One spy serves both searches, since each wait returns only on a new emission.
  QSignalSpy searched(&search, &QHelpSearchEngine::searchingFinished);
  search.search("flood");
  ASSERT_TRUE(searched.wait(20000));
  QStringList found;
  // The second argument is the end of the range and is not included, so the count takes in the
  // whole list.
  for (const QHelpSearchResult& r : search.searchResults(0, search.searchResultCount())) {
    found << r.url().fileName();
  }
  EXPECT_TRUE(found.contains("marker-commands.html")) << found.join(' ').toStdString();

  search.search("greenkeeper");
  ASSERT_TRUE(searched.wait(20000));
  // A word that stands on a single page shows that the search narrows the result. The check also
  // protects the call to first() below.
  ASSERT_EQ(search.searchResultCount(), 1);
  EXPECT_EQ(search.searchResults(0, 1).first().url().fileName(), "printing.html");
}

TEST_F(Manual, TheWindowOpensAtContentsIndexAndTopics) {
  CHelpWindow window(collection);
  ASSERT_TRUE(window.IsValid());
  // Opened at the search, the page side shows the start page.
  window.ShowNavigation(HelpNavigation::Search);
  EXPECT_EQ(window.Browser()->source().toString(), HelpPageUrl("index.html"));
  // Moves away from the start page first; otherwise the return to index.html by the contents view
  // would not show.
  window.ShowTopic("heights.html");
  window.ShowNavigation(HelpNavigation::Contents);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.Tabs()->currentIndex(), CHelpWindow::kContentsTab);
  EXPECT_EQ(window.Browser()->source().toString(), HelpPageUrl("index.html"));
  // The source can be set without a page being loaded, so the text is checked too.
  EXPECT_TRUE(window.Browser()->toPlainText().contains("Where to start"));

  window.ShowNavigation(HelpNavigation::Search);
  EXPECT_EQ(window.Tabs()->currentIndex(), CHelpWindow::kSearchTab);

  // The index filters as a keyword is typed; Enter opens its page.
  window.ShowNavigation(HelpNavigation::Index);
  EXPECT_EQ(window.Tabs()->currentIndex(), CHelpWindow::kIndexTab);
  // The index is filled in the background. A keyword typed before that would filter an empty list.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return window.Engine().indexModel()->rowCount() > 50; }, 20000));
  QTest::keyClicks(window.IndexFilter(), "flood");
  // Typing alone has to move the current row to the match, because Enter opens the current one.
  const QModelIndex current = window.Engine().indexWidget()->currentIndex();
  EXPECT_EQ(current.data().toString(), "flood");
  QTest::keyClick(window.IndexFilter(), Qt::Key_Return);
  EXPECT_EQ(window.Browser()->source().toString(), HelpPageUrl("marker-commands.html#flood"));
  // The page shows its Flood section, further down.
  QScrollBar* scroll = window.Browser()->verticalScrollBar();
  // The jump to an anchor may come only after the page is laid out, so the scroll position is
  // waited for.
  EXPECT_TRUE(QTest::qWaitFor([&] { return scroll->value() > 0; }, 2000));
  const int floodAt = scroll->value();
  // The delete section stands above Flood on the same page, so the position must become smaller
  // than the one noted.
  window.ShowTopic("marker-commands.html#delete");
  EXPECT_TRUE(QTest::qWaitFor([&] { return scroll->value() < floodAt; }, 2000));

  window.ShowTopic("hole-list.html");
  EXPECT_EQ(window.Browser()->source().toString(), HelpPageUrl("hole-list.html"));
  EXPECT_TRUE(window.Browser()->toPlainText().contains("Inserting and deleting holes"));
}

TEST_F(Manual, BackAndForwardWalkThePagesVisited) {
  CHelpWindow window(collection);
  ASSERT_TRUE(window.IsValid());
  window.ShowTopic("heights.html");
  // The window was opened straight at a topic, so no start page may lie before it in the history.
  EXPECT_FALSE(window.BackAction()->isEnabled()) << "nothing before the first page";
  EXPECT_FALSE(window.ForwardAction()->isEnabled());
  window.ShowTopic("hole-list.html");
  window.ShowTopic("keyboard.html#main");
  // Key presses reach window shortcuts, and the focus is real, only in an active window.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 5000)) << "the help window is not active";

  // An action, then the page expected after it and whether Back and Forward should be enabled
  // there.
  struct Step {
    std::function<void()> act;
    const char* page;
    bool back;
    bool forward;
  };
  // The keys work wherever the focus is in the window, here in the table of contents.
  QWidget* pages = window.Engine().contentWidget();
  pages->setFocus();
  // The steps build on each other, so their order matters. The history starts as heights,
  // hole-list, keyboard with the last one shown. Two steps back reach heights, where Back is off;
  // two forward return to keyboard, where Forward is off. One back shows hole-list, and opening
  // tools there makes the history heights, hole-list, tools. The last step back then has tools
  // ahead of it.
  const Step steps[] = {
      {[&] { QTest::keyClick(pages, Qt::Key_Left, Qt::AltModifier); }, "hole-list.html", true,
       true},
      {[&] { window.BackAction()->trigger(); }, "heights.html", false, true},
      {[&] { QTest::keyClick(pages, Qt::Key_Right, Qt::AltModifier); }, "hole-list.html", true,
       true},
      {[&] { window.ForwardAction()->trigger(); }, "keyboard.html#main", true, false},
      {[&] { window.BackAction()->trigger(); }, "hole-list.html", true, true},
      // A page opened from here drops the pages ahead.
      {[&] { window.ShowTopic("tools.html"); }, "tools.html", true, false},
      {[&] { QTest::keyClick(pages, Qt::Key_Left, Qt::AltModifier); }, "hole-list.html", true,
       true},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(window.Browser()->source().toString(), HelpPageUrl(step.page)) << step.page;
    EXPECT_EQ(window.BackAction()->isEnabled(), step.back) << step.page;
    EXPECT_EQ(window.ForwardAction()->isEnabled(), step.forward) << step.page;
  }
  EXPECT_TRUE(window.Browser()->toPlainText().contains("Inserting and deleting holes"));
}

}  // namespace
