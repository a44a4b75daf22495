/*
 * Gives startup timing: wall-clock milliseconds elapsed since this process was created, and a
 * monotonic reading in seconds from the performance counter.
 */
#include "platform/StartupTrace.h"

#include <windows.h>

namespace platform {
namespace {

// Joins the two 32-bit halves into one count; for example, 50,000,000 units become 5000 ms.
double Milliseconds(const FILETIME& time) {
  ULARGE_INTEGER value;
  value.LowPart = time.dwLowDateTime;
  value.HighPart = time.dwHighDateTime;
  return static_cast<double>(value.QuadPart) / 10000.0;  // 100-nanosecond units
}

}  // namespace

double MillisecondsSinceProcessStart() {
  FILETIME created, exited, kernel, user;
  // -1 signals failure, since a real elapsed time is never negative.
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return -1.0;
  FILETIME now;
  GetSystemTimePreciseAsFileTime(&now);
  return Milliseconds(now) - Milliseconds(created);
}

double MonotonicSeconds() {
  LARGE_INTEGER count, frequency;
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  // Counter ticks divided by ticks per second gives seconds.
  return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace platform
