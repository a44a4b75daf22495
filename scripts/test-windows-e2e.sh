#!/usr/bin/env bash
# The desktop test of petsim.exe under Wine (tests/windows/e2e.py): builds the program into the
# Windows build of test-windows.sh (WINDOWS_WORK_DIR, kept between runs), then walks through it.
# Usage: test-windows-e2e.sh SOURCE_DIR WINDOWS_WORK_DIR E2E_WORK_DIR MANAGER[/plain]
set -euo pipefail
source_dir=$(cd "$1" && pwd)
for tool in Xvfb wine i686-w64-mingw32-g++-posix; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "windows e2e: skipped, $tool is not installed"
    exit 77
  fi
done
"$source_dir/scripts/build-windows.sh" "$source_dir" "$2" petsim
exec python3 "$source_dir/tests/windows/e2e.py" "$2/build/petsim.exe" "$source_dir" "$3" "$4"
