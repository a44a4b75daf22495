/*
 * The Windows side of the data folder lock. Acquire opens the lock file in the current directory
 * and tries, without waiting, to take an exclusive lock on its first byte. The open handle is kept
 * in file_ as an integer, where -1 means none. The destructor and the move operations see that it
 * is closed once.
 */
#include <windows.h>

#include <utility>

#include "core/DataFolderLock.h"
#include "shared/win32/WideText.h"

namespace {
HANDLE AsHandle(std::intptr_t file) { return reinterpret_cast<HANDLE>(file); }
}  // namespace

// Relative, so the lock belongs to whatever folder is current when Acquire runs.
std::string DataFolderLockPath() { return "./.petsim.lock"; }

DataFolderLock DataFolderLock::Acquire() {
  const std::wstring path = WideFromUtf8(DataFolderLockPath());
  // Not inherited: a program started from here must not keep the folder locked.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  // Falls back to read-only access, so an existing lock file can still be locked where it cannot
  // be opened for writing.
  if (file == INVALID_HANDLE_VALUE)
    file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return DataFolderLock(-1, State::Unavailable);
  // A zeroed OVERLAPPED means offset 0; one byte is locked, and the lock goes away when the handle
  // closes.
  OVERLAPPED whole{};
  if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole))
    return DataFolderLock(reinterpret_cast<std::intptr_t>(file), State::Held);
  // A lock violation means another handle holds the lock; any other failure leaves the state
  // unknown.
  const State state = GetLastError() == ERROR_LOCK_VIOLATION ? State::InUse : State::Unavailable;
  CloseHandle(file);
  return DataFolderLock(-1, state);
}

void DataFolderLock::CloseFile() {
  if (file_ != -1) CloseHandle(AsHandle(file_));
  file_ = -1;
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : file_(std::exchange(other.file_, -1)), state_(other.state_) {}

// The held handle is closed before the other's is taken; a self-move changes nothing.
DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  if (this != &other) {
    CloseFile();
    file_ = std::exchange(other.file_, -1);
    state_ = other.state_;
  }
  return *this;
}

DataFolderLock::~DataFolderLock() { CloseFile(); }
