#pragma once

#include <memory>
#include <string>

#include "platform/System.h"

namespace platform {

// The window system of the desktop this build runs on, chosen at build time: GTK on Linux
// (gtk/), the Win32 layered windows on Windows (win32/). Null when no display can be used.
std::unique_ptr<System> MakeDesktopSystem();

// Why MakeDesktopSystem gave null, as one sentence for the user.
std::string DesktopUnavailableReason();

}  // namespace platform
