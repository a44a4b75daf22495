/*
 * On Windows, builds the desktop System from the Win32 backend and gives a fixed reason for when
 * it is unavailable.
 */
#include "platform/DesktopSystem.h"

#include "platform/win32/Win32System.h"

namespace platform {

std::unique_ptr<System> MakeDesktopSystem() { return MakeWin32System(); }

std::string DesktopUnavailableReason() { return "Windows refused to register the program's window class"; }

}  // namespace platform
