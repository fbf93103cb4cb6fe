/*
 * Moves named private formats and plain text between the program's vectors and strings and Qt's
 * MIME data. Clipboard reads fetch the current QMimeData afresh on each call, since the pointer
 * need not outlive a change of the clipboard, and go through CQtMimeData. Writing and reading meet
 * on the type that MimeTypeOfFormat builds.
 */
#include "qt/qt_clipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <memory>

QString MimeTypeOfFormat(const std::string& format) {
  return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"")
      .arg(QString::fromStdString(format));
}

bool CQtMimeData::HasFormat(const std::string& format) const {
  return data && data->hasFormat(MimeTypeOfFormat(format));
}

std::optional<std::vector<std::uint8_t>> CQtMimeData::GetData(const std::string& format) const {
  // A format that is present but holds no bytes gives an empty vector, not nullopt.
  if (!HasFormat(format)) return std::nullopt;
  const QByteArray bytes = data->data(MimeTypeOfFormat(format));
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

bool CQtClipboard::HasFormat(const std::string& format) const {
  return CQtMimeData(QGuiApplication::clipboard()->mimeData()).HasFormat(format);
}

std::optional<std::vector<std::uint8_t>> CQtClipboard::GetData(const std::string& format) const {
  return CQtMimeData(QGuiApplication::clipboard()->mimeData()).GetData(format);
}

bool CQtClipboard::SetData(const std::string& format, std::vector<std::uint8_t> block) {
  auto data = std::make_unique<QMimeData>();
  const QString type = MimeTypeOfFormat(format);
  // QByteArray copies the bytes, so block need not outlive the call.
  data->setData(type, QByteArray(reinterpret_cast<const char*>(block.data()),
                                 static_cast<qsizetype>(block.size())));
  QClipboard* clipboard = QGuiApplication::clipboard();
  // The clipboard owns the data from here on.
  clipboard->setMimeData(data.release());
  // setMimeData returns nothing, so success is judged by whether the clipboard now offers the
  // type.
  return clipboard->mimeData() && clipboard->mimeData()->hasFormat(type);
}

std::optional<std::string> CQtTextClipboard::GetText() const {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !data->hasText()) return std::nullopt;
  return data->text().toStdString();
}
