#pragma once

// Win32 backend: every window a borderless WS_POPUP with WS_EX_LAYERED, shown with
// UpdateLayeredWindow (ULW_ALPHA) from a premultiplied DIB section holding a copy of the presented
// picture, so pixels of alpha 0 let the mouse through with no compositor; owned windows by the
// owner handle (above their owner, out of the task bar, hidden with a minimised owner by the
// system itself); modal windows by disabling the program's other windows around a nested message
// loop; the title drag done by the program itself; the hand pointer; Esc; MessageBoxW boxes.
// DPI-unaware (petsim.exe declares it in its manifest): on a high-DPI screen Windows scales the
// windows up as bitmaps, so they keep their size on the screen and look soft.
// Lacks: nothing the program uses. Under Wine without a compositing manager alpha is not blended
// (alpha-0 pixels are still cut away and let the mouse through; soft edges show darkened), and
// without a window manager minimising leaves nothing to restore the window from.
// With PETSIM_TRACE_STARTUP=1 it reports the main window's first present (see StartupTrace.h).

#include <cstdint>
#include <memory>

#include "platform/System.h"

namespace platform {

// Registers the window class and returns the system, or nullptr when Windows refuses.
std::unique_ptr<System> MakeWin32System();

// The HWND of an open window of this system (for tests that drive it with real messages), or 0.
std::uintptr_t NativeWindowHandle(const Window& window);

}  // namespace platform
