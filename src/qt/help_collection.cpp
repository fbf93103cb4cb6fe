/*
 * Locates the help files, keeps a writable copy of them in a work directory and builds the
 * addresses of help pages. Failure is reported as an empty string, and PrepareHelpCollection
 * passes an empty source directory on as an empty result.
 */
#include "qt/help_collection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Compares size and modification time, not contents; a missing file on either side counts as
// different.
bool SameFile(const QFileInfo& a, const QFileInfo& b) {
  return a.exists() && b.exists() && a.size() == b.size() && a.lastModified() == b.lastModified();
}

bool CopyIfDifferent(const QString& from, const QString& to) {
  const QFileInfo source(from);
  const QFileInfo target(to);
  if (SameFile(source, target)) return true;
  // QFile::copy refuses to overwrite, so the old target has to go first.
  QFile::remove(to);
  if (!QFile::copy(from, to)) return false;
  QFile copy(to);
  // Writable, so that the engine can keep its settings, and dated like the source, so that the
  // next start sees it is current.
  copy.setPermissions(copy.permissions() | QFileDevice::WriteOwner);
  // setFileTime needs an open file, and ReadWrite opens it without truncating.
  if (!copy.open(QIODevice::ReadWrite)) return false;
  return copy.setFileTime(source.lastModified(), QFileDevice::FileModificationTime);
}

}  // namespace

QString FindHelpCollectionDir() {
  const QString installed = QDir(QCoreApplication::applicationDirPath())
                                .filePath(QStringLiteral(HOLMARK_INSTALLED_HELP_DIR));
  // The installed directory wins; one lacking either file is passed over.
  for (const QString& dir : {installed, QStringLiteral(HOLMARK_BUILD_HELP_DIR)}) {
    if (QFileInfo::exists(QDir(dir).filePath(kHelpCollectionName)) &&
        QFileInfo::exists(QDir(dir).filePath(kHelpDocumentationName))) {
      return QDir::cleanPath(dir);
    }
  }
  return {};
}

QString PrepareHelpCollection(const QString& sourceDir, const QString& workDir) {
  if (sourceDir.isEmpty() || !QDir().mkpath(workDir)) return {};
  const QDir source(sourceDir);
  const QDir work(workDir);
  for (const char* name : {kHelpDocumentationName, kHelpCollectionName}) {
    if (!CopyIfDifferent(source.filePath(name), work.filePath(name))) return {};
  }
  return work.filePath(kHelpCollectionName);
}

// The three-argument arg() substitutes in one pass, so a percent sign in page is left as it is.
QString HelpPageUrl(const QString& page) {
  return QStringLiteral("qthelp://%1/%2/%3")
      .arg(QString::fromLatin1(kHelpNamespace), QString::fromLatin1(kHelpFolder), page);
}
