#include "platform/StartupTrace.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

double Milliseconds(const FILETIME& time) {
  ULARGE_INTEGER value;
  value.LowPart = time.dwLowDateTime;
  value.HighPart = time.dwHighDateTime;
  return static_cast<double>(value.QuadPart) / 10000.0;  // 100-nanosecond units
}

double CounterSeconds() {
  LARGE_INTEGER count, frequency;
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace

bool StartupTraceWanted() {
  const char* value = std::getenv("PETSIM_TRACE_STARTUP");
  return value != nullptr && value[0] != '\0' && std::strcmp(value, "0") != 0;
}

double MillisecondsSinceProcessStart() {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return -1.0;
  FILETIME now;
  GetSystemTimePreciseAsFileTime(&now);
  return Milliseconds(now) - Milliseconds(created);
}

void PrintStartupTrace(const char* what) {
  std::fprintf(stderr, "petsim: startup: %s %.1f ms after process start (monotonic %.6f s)\n", what,
               MillisecondsSinceProcessStart(), CounterSeconds());
  std::fflush(stderr);
}

}  // namespace platform
