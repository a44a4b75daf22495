// Replay scripts read from a file on Linux.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/headless/ReplayScript.h"
#include "shared/ReadUpTo.h"

namespace platform {

ReplayScript LoadReplayScript(const std::string& path) {
  ReplayScript script;
  // A pipe (`--replay /dev/stdin`) is fine; a directory is not a script, though it opens.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    script.error = "cannot read replay script " + path;
    return script;
  }
  std::string text;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    script.error = "cannot read replay script " + path;
  } else if (S_ISDIR(info.st_mode)) {
    script.error = "cannot read replay script " + path + " (it is a directory)";
  } else {
    if (!ReadUpTo(fd, text.max_size(), text)) {
      script.error = "cannot read replay script " + path + " (" + std::strerror(errno) + ")";
    }
  }
  ::close(fd);
  if (!script.error.empty()) return script;
  return ParseReplayScript(text);
}

}  // namespace platform
