#pragma once

// A pipe that nobody writes to, named by a path that opens it for reading: reading it would wait
// for ever. A FIFO in a folder on POSIX systems, a named pipe on Windows.

#include <filesystem>
#include <random>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

#include "shared/Utf8Path.h"

namespace gfxtest {

class SilentPipe {
public:
  // `folder` holds the FIFO on POSIX systems; Windows keeps its pipes in a namespace of their own.
  // Path() is empty when the pipe could not be made.
  explicit SilentPipe(const std::filesystem::path& folder) {
#ifdef _WIN32
    (void)folder;
    const std::string name = "\\\\.\\pipe\\petsim-gfx-" + std::to_string(std::random_device{}());
    // One instance that waits for a reader: opening it succeeds, reading from it would not end.
    server_ = CreateNamedPipeW(PathFromUtf8(name).c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 0, 0, 0,
                               nullptr);
    if (server_ != INVALID_HANDLE_VALUE) path_ = name;
#else
    const std::filesystem::path fifo = folder / "fifo.png";
    if (::mkfifo(fifo.c_str(), 0600) == 0) path_ = Utf8FromPath(fifo);
#endif
  }
  ~SilentPipe() {
#ifdef _WIN32
    if (server_ != INVALID_HANDLE_VALUE) CloseHandle(server_);
#endif
  }
  SilentPipe(const SilentPipe&) = delete;
  SilentPipe& operator=(const SilentPipe&) = delete;

  const std::string& Path() const { return path_; }

private:
  std::string path_;
#ifdef _WIN32
  HANDLE server_ = INVALID_HANDLE_VALUE;
#endif
};

}  // namespace gfxtest
