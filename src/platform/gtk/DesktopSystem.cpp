/*
 * Binds the desktop backend to GTK and explains a failed start from the display variables.
 */
#include "platform/DesktopSystem.h"

#include <cstdlib>

#include "platform/gtk/GtkSystem.h"

namespace platform {

std::unique_ptr<System> MakeDesktopSystem() { return MakeGtkSystem(); }

std::string DesktopUnavailableReason() {
  std::string reason = "cannot open a display";
  // Set but unreachable display variables give only the bare reason.
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
    reason += " (neither DISPLAY nor WAYLAND_DISPLAY is set)";
  return reason;
}

}  // namespace platform
