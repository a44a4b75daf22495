#!/usr/bin/env bash
# petsim.exe under Wine (run by scripts/test-windows.sh inside its Wine session, on its Xvfb): the
# command line prints where it was started from, the odds command reads a data folder with
# Chinese names and draws its chart, a start settles the folder and opens the simulator, whose
# close button ends it with status 0, a second start on the folder in use is refused, and a
# headless replay runs as on Linux.
# Usage: program-test.sh PETSIM_EXE SOURCE_DIR
set -uo pipefail

exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
source_dir=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/petsim-win-program.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

check() {  # check NAME EXPECTED_STATUS EXPECTED_TEXT -- WORDS...
  local name=$1 expected_status=$2 expected_text=$3
  shift 4
  local output status
  output=$(cd "$work" && wine "$exe" "$@" 2>&1 | tr -d '\r'; exit "${PIPESTATUS[0]}")
  status=$?
  if [ "$status" -ne "$expected_status" ] || ! grep -qF -- "$expected_text" <<<"$output"; then
    echo "FAILED: $name (status $status, expected $expected_status and '$expected_text'):"
    echo "$output" | head -n 20
    failures=$((failures + 1))
    return 1
  else
    echo "ok: $name"
  fi
}

# A data folder with Chinese names all the way, one pet in slot 3 and a stale temporary file
# of a writer that is gone.
data="$work/宠物数据"
mkdir -p "$data"
cp -r "$source_dir/data/." "$data/"
for slot in $(seq 1 15); do mkdir -p "$data/召唤兽/数据/$slot"; done
printf '12|1300|950|3000|1700|1000|1085|3|19|20|5' >"$data/召唤兽/数据/3/Data.txt"
printf 'half' >"$data/召唤兽/数据/3/.petsim-tmp.Data.txt.999999.0"

# The manifest inside petsim.exe declares it DPI-unaware: Windows scales its fixed-size windows up
# on a high-DPI screen instead of showing them small.
if grep -aq '<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">false</dpiAware>' "$exe"; then
  echo "ok: the manifest declares the program DPI-unaware"
else
  echo "FAILED: petsim.exe carries no manifest that declares it DPI-unaware"
  failures=$((failures + 1))
fi
check "--version" 0 "petsim 0.1.0" -- --version
check "--help" 0 "petsim odds" -- --help
check "a wrong word" 2 "see petsim --help" -- --no-such-option
check "odds --help" 0 "petsim odds wash" -- odds --help
check "odds of a wash from a slot" 0 "Wash of species 12" -- odds wash slot:3 --trials 2000 --seed 7 --dir "$data"
check "odds of a book, as JSON" 0 '"skill"' -- odds book 3 71 --json --dir "$data"
check "odds with a chart" 0 "Wash of species 12" -- odds wash 12 --plot 概率图.png --dir "$data"
# The chart is a PNG 900 pixels wide: its header chunk's name and width, from byte 12 on.
if [ "$(od -An -tx1 -j12 -N8 "$work/概率图.png" 2>/dev/null | tr -d ' \n')" = "4948445200000384" ]; then
  echo "ok: the chart is a PNG 900 pixels wide"
else
  echo "FAILED: the chart $work/概率图.png is missing or not a PNG 900 pixels wide"
  failures=$((failures + 1))
fi
check "a chart that cannot be written" 1 "cannot write" -- odds wash 12 --plot no-such-folder/x.png --dir "$data"
# A start: the main window appears (found by its title) and its close button, clicked through the
# X server, ends the program with status 0.
(cd "$work" && exec timeout 120 wine "$exe" "$data" >"$work/start.out" 2>&1) &
started=$!
window=
for _ in $(seq 600); do
  window=$(xdotool search --onlyvisible --name '^召唤兽模拟器$' 2>/dev/null | head -n 1)
  if [ -n "$window" ]; then break; fi
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "FAILED: a start shows no main window:"
  tr -d '\r' <"$work/start.out" | head -n 20
  failures=$((failures + 1))
  kill "$started" 2>/dev/null
  wait "$started"
else
  echo "ok: a start shows the main window"
  # The data folder is taken: a second start is refused (its box is answered by Return).
  check "a second start on the folder in use" 1 "is in use by another petsim" -- "$data" </dev/null &
  second=$!
  for _ in $(seq 300); do
    box=$(xdotool search --onlyvisible --name '^错误$' 2>/dev/null | head -n 1)
    if [ -n "$box" ]; then break; fi
    sleep 0.1
  done
  # No window manager runs: the keyboard is given to the box directly.
  if [ -n "$box" ]; then xdotool windowfocus --sync "$box" key Return; fi
  wait "$second" || failures=$((failures + 1))
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove $((X + 875)) $((Y + 27)) click 1
  wait "$started"
  status=$?
  if [ "$status" -ne 0 ]; then
    echo "FAILED: the close button ended the program with status $status:"
    tr -d '\r' <"$work/start.out" | head -n 20
    failures=$((failures + 1))
  else
    echo "ok: the close button ends the program with status 0"
  fi
fi
if [ -e "$data/召唤兽/数据/3/.petsim-tmp.Data.txt.999999.0" ]; then
  echo "FAILED: the start left the stale temporary file"
  failures=$((failures + 1))
else
  echo "ok: the start removed the stale temporary file"
fi
# The headless run of a replay, as on Linux: a wash of the current pet (slot 1, the lowest) and
# the learn button without a book.
printf 'click main 800 550\nclick main 700 80\nclick main 784 171\n' >"$work/重放.txt"
before=$(cat "$data/召唤兽/数据/1/Data.txt")
check "a headless replay" 0 "message 信息：" -- --headless --replay 重放.txt --clock 1234 "$data"
if [ "$(cat "$data/召唤兽/数据/1/Data.txt")" = "$before" ]; then
  echo "FAILED: the replayed wash left the record as it was"
  failures=$((failures + 1))
else
  echo "ok: the replayed wash wrote the record"
fi
check "a folder without 召唤兽" 1 "holds no 召唤兽 folder" -- "$work"

[ "$failures" -eq 0 ]
