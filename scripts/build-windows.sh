#!/usr/bin/env bash
# Cross-builds the 32-bit Windows programs with MinGW-w64 into WORK_DIR/build (kept between runs):
# everything, or only the TARGETs given. Used by test-windows.sh, the Windows desktop test and
# bench-windows.sh, which may run at once: the build is locked. Prints the build log's end when
# it fails.
# Usage: build-windows.sh SOURCE_DIR WORK_DIR [TARGET...]
# WORK_DIR keeps the build between runs; the log is WORK_DIR/build.log.
set -euo pipefail

source_dir=$(cd "$1" && pwd)
work_dir=$2
shift 2
mkdir -p "$work_dir"
work_dir=$(cd "$work_dir" && pwd)
build_dir="$work_dir/build"
log="$work_dir/build.log"

if ! command -v i686-w64-mingw32-g++-posix >/dev/null 2>&1; then
  echo "windows: i686-w64-mingw32-g++-posix is missing (scripts/install-deps.sh windows installs it)" >&2
  exit 1
fi

# One build at a time in a work folder (ctest may start the Windows tests side by side).
exec 9>"$work_dir/build.lock"
flock 9

targets=()
for target in "$@"; do targets+=(--target "$target"); done
# The tool that stores the skinning library's stand-in runs during the build: build it natively.
tool="$work_dir/MakeStoredSkinLibrary"
if ! "${CXX:-c++}" -std=c++20 -O1 -I "$source_dir/src" -o "$tool" \
      "$source_dir/tools/MakeStoredSkinLibrary.cpp" "$source_dir"/src/loader/builder/*.cpp \
      >"$log" 2>&1 ||
   ! cmake -S "$source_dir/windows" -B "$build_dir" \
      -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/i686-w64-mingw32.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DPETSIM_STORED_SKIN_LIBRARY_TOOL="$tool" >>"$log" 2>&1 ||
   ! cmake --build "$build_dir" -j "${JOBS:-$(nproc)}" "${targets[@]}" >>"$log" 2>&1; then
  tail -n 80 "$log"
  echo "windows: the cross build failed (whole log: $log)" >&2
  exit 1
fi
