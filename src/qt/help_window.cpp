/*
 * Shows the manual from a Qt Help collection in a window of its own, with contents, index and
 * search in tabs beside the page. Links from the tabs and from the page itself all end in ShowUrl,
 * which loads manual pages into the browser and passes other addresses to the desktop. The browser
 * in turn reads each page and what belongs to it from the help engine. Callers enter through
 * ShowNavigation or ShowTopic, which first bring the window to the front.
 */
#include "qt/help_window.h"

#include <QAction>
#include <QDesktopServices>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLineEdit>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "qt/help_collection.h"

namespace {

// Reads the pages, their style sheet and pictures out of the help collection.
class CHelpBrowser : public QTextBrowser {
 public:
  CHelpBrowser(QHelpEngine& engine, QWidget* parent) : QTextBrowser(parent), engine(engine) {
    // The browser follows no link by itself; it reports the click through anchorClicked, and
    // ShowUrl decides where it goes.
    setOpenLinks(false);
  }

  // Pages and style sheets are handed over as text decoded from UTF-8, pictures as raw bytes.
  // Addresses that are not qthelp take the usual way of QTextBrowser.
  QVariant loadResource(int type, const QUrl& name) override {
    if (name.scheme() == QLatin1String("qthelp")) {
      const QByteArray data = engine.fileData(name);
      if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource) {
        return QString::fromUtf8(data);
      }
      return data;
    }
    return QTextBrowser::loadResource(type, name);
  }

 private:
  QHelpEngine& engine;
};

}  // namespace

