#include "import/xml_import_file.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "model/control_characters.h"

SLoadResult ReadBoundedFile(const std::string& path, std::size_t limit, FileBytes& bytes) {
  bytes.clear();
  const auto tooLarge = [&] {
    bytes = {};
    return SLoadResult{false, "the file is larger than " + std::to_string(limit) + " bytes"};
  };
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (!ec && size > limit) return tooLarge();
  std::string reason;
  if (!ReadFileBytes(path, bytes, &reason)) return {false, "cannot open " + path + ": " + reason};
  // A file that grew after its size was taken.
  if (bytes.size() > limit) return tooLarge();
  return {true, {}};
}

SLoadResult DocumentTooLarge() {
  return {false, "the document is larger than " + std::to_string(kMaxImportFileBytes) + " bytes"};
}

std::string ImportItemName(const char* text) {
  std::string name = WithoutControlCharacters(text ? text : "");
  if (name.empty()) return kUnknownImportName;
  if (name.size() > kMaxImportNameBytes) {
    std::size_t cut = kMaxImportNameBytes;
    // Not inside a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  return name;
}

CImportBudget::CImportBudget(std::size_t keptBytes)
    : spent_(keptBytes), budget_(kImportMemoryPerByte * keptBytes + kImportMemoryAllowance) {}

bool CImportBudget::SpendItem(const std::string& name) {
  // An item in its parent's list, which may be twice as long as it while it grows, half of it
  // again for the sort, a placemark's place in the file likewise, and a name too long to lie in
  // the item.
  constexpr std::size_t kItem = 2 * sizeof(SImportItem) + sizeof(SImportItem) / 2 + 16;
  constexpr std::size_t kBlockOverhead = 16;
  spent_ += kItem +
            (name.capacity() > std::string().capacity() ? name.capacity() + 1 + kBlockOverhead : 0);
  return spent_ <= budget_;
}

std::string CImportBudget::Refusal() {
  return "its tree would take more than " + std::to_string(kImportMemoryPerByte) +
         " bytes of memory for each byte of the file";
}
