/*
 * Extracts the first .kml entry of a zip archive into memory through libzip, from bytes already
 * loaded or from a file. Both public readers empty the output, open the archive read-only and pass
 * it to one shared reader with the archive's total size, which caps the compressed size an entry
 * can claim. That reader derives a byte bound and inflates chunk by chunk until the entry ends or
 * would pass it. A failure comes back as text in the result, with the output left empty.
 */
#include "import/kmz_archive.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>

namespace {

struct ArchiveCloser {
  // Discarding drops the archive without writing anything back. An entry must be closed before its
  // archive goes: the entry is local to ReadEntry, while the archive belongs to the caller and
  // outlives it.
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
  void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

bool EndsWithKml(const char* name) {
  const std::string text(name);
  // A shorter name would make the start of the substr below wrap round. ".kml" alone still counts.
  if (text.size() < 4) return false;
  std::string end = text.substr(text.size() - 4);
  std::transform(end.begin(), end.end(), end.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return end == ".kml";
}

SLoadResult Failure(std::string error) {
  return {false, std::move(error)};
}

Archive OpenArchive(std::span<const std::uint8_t> bytes, std::string& error) {
  zip_error_t zipError;
  zip_error_init(&zipError);
  // The 0 leaves the buffer with the caller and libzip reads it in place, so the bytes must
  // outlive the archive.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zipError);
  zip_t* archive = nullptr;
  if (source) {
    archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError);
    // The archive took the source over only when it opened.
    if (!archive) zip_source_free(source);
  }
  if (!archive) error = std::string("not a readable zip archive: ") + zip_error_strerror(&zipError);
  // The message lives in zipError, so it is copied into the error string before this releases it.
  zip_error_fini(&zipError);
  return Archive(archive);
}

Archive OpenArchiveFile(const std::string& path, std::string& error) {
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!archive) {
    // zip_open reports a bare code, which needs a zip_error_t around it to become text.
    zip_error_t zipError;
    zip_error_init_with_code(&zipError, code);
    error = std::string("not a readable zip archive: ") + zip_error_strerror(&zipError);
    zip_error_fini(&zipError);
  }
  return Archive(archive);
}

// The index of the first entry whose name ends in ".kml", or -1.
zip_int64_t FirstKmlEntry(zip_t* archive) {
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  // Archive order decides, not folder depth: "files/a.kml" stored ahead of "doc.kml" is the one
  // taken.
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
    if (name && EndsWithKml(name)) return i;
  }
  return -1;
}

}  // namespace

bool LooksLikeZip(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 2 && bytes[0] == 'P' && bytes[1] == 'K';
}

namespace {

// The first ".kml" entry of an open archive of `archiveBytes` bytes.
SLoadResult ReadEntry(zip_t* archive, std::uint64_t archiveBytes, FileBytes& text,
                      const SKmzLimits& limits) {
  const zip_int64_t index = FirstKmlEntry(archive);
  if (index < 0) return Failure("the archive holds no .kml entry");
  const auto entryIndex = static_cast<zip_uint64_t>(index);

  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive, entryIndex, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_COMP_SIZE)) {
    return Failure("the .kml entry has no compressed size");
  }
  // The compressed size is declared too; the archive itself bounds it.
  const std::uint64_t compressed = std::min<std::uint64_t>(stat.comp_size, archiveBytes);
  // With the default limits, 1,000,000 compressed bytes may inflate to 200,000,000; from about 2.6
  // MiB compressed the 512 MiB maximum is the smaller and takes over. An entry of compressed size
  // 0 gets a bound of 0, so its first byte is refused.
  const std::uint64_t bound = std::min(limits.maxBytes, compressed * limits.maxRatio);

  const Entry entry(zip_fopen_index(archive, entryIndex, 0));
  if (!entry) return Failure(std::string("cannot open the .kml entry: ") + zip_strerror(archive));
  // The declared size, within the bound, is taken at its word for the first block only: a text
  // that grows beyond it grows as any other.
  if (stat.valid & ZIP_STAT_SIZE)
    text.reserve(static_cast<std::size_t>(std::min(stat.size, bound)));
  char chunk[64 * 1024];
  for (;;) {
    const zip_int64_t got = zip_fread(entry.get(), chunk, sizeof chunk);
    if (got < 0) {
      text.clear();
      return Failure(std::string("the .kml entry is damaged: ") + zip_file_strerror(entry.get()));
    }
    if (got == 0) break;
    // Checked before the chunk is appended, so the text never holds more than the bound, whatever
    // size the entry declared.
    if (text.size() + static_cast<std::uint64_t>(got) > bound) {
      text.clear();
      return Failure("the .kml entry inflates beyond " + std::to_string(bound) + " bytes");
    }
    text.insert(text.end(), chunk, chunk + got);
  }
  // An entry that declared more than it held gives the rest back.
  if (text.capacity() > text.size() + text.size() / 8) text.shrink_to_fit();
  return {true, {}};
}

}  // namespace

SLoadResult ReadFirstKmlEntry(std::span<const std::uint8_t> bytes, FileBytes& text,
                              const SKmzLimits& limits) {
  text.clear();
  std::string error;
  const Archive archive = OpenArchive(bytes, error);
  if (!archive) return Failure(error);
  return ReadEntry(archive.get(), bytes.size(), text, limits);
}

SLoadResult ReadFirstKmlEntryOfFile(const std::string& path, FileBytes& text,
                                    const SKmzLimits& limits) {
  text.clear();
  std::error_code ec;
  // The size is needed before reading, as the cap on the entry's declared compressed size.
  const std::uint64_t size = std::filesystem::file_size(path, ec);
  if (ec) return Failure("cannot open " + path);
  std::string error;
  const Archive archive = OpenArchiveFile(path, error);
  if (!archive) return Failure(error);
  return ReadEntry(archive.get(), size, text, limits);
}
