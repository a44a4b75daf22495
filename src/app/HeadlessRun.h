#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "platform/System.h"

// A run on the in-memory window system, fed from a replay script (petsim --headless --replay).
// Built where the headless backend is (app/HeadlessRun.cpp); the Windows build has none yet and
// refuses the mode (app/win32/HeadlessRun.cpp).
class HeadlessRun {
public:
  virtual ~HeadlessRun() = default;

  virtual platform::System& System() = 0;
  // What runs once when the script's inputs are used up.
  virtual void SetInputEndHandler(std::function<void()> handler) = 0;
  // The first failure of the replay ("replay line N `TEXT`: why"), empty while all went well.
  virtual std::string Failure() const = 0;
};

struct HeadlessStart {
  std::unique_ptr<HeadlessRun> run;  // null when the mode cannot start; `error` says why
  std::string error;
};

// The headless system for `line`, its replay script loaded and queued.
HeadlessStart StartHeadlessRun(const CommandLine& line);
