/*
 * Reads the environment to decide whether start-up timing is printed, and prints one stderr line
 * built from the two clock readings.
 */
#include "platform/StartupTrace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

bool StartupTraceWanted() {
  const char* value = std::getenv("PETSIM_TRACE_STARTUP");
  // Any other value turns tracing on, so "no" or "false" still trace.
  return value != nullptr && value[0] != '\0' && std::strcmp(value, "0") != 0;
}

void PrintStartupTrace(const char* what) {
  std::fprintf(stderr, "petsim: startup: %s %.1f ms after process start (monotonic %.6f s)\n", what,
               MillisecondsSinceProcessStart(), MonotonicSeconds());
  std::fflush(stderr);
}

}  // namespace platform
