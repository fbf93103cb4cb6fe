#pragma once

#include <QString>

#include "platform/clipboard.h"
#include "platform/text_clipboard.h"

class QMimeData;

// The MIME type a named private format travels under, the same in every running editor: on
// Windows it names the registered clipboard format itself, elsewhere it is a type of its own.
QString MimeTypeOfFormat(const std::string& format);

// Qt's data of a drag, or of the clipboard, by format name.
class CQtMimeData : public CTransferData {
 public:
  explicit CQtMimeData(const QMimeData* data) : data(data) {}

  bool HasFormat(const std::string& format) const override;
  std::optional<std::vector<std::uint8_t>> GetData(const std::string& format) const override;

 private:
  const QMimeData* data;
};

// The system clipboard through QClipboard.
class CQtClipboard : public CClipboard {
 public:
  bool HasFormat(const std::string& format) const override;
  std::optional<std::vector<std::uint8_t>> GetData(const std::string& format) const override;
  bool SetData(const std::string& format, std::vector<std::uint8_t> block) override;
};

// The plain text of the system clipboard.
class CQtTextClipboard : public CTextClipboard {
 public:
  std::optional<std::string> GetText() const override;
};
