// Screenshot files on Linux: every step relative to an open folder (openat), links refused by
// O_NOFOLLOW.
#include "platform/headless/ShotFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/headless/posix/UniqueFd.h"

namespace platform {

struct ShotFolder::Handle {
  UniqueFd fd;
};

void ShotFolder::HandleDeleter::operator()(Handle* handle) const { delete handle; }

namespace {

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  const std::uint8_t* data = bytes.data();
  std::size_t length = bytes.size();
  while (length > 0) {
    const ssize_t done = ::write(fd, data, length);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    data += done;
    length -= static_cast<std::size_t>(done);
  }
  return true;
}

// Why `part` (in the folder `at`) could not be opened; a link is named as such, whatever error
// the refusal to follow it gave.
std::string Why(int at, const std::string& part) {
  const int error = errno;
  struct stat info {};
  if (::fstatat(at, part.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode)) {
    return part + " is a link";
  }
  return part + ": " + std::strerror(error);
}

}  // namespace

ShotFolder::ShotFolder() = default;
ShotFolder::~ShotFolder() = default;
ShotFolder::ShotFolder(ShotFolder&&) noexcept = default;
ShotFolder& ShotFolder::operator=(ShotFolder&&) noexcept = default;

bool ShotFolder::Open(const std::string& utf8Path) {
  folder_.reset();
  UniqueFd fd(::open(utf8Path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.Valid()) return false;
  folder_.reset(new Handle{std::move(fd)});
  return true;
}

std::string ShotFolder::Write(std::string_view relative, std::span<const std::uint8_t> png) const {
  if (folder_ == nullptr) return "no folder to write in";
  std::string why;
  const std::vector<std::string> parts = ShotPathParts(relative, why);
  if (parts.empty()) return why;

  UniqueFd held;
  int at = folder_->fd.Get();
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    const int next = ::openat(at, parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0) return Why(at, parts[i]);
    held.Reset(next);
    at = next;
  }
  // Not truncated before its type is known; non-blocking so that a FIFO cannot hang the run.
  UniqueFd file(::openat(at, parts.back().c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
  if (!file.Valid()) return Why(at, parts.back());
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) return Why(at, parts.back());
  if (!S_ISREG(info.st_mode)) return parts.back() + " is not a regular file";
  // A hard link would make the write land on a file that also lives elsewhere.
  if (info.st_nlink > 1) return parts.back() + " has other names (hard links)";
  if (::ftruncate(file.Get(), 0) != 0) return Why(at, parts.back());
  if (!WriteAll(file.Get(), png)) return "the picture could not be written";
  return {};
}

}  // namespace platform
