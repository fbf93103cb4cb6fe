#include "qt/qt_platform.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QUrl>

namespace {
const char kCaption[] = "holmark";
}

void CQtMessageBox::ShowError(const std::string& text, const std::string& detail) {
  QMessageBox box(QMessageBox::Critical, kCaption, QString::fromStdString(text), QMessageBox::Ok,
                  parent);
  // The reason goes right under the message, where it is seen without a further click.
  if (!detail.empty()) box.setInformativeText(QString::fromStdString(detail));
  box.exec();
}

MessageAnswer CQtMessageBox::AskYesNoCancel(const std::string& text) {
  const auto answer = QMessageBox::warning(parent, kCaption, QString::fromStdString(text),
                                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                           QMessageBox::Yes);
  if (answer == QMessageBox::Yes) return MessageAnswer::Yes;
  if (answer == QMessageBox::No) return MessageAnswer::No;
  return MessageAnswer::Cancel;
}

RecoveryAnswer CQtRecoveryQuestion::AskRecovery(const std::string& text,
                                                const std::string& detail) {
  QMessageBox box(QMessageBox::Question, kCaption, QString::fromStdString(text),
                  QMessageBox::NoButton, parent);
  box.setObjectName("recoveryQuestion");
  box.setInformativeText(QString::fromStdString(detail));
  QPushButton* restore = box.addButton("&Restore", QMessageBox::AcceptRole);
  QPushButton* discard = box.addButton("&Discard", QMessageBox::DestructiveRole);
  QPushButton* later = box.addButton("&Keep for later", QMessageBox::RejectRole);
  box.setDefaultButton(restore);
  // Escape and the close box keep the copy: nothing is lost by not deciding.
  box.setEscapeButton(later);
  box.exec();
  if (box.clickedButton() == restore) return RecoveryAnswer::Restore;
  if (box.clickedButton() == discard) return RecoveryAnswer::Discard;
  return RecoveryAnswer::KeepForLater;
}

QString QtFilterFromPairs(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) break;
    QString description = parts[i];
    // "*.*" means every file here; Qt spells that "*".
    description.replace("(*.*)", "(*)");
    QString pattern = parts[i + 1];
    pattern.replace("*.*", "*");
    if (!description.contains('(')) description += " (" + pattern.split(';').join(' ') + ")";
    filters << description;
  }
  return filters.join(";;");
}

std::optional<std::string> CQtFileDialogs::Show(const FileDialogRequest& request) {
  QFileDialog dialog(parent);
  const bool save = request.kind == FileDialogKind::Save;
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!request.initialFolder.empty()) {
    dialog.setDirectory(QString::fromStdString(request.initialFolder));
  }
  const QString initialName = QString::fromStdString(request.initialFileName);
  // A pattern such as "*.pvs" only says what kind of file to save; the filter shows that already.
  if (!initialName.isEmpty() && !initialName.contains('*') && !initialName.contains('?')) {
    dialog.selectFile(initialName);
  }
  dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
  dialog.setNameFilters(QtFilterFromPairs(request.filter).split(";;"));
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(dialog.selectedFiles().first()).toStdString();
}

bool CQtDesktopShell::OpenLink(const std::string& link) {
  const QString text = QString::fromStdString(link);
  const QUrl url = QUrl::fromUserInput(text);
  return url.isValid() && QDesktopServices::openUrl(url);
}
