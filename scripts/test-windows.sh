#!/usr/bin/env bash
# Cross-builds the 32-bit Windows program and its tests with MinGW-w64 and runs every one of
# them under Wine, in a private WINEPREFIX started once for the whole run, on a private Xvfb (the
# window tests and the program open windows; Wine draws them through X11).
# Usage: test-windows.sh SOURCE_DIR WORK_DIR
# WORK_DIR (inside the build directory) keeps the build between runs; the Wine prefix is made
# afresh for every run and removed afterwards.
set -euo pipefail

source_dir=$(cd "$1" && pwd)
work_dir=$2
mkdir -p "$work_dir"
work_dir=$(cd "$work_dir" && pwd)
build_dir="$work_dir/build"
started=$(date +%s)

for tool in wine wineserver Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "windows: $tool is missing (scripts/install-deps.sh test installs it)" >&2
    exit 1
  fi
done

"$source_dir/scripts/build-windows.sh" "$source_dir" "$work_dir"
built=$(date +%s)
echo "windows: cross build took $((built - started)) s"

prefix=$(mktemp -d "${TMPDIR:-/tmp}/petsim-wine.XXXXXX")
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
xvfb=
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$prefix"
}
trap cleanup EXIT
# Xvfb picks a free display number and writes it to fd 3 (-displayfd); no window manager.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work_dir/display" 2>"$work_dir/Xvfb.log" &
xvfb=$!
for _ in $(seq 300); do
  if grep -q '^[0-9]' "$work_dir/display" 2>/dev/null; then break; fi
  sleep 0.1
done
if ! grep -q '^[0-9]' "$work_dir/display"; then
  echo "windows: Xvfb did not start (see $work_dir/Xvfb.log)" >&2
  exit 1
fi
export DISPLAY=":$(head -n 1 "$work_dir/display")"
unset WAYLAND_DISPLAY
# One Wine session for every program: the server stays up between them.
wineboot -i >/dev/null 2>&1
wineserver -p 60 >/dev/null 2>&1 || true
booted=$(date +%s)
echo "windows: the Wine prefix took $((booted - built)) s"

status=0
for program in "$build_dir"/test_*.exe; do
  name=$(basename "$program" .exe)
  echo "== $name (wine)"
  if ! (cd "$work_dir" && wine "$program" --gtest_brief=1 2>&1 | tr -d '\r'; exit "${PIPESTATUS[0]}"); then
    echo "windows: $name failed" >&2
    status=1
  fi
done
echo "== petsim.exe (wine): $(stat -c %s "$build_dir/petsim.exe") bytes"
"$source_dir/tests/windows/program-test.sh" "$build_dir/petsim.exe" "$source_dir" || status=1
echo "== the Windows download"
zip=$("$source_dir/scripts/package-windows.sh" "$source_dir" "$work_dir" | tail -n 1)
"$source_dir/tests/windows/package-test.sh" "$zip" || status=1
echo "windows: tests under Wine took $(( $(date +%s) - booted )) s, $(( $(date +%s) - started )) s in all"
exit "$status"
