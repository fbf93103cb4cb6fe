// The whole-process yardstick for `holmark-cli info FILE.pvs`: reads the file with plain system
// calls into a buffer that is not cleared first, decodes its markers with the plain loop into a
// vector reserved at once and prints how many there are.
//   plain_pvs_reader FILE.pvs
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "plain_course_decoder.h"

int main(int argc, char** argv) {
  const bool reserve = argc == 3 && std::strcmp(argv[1], "--reserve") == 0;
  if (argc != 2 && !reserve) {
    std::fprintf(stderr, "usage: plain_pvs_reader [--reserve] FILE.pvs\n");
    return 2;
  }
  const char* file = argv[argc - 1];
  const int fd = ::open(file, O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    std::perror(file);
    return 1;
  }
  const auto size = static_cast<std::size_t>(st.st_size);
  const auto bytes = std::make_unique_for_overwrite<std::uint8_t[]>(size);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd, bytes.get() + done, size - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  std::vector<SPlainMarker> markers;
  if (reserve) markers.reserve(done / 12);
  if (!CPlainDecoder(bytes.get(), done).Decode(markers)) {
    std::fprintf(stderr, "%s: not a version 5 course file\n", file);
    return 1;
  }
  std::printf("%zu markers\n", markers.size());
  return 0;
}
