// The headless window system writes its screenshots through POSIX calls (openat and friends) and
// is not part of the Windows build yet: the mode is refused.
#include "app/HeadlessRun.h"

HeadlessStart StartHeadlessRun(const CommandLine&) {
  return {nullptr, "--headless is not available in the Windows build"};
}
