// Reading whole files, with the system's reasons for failures.
#include "formats/file_io.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <type_traits>

#include "formats/unique_fd.h"

void AdviseHugePages(void* data, std::size_t size) {
  constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  // Rounds the start up and the end down, so that only huge pages lying wholly inside the block
  // are advised. A 6 MiB block starting at 3 MiB gives first = 4 MiB and last = 8 MiB; a 512 KiB
  // block there gives 4 and 2 MiB, and no call is made.
  const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t last = (start + size) & ~(kHugePage - 1);
  if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

std::string SystemReason(int error) {
  if (error == EISDIR) return "is a folder";
  std::string text = std::strerror(error);
  // Lowers the first letter only when no second capital, space or sign follows it: "No such file"
  // becomes "no such file", while a leading abbreviation keeps its capitals.
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z' && (text.size() < 2 || text[1] > 'Z')) {
    text[0] = static_cast<char>(text[0] - 'A' + 'a');
  }
  return text;
}

namespace {

std::uint64_t PhysicalMemory() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGE_SIZE);
  // An unknown memory size counts as unlimited, so the size check in ReadInto then refuses
  // nothing.
  if (pages <= 0 || pageSize <= 0) return UINT64_MAX;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

std::string GigaBytes(std::uint64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f GB", static_cast<double>(bytes) / 1e9);
  return text;
}

// Reads up to `size` bytes; fewer only at the end of the file. -1 with errno on an error.
ssize_t ReadUpTo(int fd, std::uint8_t* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    // A single read may return less than asked for, so the loop goes on until the block is full or
    // read gives 0.
    const ssize_t n = ::read(fd, data + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

bool Fail(std::string* reason, std::string text) {
  if (reason) *reason = std::move(text);
  return false;
}

template <typename Bytes>
bool ReadInto(const std::filesystem::path& path, Bytes& out, std::string* reason,
              std::size_t headSize, const FileHeadCheck& headCheck) {
  out.clear();
  // Without O_NONBLOCK opening a FIFO would wait for a writer.
  CUniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd) return Fail(reason, SystemReason(errno));
  // Asks about the open descriptor, not the path, so the checks below hold for the very file that
  // is read even if the path is replaced meanwhile.
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) return Fail(reason, SystemReason(errno));
  if (S_ISDIR(st.st_mode)) return Fail(reason, SystemReason(EISDIR));
  if (!S_ISREG(st.st_mode)) return Fail(reason, "not a regular file");
  const auto size = static_cast<std::uint64_t>(st.st_size);
  const std::uint64_t memory = PhysicalMemory();
  try {
    std::size_t done = 0;
    if (headCheck) {
      out.resize(static_cast<std::size_t>(std::min<std::uint64_t>(size, headSize)));
      const ssize_t n = ReadUpTo(fd.Get(), out.data(), out.size());
      if (n < 0) return Fail(reason, SystemReason(errno));
      out.resize(static_cast<std::size_t>(n));
      // Counts as success with only the head in `out` and no reason set; the caller has to run its
      // own check on those bytes again, as ReadCourse does with CourseHeadFault.
      if (!headCheck(out.data(), out.size())) return true;
      done = out.size();
    }
    if (size > memory) {
      out.clear();
      return Fail(reason, "the file (" + GigaBytes(size) +
                              ") is larger than this machine's memory (" + GigaBytes(memory) + ")");
    }
    // Reserving apart from the resize lets the advice come before a plain vector's resize writes
    // zeros to the new pages. The head bytes already read are kept, and reading goes on behind
    // them from the descriptor's current position. Bytes added to the file after fstat are not
    // read.
    out.reserve(static_cast<std::size_t>(size));
    // A FileBytes block took the advice when it was allocated.
    if constexpr (!std::is_same_v<Bytes, FileBytes>) AdviseHugePages(out.data(), out.capacity());
    out.resize(static_cast<std::size_t>(size));
    const ssize_t n = ReadUpTo(fd.Get(), out.data() + done, out.size() - done);
    if (n < 0) return Fail(reason, SystemReason(errno));
    // A file that shrank meanwhile is read as it is now.
    out.resize(done + static_cast<std::size_t>(n));
  } catch (const std::bad_alloc&) {
    out = {};
    return Fail(reason, "out of memory");
  }
  return true;
}

}  // namespace

bool ReadFileBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& out,
                   std::string* reason, std::size_t headSize, const FileHeadCheck& headCheck) {
  return ReadInto(path, out, reason, headSize, headCheck);
}

bool ReadFileBytes(const std::filesystem::path& path, FileBytes& out, std::string* reason,
                   std::size_t headSize, const FileHeadCheck& headCheck) {
  return ReadInto(path, out, reason, headSize, headCheck);
}
