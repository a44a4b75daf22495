#include "app/RunSimulator.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/HeadlessRun.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "loader/StoredSkinLibrary.h"
#include "platform/DesktopSystem.h"
#include "ui/main/MainWindow.h"
#include "ui/main/MainWindowHandlers.h"
#include "ui/main/ProgramWindows.h"
#include "ui/main/SystemMessages.h"

int RunSimulator(const CommandLine& line) {
  std::unique_ptr<HeadlessRun> headless;
  std::unique_ptr<platform::System> desktop;
  platform::System* system = nullptr;
  if (line.headless) {
    HeadlessStart started = StartHeadlessRun(line);
    if (started.run == nullptr) {
      std::fprintf(stderr, "petsim: %s\n", started.error.c_str());
      return 2;
    }
    headless = std::move(started.run);
    system = &headless->System();
  } else {
    desktop = platform::MakeDesktopSystem();
    system = desktop.get();
    if (system == nullptr) {
      std::fprintf(stderr,
                   "petsim: %s. The simulator needs a graphical session; without one, "
                   "'petsim --headless --replay SCRIPT' runs it on recorded input (see README).\n",
                   platform::DesktopUnavailableReason().c_str());
      return 1;
    }
  }

  std::unique_ptr<Clock> clock;
  if (line.clock)
    clock = std::make_unique<FixedClock>(*line.clock);
  else
    clock = std::make_unique<MonotonicClock>();
  SystemMessages messages(*system);

  std::unique_ptr<AppState> app = InitAppState();
  app->system = system;
  app->clock = clock.get();
  app->messages = &messages;
  ProgramWindows windows(*app);
  app->windows = &windows;
  // Mapped and never called; a host that cannot map it runs the same without it.
  LoadStoredSkinLibrary(app->skinModule);

  if (headless != nullptr) {
    // At the script's end the program closes as its close button would.
    headless->SetInputEndHandler([program = app.get()] { CloseMainWindow(*program); });
  }

  const bool opened = OpenMainWindow(*app);
  if (opened) system->Run();
  ReleaseAppState(app);

  if (headless != nullptr && !headless->Failure().empty()) {
    std::fprintf(stderr, "petsim: %s\n", headless->Failure().c_str());
    return 1;
  }
  // The main window closed itself while it was being created (the roster panel failed).
  return opened ? 0 : 1;
}
