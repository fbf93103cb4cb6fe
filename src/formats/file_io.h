#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The system's reason for a failed call as a lower-case phrase ("no such file or directory").
std::string SystemReason(int error);

// Decides from the first bytes of a file whether the rest is worth reading.
using FileHeadCheck = std::function<bool(const std::uint8_t* head, std::size_t size)>;

// Asks the kernel for huge pages for the whole 2 MiB stretches of a block not yet touched: faulting
// in a large block page by page costs more than filling it. Advice only; nothing depends on it.
void AdviseHugePages(void* data, std::size_t size);

// An allocator whose vectors leave the elements they grow by uninitialised, for a block that a
// read fills at once: clearing a file's worth of bytes first only to overwrite them costs a pass
// over memory the size of the file. A large block is advised to take huge pages.
template <typename T>
struct SUninitialisedAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = SUninitialisedAllocator<U>;
  };
  SUninitialisedAllocator() = default;
  template <typename U>
  SUninitialisedAllocator(const SUninitialisedAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    T* block = std::allocator<T>::allocate(n);
    AdviseHugePages(block, n * sizeof(T));
    return block;
  }
  // Default-initialises: a byte keeps whatever the memory held.
  template <typename U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

// The bytes of a file as read from disk, not cleared before the read.
using FileBytes = std::vector<std::uint8_t, SUninitialisedAllocator<std::uint8_t>>;

// Reads a whole regular file; false when it cannot be opened or read, with the reason in
// `reason`. A file larger than the machine's memory is refused without reading it, and running
// out of memory is a failure like any other. With a head check, the first `headSize` bytes are
// read first and the rest only when the check accepts them: a file whose first bytes already
// show it is of no use is not read on (`out` then holds just those bytes).
bool ReadFileBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& out,
                   std::string* reason = nullptr, std::size_t headSize = 0,
                   const FileHeadCheck& headCheck = {});
// The same into a block that is not cleared before it is read, for large files.
bool ReadFileBytes(const std::filesystem::path& path, FileBytes& out, std::string* reason = nullptr,
                   std::size_t headSize = 0, const FileHeadCheck& headCheck = {});

// Where a safe write stopped: the target cannot take the new content (it cannot be created, is
// read-only or is no regular file), or writing or replacing it failed.
enum class FileWriteFailure { None, Create, Write };

// Writes a file so that a failed or killed save never destroys the previous content. A symbolic
// link is followed and the file it leads to is saved beside itself. The new content goes to an
// unnamed temporary file in the same folder, which takes the owner, group, mode and extended
// attributes (ACLs included) of the file it replaces and is renamed over it when complete; the
// folder is then synced. A file with several hard links, one whose owner or attributes the new
// file cannot carry, or one in a folder that takes no new file, is written in place instead: its
// old content first goes whole to a backup, beside it (SaveBackupPath) or, where that cannot be
// made, in the user's state folder (StateFolderBackupPath); then the file's first bytes are
// zeroed, the rest written, and its first bytes written last, each step synced; the backup goes
// once the new content is on the disk. A file cut off by a kill or a power cut therefore holds
// its whole old content, its whole new content, or zero first bytes that no reader takes, with
// the old content in the backup. A failed write puts the old content back. A file for which
// neither place takes a backup, a read-only file ("PATH is read-only") and anything but a
// regular file are refused. On failure `reason` says why.
bool WriteFileSafely(const std::filesystem::path& path, const std::vector<std::uint8_t>& data,
                     FileWriteFailure* failure = nullptr, std::string* reason = nullptr);

// Takes the next piece of a file's content; false when it cannot (a full disk).
using FileChunkSink = std::function<bool(const std::uint8_t* data, std::size_t size)>;
// Makes a file's content piece by piece through the sink; false when it could not be made whole.
using FileContent = std::function<bool(const FileChunkSink& put)>;

// As above, with the content made while it is written, so that a large file is never held in
// memory whole. A content that fails leaves the file as it was.
bool WriteFileSafely(const std::filesystem::path& path, const FileContent& content,
                     FileWriteFailure* failure = nullptr, std::string* reason = nullptr);

// Where a save that rewrites a file in place keeps the old content until the new content is on
// the disk: beside the file the path leads to, under its name with "~" added.
std::filesystem::path SaveBackupPath(const std::filesystem::path& path);
// Where such a save keeps it when the file's folder takes no backup: in the user's state folder
// (HolmarkStateFolder), under "save-backups", named after the file and its device and inode
// ("course.pvsx.803-1f2e~") so that no two files, whichever editor saves them, share a backup.
// Empty when the file is not there or no state folder is known.
std::filesystem::path StateFolderBackupPath(const std::filesystem::path& path);
// The backup that a cut-off save of the file left, beside it or in the state folder; empty when
// there is none.
std::filesystem::path FindSaveBackup(const std::filesystem::path& path);
// For the message of a file that failed to read: where its content before the last save is
// kept ("; its content before the last save is kept in BACKUP") when a save of it was cut off
// and left that backup, else "".
std::string SaveBackupNote(const std::filesystem::path& path);

// The start of the names of the temporary files that saves of this file use in its folder. Such
// a file is only ever seen by name for an instant before it is renamed; one left behind by a
// process that no longer runs is removed by the next save of the same file.
std::string TemporaryNamePrefix(const std::filesystem::path& fileName);
