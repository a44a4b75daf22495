#pragma once

// Start-up timing for the benchmarks (scripts/bench-startup.sh, scripts/bench-windows.sh): with
// PETSIM_TRACE_STARTUP=1 in the environment, the desktop backend prints one line on stderr when
// the main window is first shown with a picture:
//   petsim: startup: first present 87.3 ms after process start (monotonic 5123.456789 s)
// The process start comes from the system (Linux: /proc/self/stat, in clock ticks of 10 ms;
// Windows: the process's creation time); the monotonic stamp (Linux: CLOCK_MONOTONIC, Windows:
// the performance counter) lets a caller on Linux measure from its own spawn time exactly.
// The clocks are read by each system's file: gtk/StartupTrace.cpp, win32/StartupTrace.cpp.

namespace platform {

// True when PETSIM_TRACE_STARTUP is set to a value other than "" or "0".
bool StartupTraceWanted();

// Milliseconds since this process started, or a negative value when the kernel does not say.
double MillisecondsSinceProcessStart();

// The monotonic clock's time in seconds.
double MonotonicSeconds();

// Prints the line above for `what` ("first present").
void PrintStartupTrace(const char* what);

}  // namespace platform
