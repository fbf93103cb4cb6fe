#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

// Keeps a folder from taking new entries while it lives: immutable for root, whom permissions
// do not stop, else without write permission. The files in it stay writable.
class CClosedFolder {
 public:
  explicit CClosedFolder(const std::filesystem::path& path)
      : fd_(::open(path.c_str(), O_RDONLY | O_DIRECTORY)) {
    if (::geteuid() != 0) {
      closed_ = ::fchmod(fd_, 0555) == 0;
      return;
    }
    int flags = 0;
    closed_ = ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0 &&
              (flags |= FS_IMMUTABLE_FL, ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0);
  }
  ~CClosedFolder() {
    int flags = 0;
    if (::geteuid() == 0 && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
      flags &= ~FS_IMMUTABLE_FL;
      ::ioctl(fd_, FS_IOC_SETFLAGS, &flags);
    }
    ::fchmod(fd_, 0755);
    ::close(fd_);
  }
  CClosedFolder(const CClosedFolder&) = delete;
  CClosedFolder& operator=(const CClosedFolder&) = delete;

  bool Closed() const { return closed_; }
  // What creating a file in the folder fails with.
  static const char* Refusal() {
    return ::geteuid() == 0 ? "operation not permitted" : "permission denied";
  }

 private:
  int fd_;
  bool closed_ = false;
};
