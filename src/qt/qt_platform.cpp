#include "qt/qt_platform.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QUrl>

#include "app/file_type.h"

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
  // Escape and closing the box arrive here too, since Qt treats the Cancel button as the escape
  // button.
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

QStringList QtNameFilters(const std::vector<SFileType>& types) {
  QStringList filters;
  for (const SFileType& type : types) {
    QStringList patterns;
    for (const std::string& pattern : type.patterns) {
      // "*.*" means every file here; Qt spells that "*".
      patterns << (pattern == "*.*" ? QString("*") : QString::fromStdString(pattern));
    }
    QString description = QString::fromStdString(type.description);
    description.replace("(*.*)", "(*)");
    if (!description.contains('(')) description += " (" + patterns.join(' ') + ")";
    filters << description;
  }
  return filters;
}

namespace {

// The standard dialog, with the extension that a typed name without one takes following the
// chosen file type, also in the question whether to replace an existing file.
class CTypedFileDialog : public QFileDialog {
 public:
  CTypedFileDialog(QWidget* parent, const FileDialogRequest& request)
      : QFileDialog(parent),
        types(FileTypesOf(request.filter)),
        defaultExtension(request.defaultExtension) {
    setNameFilters(QtNameFilters(types));
    if (request.initialType < types.size()) {
      selectNameFilter(nameFilters().at(static_cast<qsizetype>(request.initialType)));
    }
    FollowType(selectedNameFilter());
    // A system dialog reports the choice; the dialog's own is read again on accepting.
    connect(this, &QFileDialog::filterSelected, this, &CTypedFileDialog::FollowType);
  }

  void accept() override {
    FollowType(selectedNameFilter());
    QFileDialog::accept();
  }

 private:
  void FollowType(const QString& filter) {
    const qsizetype index = nameFilters().indexOf(filter);
    const std::string extension =
        index >= 0 && static_cast<std::size_t>(index) < types.size()
            ? ExtensionForType(types[static_cast<std::size_t>(index)], defaultExtension)
            : defaultExtension;
    setDefaultSuffix(QString::fromStdString(extension));
  }

  std::vector<SFileType> types;
  std::string defaultExtension;
};

}  // namespace

std::optional<std::string> CQtFileDialogs::Show(const FileDialogRequest& request) {
  CTypedFileDialog dialog(parent, request);
  const bool save = request.kind == FileDialogKind::Save;
  if (!request.title.empty()) dialog.setWindowTitle(QString::fromStdString(request.title));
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
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(dialog.selectedFiles().first()).toStdString();
}

bool CQtDesktopShell::OpenLink(const std::string& link) {
  const QString text = QString::fromStdString(link);
  const QUrl url = QUrl::fromUserInput(text);
  // Text that makes no valid URL returns false without the desktop being asked. fromUserInput also
  // accepts a bare host name, for which it supplies the scheme.
  return url.isValid() && QDesktopServices::openUrl(url);
}
