/*
 * Keeps a single help window, created by the first request that needs it and shared by later ones.
 * Each request goes through Open(), which prepares the collection in the cache folder, and is
 * dropped after an error message if that fails.
 */
#include "qt/qt_help_viewer.h"

#include <QDir>
#include <QStandardPaths>

#include "platform/message_box.h"
#include "qt/help_collection.h"
#include "qt/help_window.h"

CQtHelpViewer::CQtHelpViewer(CMessageBox& messages) : messages(messages) {}

// Defined here because unique_ptr needs the complete CHelpWindow to delete it, and the header only
// declares that class.
CQtHelpViewer::~CQtHelpViewer() = default;

CHelpWindow* CQtHelpViewer::Open() {
  if (window) return window.get();
  const QString work =
      QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath("help");
  const QString collection = PrepareHelpCollection(FindHelpCollectionDir(), work);
  if (collection.isEmpty()) {
    messages.ShowError(kNoManual);
    return nullptr;
  }
  auto opened = std::make_unique<CHelpWindow>(collection);
  if (!opened->IsValid()) {
    messages.ShowError(kNoManual);
    return nullptr;
  }
  // Stored only once valid, so after a failure the next request tries again.
  window = std::move(opened);
  return window.get();
}

void CQtHelpViewer::ShowNavigation(HelpNavigation navigation) {
  if (CHelpWindow* w = Open()) w->ShowNavigation(navigation);
}

void CQtHelpViewer::ShowTopic(const std::string& page) {
  if (CHelpWindow* w = Open()) w->ShowTopic(QString::fromStdString(page));
}
