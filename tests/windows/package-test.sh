#!/usr/bin/env bash
# The Windows download (run by scripts/test-windows.sh inside its Wine session): the zip holds
# petsim.exe, the default data folder beside it and the read-me, and the unpacked program starts.
# Usage: package-test.sh ZIP
set -uo pipefail

zip=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/petsim-win-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

name=$(basename "$zip" .zip)
python3 - "$zip" "$work" <<'PYTHON' || fail "the zip's content"
import sys, zipfile
path, target = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(path) as z:
    names = z.namelist()
    top = names[0].split("/")[0]
    wanted = [top + "/petsim.exe", top + "/README.txt", top + "/data/召唤兽/数据/3/Data.txt",
              top + "/data/召唤兽/技能/技能71.png", top + "/data/UI/text11.png"]
    missing = [w for w in wanted if w not in names]
    if missing:
        sys.exit("missing from the zip: " + ", ".join(missing))
    if any(n.endswith("/.keep") for n in names):
        sys.exit("the zip holds .keep files")
    if not all(i.flag_bits & 0x800 for i in z.infolist() if not i.filename.isascii()):
        sys.exit("a Chinese name is not marked as UTF-8")
    readme = z.read(top + "/README.txt")
    if not readme.startswith(b"\xef\xbb\xbf") or b"\r\n" not in readme or "双击".encode() not in readme:
        sys.exit("the read-me is not UTF-8 with a byte-order mark, Windows line ends and Chinese text")
    z.extractall(target)
PYTHON

exe="$work/$name/petsim.exe"
if [ -f "$exe" ]; then
  version=$(cd "$work" && wine "$exe" --version 2>&1 | tr -d '\r')
  if [[ "$version" == "petsim "* ]] && [[ "$name" == "petsim-${version#petsim }-windows-x86" ]]; then
    echo "ok: the unpacked petsim.exe is version ${version#petsim }, as the zip's name says"
  else
    fail "the unpacked petsim.exe says '$version' for $name"
  fi
fi
[ "$failures" -eq 0 ] && echo "ok: the zip $(basename "$zip") ($(stat -c %s "$zip") bytes)"
[ "$failures" -eq 0 ]
