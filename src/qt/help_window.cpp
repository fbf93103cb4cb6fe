#include "qt/help_window.h"

#include <QDesktopServices>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLineEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "qt/help_collection.h"

namespace {

// Reads the pages, their style sheet and pictures out of the help collection.
class CHelpBrowser : public QTextBrowser {
 public:
  CHelpBrowser(QHelpEngine& engine, QWidget* parent) : QTextBrowser(parent), engine(engine) {
    setOpenLinks(false);
  }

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

CHelpWindow::CHelpWindow(const QString& collectionFile, QWidget* parent)
    : QWidget(parent, Qt::Window),
      engine(new QHelpEngine(collectionFile, this)),
      tabs(new QTabWidget(this)),
      browser(new CHelpBrowser(*engine, this)),
      indexFilter(new QLineEdit(this)) {
  setWindowTitle("holmark help");
  setObjectName("helpWindow");
  engine->setUsesFilterEngine(true);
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

  tabs->addTab(engine->contentWidget(), "Contents");
  tabs->addTab(index, "Index");
  tabs->addTab(searchPage, "Search");

  auto* splitter = new QSplitter(Qt::Horizontal, this);
  splitter->addWidget(tabs);
  splitter->addWidget(browser);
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
  connect(engine->indexWidget(), &QHelpIndexWidget::documentsActivated, this,
          [this](const QList<QHelpLink>& documents, const QString&) {
            if (!documents.isEmpty()) ShowUrl(documents.first().url);
          });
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

void CHelpWindow::ShowUrl(const QUrl& url) {
  if (url.scheme() == QLatin1String("qthelp")) {
    browser->setSource(url);
  } else if (url.isRelative()) {
    browser->setSource(browser->source().resolved(url));
  } else {
    // Pages of the web open in the desktop's browser.
    QDesktopServices::openUrl(url);
  }
}

void CHelpWindow::BringUp() {
  show();
  raise();
  activateWindow();
}

void CHelpWindow::ShowNavigation(HelpNavigation navigation) {
  BringUp();
  switch (navigation) {
    case HelpNavigation::Contents:
      tabs->setCurrentIndex(kContentsTab);
      engine->contentWidget()->setFocus();
      ShowTopic("index.html");
      break;
    case HelpNavigation::Index:
      tabs->setCurrentIndex(kIndexTab);
      indexFilter->setFocus();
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
