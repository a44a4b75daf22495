#!/usr/bin/env python3
"""petsim.exe under Wine, measured against a minimal layered window of the same size (920x620) in
the same run: the start-up to the first present and the wash-tab redraw, each as a ratio.

usage: bench_windows.py BUILD_DIR SOURCE_DIR [RUNS]

On a private Xvfb with xcompmgr and openbox (a desktop as users have it) and a private Wine
prefix. Start-up: each program is started RUNS times with PETSIM_TRACE_STARTUP=1 and timed from
its spawn to its trace line (the first run of each only warms the caches); petsim.exe is then
closed with its close button. Redraw: bench_minimal_window.exe presents 200 frames of changed
pixels, bench_redraw.exe redraws petsim's wash tab 50 times (15 skills, as bench/gfx_bench.cpp),
each printing the mean time of one.
"""

import os
import re
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from winesession import WinePrefix  # noqa: E402

TRACE = re.compile(rb"first present ([0-9.]+) ms after process start")
CLOSE = (875, 27)


def wait_trace(process, timeout=60.0):
    deadline = time.monotonic() + timeout
    seen = b""
    while not TRACE.search(seen):
        left = deadline - time.monotonic()
        if left <= 0 or process.poll() is not None:
            raise RuntimeError("no start-up trace; the program wrote: %r" % seen[-500:])
        ready, _, _ = select.select([process.stderr], [], [], left)
        if ready:
            seen += os.read(process.stderr.fileno(), 4096)
    return time.monotonic()


def start_up(session, wine, command, close, cwd):
    spawned = time.monotonic()
    process = xsession.spawn(["wine"] + command, cwd=cwd, env=wine.program_env(PETSIM_TRACE_STARTUP="1"),
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        elapsed = (wait_trace(process) - spawned) * 1000.0
        close(process)
        process.wait(60)
        return elapsed
    finally:
        xsession.stop(process)


def close_petsim(session):
    def close(process):
        # A click that comes while the window manager is still taking the window on may be lost:
        # clicked again until the program ends.
        for _ in range(10):
            main = xsession.wait_until("petsim's main window", lambda: session.windows_named("召唤兽模拟器"), 30)[0]
            left, top, _, _ = session.geometry(main)
            session.xdotool("mousemove", left + CLOSE[0], top + CLOSE[1], "mousedown", 1, "mouseup", 1)
            try:
                process.wait(5)
                return
            except subprocess.TimeoutExpired:
                pass
    return close


def mean_line(wine, command, word, cwd):
    done = subprocess.run(["wine"] + command, cwd=cwd, env=wine.env, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, timeout=300)
    match = re.search(rb"%s ([0-9.]+) ms" % word.encode(), done.stdout)
    if done.returncode != 0 or not match:
        raise RuntimeError("%s failed (%d): %r %r" % (command[0], done.returncode, done.stdout, done.stderr[-500:]))
    return float(match.group(1))


def main():
    if len(sys.argv) not in (3, 4):
        print(__doc__, file=sys.stderr)
        return 2
    build_dir, source_dir = (os.path.abspath(a) for a in sys.argv[1:3])
    runs = int(sys.argv[3]) if len(sys.argv) == 4 else 5
    petsim = os.path.join(build_dir, "petsim.exe")
    minimal = os.path.join(build_dir, "bench_minimal_window.exe")
    redraw = os.path.join(build_dir, "bench_redraw.exe")
    xsession.end_cleanly_on_signals()
    work = tempfile.mkdtemp(prefix="petsim-bench-windows.")
    session = xsession.XSession(compositor=True, log_dir=work)
    manager = wine = None
    try:
        if shutil.which("openbox"):
            manager = session.start_window_manager("openbox")
        wine = WinePrefix(session.env, work)
        data = os.path.join(work, "data")

        minimal_ms, petsim_ms = [], []
        for run in range(runs + 1):
            shutil.rmtree(data, ignore_errors=True)
            shutil.copytree(os.path.join(source_dir, "data"), data)
            m = start_up(session, wine, [minimal, "1"], lambda p: None, work)
            p = start_up(session, wine, [petsim, data], close_petsim(session), work)
            if run > 0:  # the first run warms the caches
                minimal_ms.append(m)
                petsim_ms.append(p)
        present = mean_line(wine, [minimal, "200"], "present", work)
        shutil.rmtree(data, ignore_errors=True)
        shutil.copytree(os.path.join(source_dir, "data"), data)
        wash = mean_line(wine, [redraw, data, "50"], "redraw", work)

        m, p = statistics.median(minimal_ms), statistics.median(petsim_ms)
        print("start-up to the first present (median of %d runs, from spawn; min..max):" % runs)
        print("  minimal layered window  %7.1f ms  (%.0f..%.0f)" % (m, min(minimal_ms), max(minimal_ms)))
        print("  petsim.exe              %7.1f ms  (%.0f..%.0f)   ratio %.2f (of the fastest runs %.2f)"
              % (p, min(petsim_ms), max(petsim_ms), p / m, min(petsim_ms) / min(minimal_ms)))
        print("one frame of 920x620:")
        print("  minimal present         %7.3f ms" % present)
        print("  petsim wash-tab redraw  %7.3f ms   ratio %.1f" % (wash, wash / present))
        return 0
    finally:
        if wine is not None:
            wine.close()
        xsession.stop(manager)
        session.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