// The browser takes a reference to the engine, so the engine must be declared before it in the
// class: members are initialised in that order, whatever the order of this list.
CHelpWindow::CHelpWindow(const QString& collectionFile, QWidget* parent)
    : QWidget(parent, Qt::Window),
      engine(new QHelpEngine(collectionFile, this)),
      tabs(new QTabWidget(this)),
      browser(new CHelpBrowser(*engine, this)),
      indexFilter(new QLineEdit(this)),
      back(new QAction(style()->standardIcon(QStyle::SP_ArrowBack), "&Back", this)),
      forward(new QAction(style()->standardIcon(QStyle::SP_ArrowForward), "&Forward", this)) {
  setWindowTitle("holmark help");
  setObjectName("helpWindow");
  // Closing the main window ends the editor, also while the manual is open.
  setAttribute(Qt::WA_QuitOnClose, false);
  engine->setUsesFilterEngine(true);
  // When the setup fails the window is still built in full; the flag then keeps the search index
  // from being started below.
  valid = engine->setupData();

  auto* index = new QWidget(this);
  auto* indexLayout = new QVBoxLayout(index);
  indexFilter->setPlaceholderText("Type a keyword");
  indexLayout->addWidget(indexFilter);
  indexLayout->addWidget(engine->indexWidget(), 1);

  QHelpSearchEngine* search = engine->searchEngine();
  auto* searchPage = new QWidget(this);
  auto* searchLayout = new QVBoxLayout(searchPage);
  searchLayout->addWidget(search->queryWidget());
  searchLayout->addWidget(search->resultWidget(), 1);

  // The tabs are added in the order that kContentsTab, kIndexTab and kSearchTab count on in
  // ShowNavigation.
  tabs->addTab(engine->contentWidget(), "Contents");
  tabs->addTab(index, "Index");
  tabs->addTab(searchPage, "Search");

  // The pages visited, as in a web browser.
  back->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
  forward->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
  back->setToolTip("Back to the page before (Alt+Left)");
  forward->setToolTip("Forward to the next page (Alt+Right)");
  // There is no history yet. From here on the browser's two availability signals switch the
  // buttons.
  back->setEnabled(false);
  forward->setEnabled(false);
  connect(back, &QAction::triggered, browser, &QTextBrowser::backward);
  connect(forward, &QAction::triggered, browser, &QTextBrowser::forward);
  connect(browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
  connect(browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
  auto* pages = new QWidget(this);
  auto* pagesLayout = new QVBoxLayout(pages);
  pagesLayout->setContentsMargins(0, 0, 0, 0);
  pagesLayout->setSpacing(0);
  auto* navigation = new QToolBar(pages);
  navigation->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  navigation->addAction(back);
  navigation->addAction(forward);
  pagesLayout->addWidget(navigation);
  pagesLayout->addWidget(browser, 1);

  auto* splitter = new QSplitter(Qt::Horizontal, this);
  splitter->addWidget(tabs);
  splitter->addWidget(pages);
  // Extra width goes to the page when the window grows, while the tabs keep theirs. The starting
  // widths of 260 and 640 add up to the window's 900.
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({260, 640});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(splitter);
  resize(900, 680);

  connect(engine->contentWidget(), &QHelpContentWidget::linkActivated, this, &CHelpWindow::ShowUrl);
  connect(indexFilter, &QLineEdit::textChanged, engine->indexWidget(),
          [this](const QString& text) { engine->indexWidget()->filterIndices(text); });
  connect(indexFilter, &QLineEdit::returnPressed, engine->indexWidget(),
          &QHelpIndexWidget::activateCurrentItem);
  connect(engine->indexWidget(), &QHelpIndexWidget::documentActivated, this,
          [this](const QHelpLink& document, const QString&) { ShowUrl(document.url); });
  // A keyword may lead to several pages; the first of them is opened without asking.
  connect(engine->indexWidget(), &QHelpIndexWidget::documentsActivated, this,
          [this](const QList<QHelpLink>& documents, const QString&) {
            if (!documents.isEmpty()) ShowUrl(documents.first().url);
          });
  // The query widget only reports that a search is wanted; the engine has to be given its input
  // here.
  connect(search->queryWidget(), &QHelpSearchQueryWidget::search, search,
          [search] { search->search(search->queryWidget()->searchInput()); });
  connect(search->resultWidget(), &QHelpSearchResultWidget::requestShowLink, this,
          &CHelpWindow::ShowUrl);
  connect(browser, &QTextBrowser::anchorClicked, this, &CHelpWindow::ShowUrl);
  // The full-text index is built once and brought up to date at each start, in the
  // background.
  if (valid) search->reindexDocumentation();
}

CHelpWindow::~CHelpWindow() = default;

// A relative link is resolved against the page on show: on a page in the manual folder,
// "hole-list.html" leads to the page of that name in the same folder, and a bare "#anchor" stays
// on the page.
void CHelpWindow::ShowUrl(const QUrl& url) {
  if (url.scheme() == QLatin1String("qthelp") || url.isRelative()) {
    const QUrl page = url.isRelative() ? browser->source().resolved(url) : url;
    browser->setSource(page);
    // A page just loaded is laid out bit by bit: its anchor is found again once that is done.
    if (page.hasFragment()) {
      // The zero timer fires once control is back in the event loop. The fragment is copied
      // because the local address is gone by then, and with the browser as context the call is
      // dropped if the browser no longer exists.
      QTimer::singleShot(0, browser,
                         [this, fragment = page.fragment()] { browser->scrollToAnchor(fragment); });
    }
  } else {
    // Pages of the web open in the desktop's browser.
    QDesktopServices::openUrl(url);
  }
}

void CHelpWindow::BringUp() {
  // Placing happens once; later calls keep the size and position the user has given the window.
  if (!isVisible() && !placed) {
    // The first time in the middle of the screen, where it fits whole.
    placed = true;
    if (const QScreen* place = screen()) {
      const QRect area = place->availableGeometry();
      // At most nine tenths of the free area in each direction: with 1024 by 700 free, 900 by 680
      // becomes 900 by 630. This precedes the move, which centres by the new size.
      resize(size().boundedTo(area.size() * 9 / 10));
      move(area.center() - rect().center());
    }
  }
  show();
  raise();
  activateWindow();
}

// Contents goes back to the start page whatever was being read; Index and Search leave the page
// alone and only move the keyboard focus to their input.
void CHelpWindow::ShowNavigation(HelpNavigation navigation) {
  BringUp();
  // The page side starts at the table of contents rather than empty.
  if (browser->source().isEmpty()) ShowUrl(QUrl(HelpPageUrl("index.html")));
  switch (navigation) {
    case HelpNavigation::Contents:
      tabs->setCurrentIndex(kContentsTab);
      engine->contentWidget()->setFocus();
      ShowTopic("index.html");
      break;
    case HelpNavigation::Index:
      tabs->setCurrentIndex(kIndexTab);
      indexFilter->setFocus();
      // With the old keyword selected, typing replaces it at once.
      indexFilter->selectAll();
      break;
    case HelpNavigation::Search:
      tabs->setCurrentIndex(kSearchTab);
      engine->searchEngine()->queryWidget()->setFocus();
      break;
  }
}

void CHelpWindow::ShowTopic(const QString& page) {
  BringUp();
  ShowUrl(QUrl(HelpPageUrl(page)));
}
