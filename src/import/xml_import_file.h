#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/file_io.h"
#include "import/marker_source.h"

// The bounds every XML file read for import lives within: such files are untrusted.
inline constexpr std::size_t kMaxImportFileBytes = std::size_t{512} << 20;
inline constexpr std::size_t kMaxImportMarkup = 2'000'000;
// Longer names are cut for the tree.
inline constexpr std::size_t kMaxImportNameBytes = 1024;
inline constexpr const char* kUnknownImportName = "Unknown";
// Reading an import file takes at most this much memory for each byte of its text, the text
// included, beyond the allowance; the markers of the placemark chosen come on top.
inline constexpr std::size_t kImportMemoryPerByte = 3;
inline constexpr std::size_t kImportMemoryAllowance = std::size_t{16} << 20;

// The bytes of a file read for import as its text.
inline std::string_view ImportTextOf(const FileBytes& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Reads the whole file in one go, into a block not cleared first; a file larger than the limit
// is refused unread.
SLoadResult ReadBoundedFile(const std::string& path, std::size_t limit, FileBytes& bytes);

// The refusal of bytes handed over beyond kMaxImportFileBytes.
SLoadResult DocumentTooLarge();

// A name for the tree, without control characters: "Unknown" when missing or empty, cut at a
// character boundary when long.
std::string ImportItemName(const char* text);

// What the tree of an import file takes while it is built, against what a file of its size may
// take: the text, kept for the placemarks' positions, and every item with its name.
class CImportBudget {
 public:
  explicit CImportBudget(std::size_t keptBytes);

  // False once the tree would take more than the file may.
  bool SpendItem(const std::string& name);
  static std::string Refusal();

 private:
  std::size_t spent_;
  std::size_t budget_;
};
