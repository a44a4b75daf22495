// petsim's wash-tab redraw on the Win32 window system: the main window opened on the default data
// folder (read only), its current pet given 15 skills (as bench/gfx_bench.cpp's wash tab), then N
// redraws, each clearing and composing the whole 920x620 canvas from the pictures, skill icons and
// digit glyphs read from disk, and presenting it. Prints the mean time of one ("redraw 12.3 ms").
// Usage: bench_redraw.exe DATA_FOLDER [N]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/AppState.h"
#include "core/Clock.h"
#include "platform/DesktopSystem.h"
#include "platform/StartupTrace.h"
#include "shared/Utf8Path.h"
#include "ui/main/LayoutMainWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/main/MainWindowHandlers.h"
#include "ui/main/ProgramWindows.h"
#include "ui/main/RedrawMainWindow.h"
#include "ui/main/SystemMessages.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_redraw DATA_FOLDER [N]\n");
    return 2;
  }
  const int frames = argc > 2 ? std::atoi(argv[2]) : 50;
  std::error_code ec;
  std::filesystem::current_path(PathFromUtf8(argv[1]), ec);
  if (ec) {
    std::fprintf(stderr, "bench_redraw: cannot enter %s\n", argv[1]);
    return 1;
  }
  std::unique_ptr<platform::System> system = platform::MakeDesktopSystem();
  if (system == nullptr) return 1;
  MonotonicClock clock;
  SystemMessages messages(*system);
  std::unique_ptr<AppState> app = InitAppState();
  app->system = system.get();
  app->clock = &clock;
  app->messages = &messages;
  ProgramWindows windows(*app);
  app->windows = &windows;
  if (!OpenMainWindow(*app) || app->currentSlot == 0) {
    std::fprintf(stderr, "bench_redraw: the main window did not open on a roster with a pet\n");
    return 1;
  }
  system->Wait(200);  // the windows on the screen
  app->currentSkills.clear();
  for (int k = 0; k < 15; ++k) app->currentSkills.push_back(1 + 5 * k);
  LayoutMainWindow(*app);
  for (int n = 0; n < 3; ++n) RedrawMainWindow(*app);  // files in the system's cache
  const double start = platform::MonotonicSeconds();
  for (int n = 0; n < frames; ++n) RedrawMainWindow(*app);
  std::printf("redraw %.3f ms\n", (platform::MonotonicSeconds() - start) * 1000.0 / frames);
  std::fflush(stdout);
  CloseMainWindow(*app);
  ReleaseAppState(app);
  return 0;
}
