#!/usr/bin/env bash
# The portable Windows download: petsim-VERSION-windows-x86.zip with petsim.exe, the default data
# folder beside it (data\) and a short read-me in Chinese and English. Unzipped anywhere, a
# double-click on petsim.exe starts the simulator.
# Usage: package-windows.sh SOURCE_DIR WORK_DIR [OUTPUT_DIR]
# WORK_DIR keeps the cross build (scripts/build-windows.sh); the zip goes to OUTPUT_DIR (default
# WORK_DIR) and its path is printed.
set -euo pipefail

source_dir=$(cd "$1" && pwd)
work_dir=$2
output_dir=${3:-$2}
"$source_dir/scripts/build-windows.sh" "$source_dir" "$work_dir"
work_dir=$(cd "$work_dir" && pwd)
mkdir -p "$output_dir"
output_dir=$(cd "$output_dir" && pwd)

version=$(sed -n 's/^project(petsim_windows VERSION \([0-9.]*\).*/\1/p' "$source_dir/windows/CMakeLists.txt")
name="petsim-$version-windows-x86"
stage="$work_dir/package"
rm -rf "$stage"
mkdir -p "$stage/$name/data"
cp "$work_dir/build/petsim.exe" "$stage/$name/"
cp -r "$source_dir/data/." "$stage/$name/data/"
# The .keep files only keep empty slot folders in git; the program makes missing ones itself.
find "$stage/$name/data" -name .keep -delete
# Notepad reads the read-me as UTF-8 by its byte-order mark; Windows' own line ends.
{
  printf '\xef\xbb\xbf'
  sed "s/@VERSION@/$version/g; s/\$/\r/" "$source_dir/packaging/windows/README.txt"
} >"$stage/$name/README.txt"

zip="$output_dir/$name.zip"
rm -f "$zip"
# cmake's own zip writer marks the Chinese names as UTF-8, as Windows' Explorer expects.
(cd "$stage" && cmake -E tar cf "$zip" --format=zip "$name")
echo "$zip"
