#!/usr/bin/env python3
"""A real screenshot of petsim.exe under Wine on the default data folder: a private Xvfb with
openbox and a compositing manager, the main window with the roster panel and the odds panel
(opened from its button).

usage: screenshot-windows.py PETSIM_EXE OUTPUT.png
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from winesession import WinePrefix  # noqa: E402
from xsession import wait_until  # noqa: E402

MAIN_TITLE, MAIN_SIZE = "召唤兽模拟器", (920, 620)
ODDS_BUTTON = (765, 27)
MARGIN = 20
ODDS_WIDTH, ODDS_RIGHT_OF_MAIN = 300, 914  # the odds panel lies at the main window's left + 914


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    program, output = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    source_data = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
    xsession.end_cleanly_on_signals()
    work = tempfile.mkdtemp(prefix="petsim-winshot-")
    session = xsession.XSession(compositor=True, log_dir=work)
    wm = wine = process = None
    try:
        wm = session.start_window_manager("openbox")
        wine = WinePrefix(session.env, work)
        data = os.path.join(work, "data")
        shutil.copytree(source_data, data)
        process = xsession.spawn(["wine", program, data], cwd=work, env=wine.program_env(),
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        main_window = wait_until("the main window", lambda: [
            w for w in session.windows_named(MAIN_TITLE) if (session.geometry(w) or (0, 0, 0, 0))[2:] == MAIN_SIZE], 60)[0]
        left, top = session.geometry(main_window)[:2]
        time.sleep(1)
        session.xdotool("mousemove", left + ODDS_BUTTON[0], top + ODDS_BUTTON[1], "click", 1)
        # Away from the buttons, so that none shows its pressed look.
        session.xdotool("mousemove", left + 600, top + 400)
        time.sleep(2)
        width = ODDS_RIGHT_OF_MAIN + ODDS_WIDTH + 2 * MARGIN
        session.save_screenshot(output, left - MARGIN, top - MARGIN, width, MAIN_SIZE[1] + 2 * MARGIN)
        print(output)
        return 0
    finally:
        xsession.stop(process)
        if wine is not None:
            wine.close()
        xsession.stop(wm)
        session.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
