#!/usr/bin/env bash
# `make bench-windows`: petsim.exe under Wine against a minimal layered window of the same size,
# start-up and wash-tab redraw as ratios (see bench_windows.py). Builds the Windows programs first.
# Usage: bench-windows.sh SOURCE_DIR WORK_DIR [RUNS]
set -euo pipefail
source_dir=$(cd "$1" && pwd)
work_dir=$2
"$source_dir/scripts/build-windows.sh" "$source_dir" "$work_dir" petsim bench_minimal_window bench_redraw
exec python3 "$source_dir/scripts/bench_windows.py" "$work_dir/build" "$source_dir" "${3:-5}"
