#!/usr/bin/env python3
"""petsim.exe under Wine on a private Xvfb, as a user meets it: real pointer and key input
through XTEST (xdotool), the screen read back (`import -window root`), the records read from disk.

usage: e2e.py PETSIM_EXE SOURCE_DIR WORK_DIR MANAGER[/plain]   (MANAGER: none or openbox;
                                                                  /plain: without xcompmgr)
Exits 0 when every check passed, 1 when one failed (the screen is kept in WORK_DIR/failure.png),
77 when Xvfb, Wine or the window manager is not installed.

What Wine 8's X11 driver does with our layered windows (found with small probes on Xvfb, and what
these checks rely on):
- A window shown with UpdateLayeredWindow and per-pixel alpha gets a 32-bit ARGB X visual, and
  Wine cuts the window's X shape from the pixels whose alpha is not 0. So pixels of alpha 0 let
  the pointer through to whatever lies beneath in the X server, with or without a compositing
  manager and with or without a window manager (whose frame takes the shape over).
- With a compositing manager (xcompmgr) the other pixels are blended by their alpha; without one
  they show premultiplied over black: soft edges look dark, alpha-0 pixels are still cut away.
- Input injected inside Wine (SendInput) is hit-tested by the window rectangles, not by alpha:
  only real X input passes through, hence this test and not the window tests in-process.
- A pop-up (WS_POPUP) is handed to the window manager when it is shown with activation or has
  WS_SYSMENU; owned windows get WM_TRANSIENT_FOR their owner and skip the task bar, a modal one
  is a _NET_WM_WINDOW_TYPE_DIALOG, a tool window (the roster panel) a UTILITY.
- Without a window manager, hiding or destroying such a window waits 2 s for a manager to take
  note (Wine's wait for the withdrawn state times out): every closed pop-up costs 2 s there.
- WM_NCLBUTTONDOWN with HTCAPTION hands the drag to the window manager (_NET_WM_MOVERESIZE), and
  Wine reports the new place only when the button is released: the roster panel would lag
  behind the whole drag. petsim moves the window itself while it holds the mouse.
- Minimising an owner does not hide its owned windows in Wine (Windows does it): petsim does it.
- When openbox takes a window on (at the start, or shown again after a minimise) Wine may report
  a place the window did not ask for (the frame's first place on a busy machine, a place pulled
  onto the screen), and a move of the same window asked while that report runs does not reach the
  X server: petsim puts such a place back once, after the report.

The walk: start-up; the odds panel opened from its button (owned, beside the main window); a click
on the transparent corner; a wash (the record, the values and the odds panel's figures change); a
title drag (both panels follow, above the main window); the skill-book picker (centred, modal,
closed by a right click); the certification question (Cancel, then OK); minimise and restore under
openbox; the close button (status 0).
"""

import ctypes
import os
import shutil
import subprocess
import sys
import time
import traceback

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import xsession  # noqa: E402
from winesession import WinePrefix  # noqa: E402
from walk_fixture import (  # noqa: E402
    RECORDS, MARKERS, WASH, WASH_BUTTON, VALUES, TABS, WASH_TAB, BOOK_TAB, BOOK_SLOT, CERTIFY, CLOSE, MINIMISE,
    TITLE, CORNER, BODY, ROSTER_OFFSET, ODDS_OFFSET, ODDS_BUTTON, ODDS_FIGURES, MAIN_SIZE, ROSTER_SIZE,
    BOOK_PICKER_SIZE, ODDS_SIZE, check, make_fixture, roster_cell, slot_files)
from xsession import wait_until  # noqa: E402

MAIN_TITLE, ROSTER_TITLE, BOOK_PICKER_TITLE, ODDS_TITLE = "召唤兽模拟器", "召唤兽列表", "选择兽决", "几率"


class _SetWindowAttributes(ctypes.Structure):
    _fields_ = [("background_pixmap", ctypes.c_ulong), ("background_pixel", ctypes.c_ulong),
                ("border_pixmap", ctypes.c_ulong), ("border_pixel", ctypes.c_ulong), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("event_mask", ctypes.c_long),
                ("do_not_propagate_mask", ctypes.c_long), ("override_redirect", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("cursor", ctypes.c_ulong)]


class Catcher:
    """A plain X window of our own beneath the main window's corner that records the button
    presses the server delivers to it (override-redirect: no manager moves or raises it)."""

    def __init__(self, xlib, left, top, width, height):
        x = self.x = xlib.x
        self.display = xlib.display
        x.XCreateSimpleWindow.restype = ctypes.c_ulong
        x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.XChangeWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_void_p]
        x.XCheckWindowEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long, ctypes.c_void_p]
        self.window = x.XCreateSimpleWindow(self.display, xlib.root, left, top, width, height, 0, 0, 0x3366aa)
        attributes = _SetWindowAttributes(override_redirect=1)
        x.XChangeWindowAttributes(self.display, self.window, 1 << 9, ctypes.byref(attributes))  # CWOverrideRedirect
        x.XSelectInput(self.display, self.window, 1 << 2)  # ButtonPressMask
        x.XMapWindow(self.display, self.window)
        x.XSync(self.display, 0)

    def presses(self):
        event = (ctypes.c_long * 24)()
        count = 0
        while self.x.XCheckWindowEvent(self.display, self.window, 1 << 2, event):
            count += 1
        return count

    def close(self):
        self.x.XDestroyWindow(self.display, self.window)
        self.x.XSync(self.display, 0)


class Walk:
    def __init__(self, session, wine, program, data, work_dir, manager):
        self.s, self.wine, self.data, self.work_dir, self.manager = session, wine, data, work_dir, manager
        home = os.path.join(work_dir, "home")
        os.makedirs(home, exist_ok=True)
        self.out = open(os.path.join(work_dir, "petsim.out"), "wb")
        # Started from an empty folder with the data folder given, as a user would name it.
        self.process = xsession.spawn(["wine", program, data], cwd=home, env=wine.program_env(),
                                      stdout=self.out, stderr=subprocess.STDOUT)
        self.main = self.roster = self.odds = None
        self.started = time.monotonic()

    def note(self, what):
        print("e2e windows %s: %5.1f s  %s" % (self.manager, time.monotonic() - self.started, what), flush=True)

    def alive(self):
        if self.process.poll() is not None:
            raise AssertionError("petsim.exe exited early with status %d" % self.process.returncode)
        return True

    def window(self, title, size, what, timeout=60.0):
        def found():
            self.alive()
            return [w for w in self.s.windows_named(title) if (self.s.geometry(w) or (0, 0, 0, 0))[2:] == size]
        windows = wait_until(what, found, timeout)
        check(len(windows) == 1, "%d windows for %s" % (len(windows), what))
        return windows[0]

    def gone(self, title, what):
        wait_until(what, lambda: self.alive() and not self.s.windows_named(title), 30)

    def place(self, window):
        self.alive()
        geometry = self.s.geometry(window)
        check(geometry is not None, "window %#x is gone" % window)
        return geometry

    def at(self, point, window=None):
        left, top, _, _ = self.place(window or self.main)
        return left + point[0], top + point[1]

    def shot(self, rect, window=None):
        left, top, _, _ = self.place(window or self.main)
        return self.s.screenshot().region(left + rect[0], top + rect[1], rect[2], rect[3])

    def click(self, point, button=1, window=None):
        x, y = self.at(point, window)
        self.s.xdotool("mousemove", x, y, "mousedown", button, "mouseup", button)

    def record(self, slot):
        with open(os.path.join(self.data, "召唤兽", "数据", str(slot), "Data.txt"), encoding="utf-8") as f:
            return f.read()

    def marker(self, slot):
        return os.path.exists(os.path.join(self.data, "召唤兽", "数据", str(slot), "rz.txt"))

    def wait_pixels(self, what, rect, changed_from=None, equal_to=None):
        def condition():
            self.alive()
            now = self.shot(rect)
            if changed_from is not None and now == changed_from:
                return None
            if equal_to is not None and now != equal_to:
                return None
            return now
        return wait_until(what, condition)

    def panel_complaint(self):
        """None when the roster panel lies at main + (43, 385) and the odds panel, once open, at
        main + (914, 52), both above the main window (the roster panel directly)."""
        s = self.s
        main, roster = s.geometry(self.main), s.geometry(self.roster)
        if main is None or roster is None:
            return "a window is gone"
        if roster[:2] != (main[0] + ROSTER_OFFSET[0], main[1] + ROSTER_OFFSET[1]):
            return "the panel is at %s, the main window at %s" % (roster[:2], main[:2])
        stack = s.stacking()
        if self.main in stack and self.roster in stack:
            # The two panels lie side by side right above the main window, in either order.
            above = stack[stack.index(self.main) + 1:stack.index(self.main) + 3]
            if self.roster not in above or (self.odds is None and above[0] != self.roster) or (
                    self.odds is not None and self.odds in stack and self.odds not in above):
                return "the panels are not directly above the main window: stacking %s" % stack
        if s.server_order([self.main, self.roster]) != [self.main, self.roster]:
            return "the server stacks the panel below the main window"
        if self.odds is not None:
            odds = s.geometry(self.odds)
            if odds is None:
                return "the odds panel is gone"
            if odds[:2] != (main[0] + ODDS_OFFSET[0], main[1] + ODDS_OFFSET[1]):
                return "the odds panel is at %s, the main window at %s" % (odds[:2], main[:2])
            if s.server_order([self.main, self.odds]) != [self.main, self.odds]:
                return "the server stacks the odds panel below the main window"
        return None

    def panel_follows(self, what):
        last = ["not looked at"]

        def fine():
            self.alive()
            last[0] = self.panel_complaint()
            return last[0] is None
        try:
            wait_until(what, fine, 15)
        except AssertionError:
            raise AssertionError("%s: %s" % (what, last[0]))

    def answer_box(self, caption, text_key, what):
        """Finds the message box by its caption and presses a button by its key (Return: OK,
        Escape: Cancel), given the keyboard first where no window manager does that."""
        box = wait_until(what, lambda: self.alive() and self.s.windows_named(caption), 30)[0]
        owner = self.s.xlib.window_list(box, "WM_TRANSIENT_FOR")
        check(owner in (None, [self.main]), "%s is owned by %s, not the main window" % (what, owner))
        if self.manager == "none":
            self.s.xdotool("windowfocus", "--sync", box)
        self.s.xdotool("key", text_key)
        wait_until(what + " to close", lambda: self.alive() and not self.s.windows_named(caption), 30)

    def run(self, catcher):
        s = self.s
        self.main = self.window(MAIN_TITLE, MAIN_SIZE, "the main window")
        self.roster = self.window(ROSTER_TITLE, ROSTER_SIZE, "the roster panel")
        check(self.place(self.main)[:2] == (50, 50), "the main window is at %s" % (self.place(self.main)[:2],))
        check(s.xlib.window_list(self.roster, "WM_TRANSIENT_FOR") == [self.main], "the panel is not owned")
        check("_NET_WM_STATE_SKIP_TASKBAR" in s.xlib.window_atoms(self.roster, "_NET_WM_STATE") or self.manager == "none",
              "the panel is in the task bar")
        background = s.screenshot().pixel(s.WIDTH - 2, s.HEIGHT - 2)
        wait_until("the main window's pixels on the screen", lambda: self.alive() and s.screenshot().pixel(
            *self.at(BODY)) != background)
        self.panel_follows("the panel at start-up")
        if os.environ.get("E2E_SHOTS"):
            s.save_screenshot(os.path.join(self.work_dir, "start.png"), 0, 0, 1000, 700)
        self.note("start-up")

        # The odds panel, from its button on the title strip: owned by the main window, beside it.
        self.click(ODDS_BUTTON)
        self.odds = self.window(ODDS_TITLE, ODDS_SIZE, "the odds panel")
        check(s.xlib.window_list(self.odds, "WM_TRANSIENT_FOR") == [self.main], "the odds panel is not owned")
        self.panel_follows("the odds panel beside the main window")
        self.note("the odds panel")

        # The transparent corner: the click reaches the window beneath, and petsim sees nothing.
        cx, cy = self.at(CORNER)
        catcher.presses()
        before = slot_files(self.data)
        s.xdotool("mousemove", cx, cy, "click", 1)
        wait_until("the click on the transparent corner to reach the window beneath", lambda: catcher.presses() > 0, 10)
        check(self.place(self.main)[:2] == (50, 50), "the corner click moved the main window")
        bx, by = self.at(BODY)
        s.xdotool("mousemove", bx, by, "click", 1)
        time.sleep(0.5)
        check(catcher.presses() == 0, "a click on the frame's body went through it")
        check(slot_files(self.data) == before, "the clicks changed a record")
        self.note("the transparent corner")

        # Wash: the record of the current pet changes on disk and the new values are drawn, and the
        # odds panel shows the odds of the new pet.
        values = self.shot(VALUES)
        figures = self.shot(ODDS_FIGURES, self.odds)
        button_up = self.shot(WASH_BUTTON)
        x, y = self.at(WASH)
        s.xdotool("mousemove", x, y, "mousedown", 1)
        self.wait_pixels("the pressed wash button", WASH_BUTTON, changed_from=button_up)
        check(self.record(2) == RECORDS[2], "the record changed at the press")
        s.xdotool("mouseup", 1)
        washed = wait_until("the washed record", lambda: self.alive() and self.record(2) != RECORDS[2] and self.record(2))
        fields = washed.split("|")
        check(fields[0] == "12" and len(fields) == 8 + int(fields[7]), "washed record %r" % washed)
        self.wait_pixels("the new values on the screen", VALUES, changed_from=values)
        wait_until("the odds panel's new figures", lambda: self.alive() and self.shot(ODDS_FIGURES, self.odds) != figures)
        self.wait_pixels("the wash button's normal look", WASH_BUTTON, equal_to=button_up)
        self.panel_follows("the panel after the wash")
        self.note("a wash")

        # Title drag: the window follows the pointer, the panel follows the window while the
        # button is held and stays above it.
        start = self.place(self.main)[:2]
        tx, ty = self.at(TITLE)
        s.xdotool("mousemove", tx, ty, "mousedown", 1)
        for n in range(1, 7):
            s.xdotool("mousemove", tx + 20 * n, ty + 12 * n)
        moved = (start[0] + 120, start[1] + 72)
        wait_until("the main window to follow the pointer", lambda: self.place(self.main)[:2] == moved, 10)
        self.panel_follows("the panel during the drag")
        if os.environ.get("E2E_SHOTS"):
            s.save_screenshot(os.path.join(self.work_dir, "during-drag.png"), 0, 0, 1100, 800)
        s.xdotool("mouseup", 1)
        time.sleep(0.3)
        check(self.place(self.main)[:2] == moved, "the main window is at %s after the drag" % (self.place(self.main)[:2],))
        self.panel_follows("the panel after the drag")
        check(self.record(2) == washed, "the drag changed the record")
        self.note("a title drag")

        # The skill-book picker on the book tab: modal over the main window, closed by a right click.
        # The pressed tab lights up at the press already; the wash tab turns dull only at the switch.
        wash_tab = self.shot(WASH_TAB)
        self.click(BOOK_TAB)
        self.wait_pixels("the book tab", WASH_TAB, changed_from=wash_tab)
        book_tabs = self.shot(TABS)
        self.click(BOOK_SLOT)
        picker = self.window(BOOK_PICKER_TITLE, BOOK_PICKER_SIZE, "the skill-book picker")
        check(s.xlib.window_list(picker, "WM_TRANSIENT_FOR") == [self.main], "the picker is not owned by the main window")
        main_place = self.place(self.main)
        centred = (main_place[0] + (MAIN_SIZE[0] - BOOK_PICKER_SIZE[0]) // 2,
                   main_place[1] + (MAIN_SIZE[1] - BOOK_PICKER_SIZE[1]) // 2)
        wait_until("the picker centred over the main window", lambda: self.place(picker)[:2] == centred, 10)
        check(s.server_order([self.main, self.roster, picker])[-1] == picker, "the picker is not on top")
        # The main window takes no input meanwhile: its close button does not end the program.
        self.click(CLOSE)
        time.sleep(1.0)
        self.alive()
        check(self.s.windows_named(BOOK_PICKER_TITLE) == [picker], "the picker closed")
        px, py = self.at((340, 275), picker)
        s.xdotool("mousemove", px, py, "click", 3)
        self.gone(BOOK_PICKER_TITLE, "the picker to close on a right click")
        # (The picker covers the tab row while it is open; without a compositor the X server has
        # the main window drawn again where the picker was, a moment later.)
        self.wait_pixels("the tab row as it was before the picker", TABS, equal_to=book_tabs)
        check(self.record(2) == washed, "the picker changed the record")
        self.note("the skill-book picker")

        # The certified pet of slot 7 made current through the panel, then its certification
        # cancelled: the question is answered Cancel (nothing changes), then OK.
        left, top, _, _ = self.place(self.roster)
        x, y = roster_cell(7)
        s.xdotool("mousemove", left + x, top + y, "mousedown", 1, "mousemove", left + x + 1, top + y, "mouseup", 1)
        time.sleep(0.5)
        self.click(CERTIFY)
        self.answer_box("提示", "Escape", "the certification question, answered Cancel")
        check(self.marker(7) and self.record(7) == RECORDS[7], "Cancel changed the certification")
        self.click(CERTIFY)
        self.answer_box("提示", "Return", "the certification question, answered OK")
        self.answer_box("信息：", "Return", "the box that the certification was cancelled")
        check(not self.marker(7), "OK left the certification marker")
        check(self.record(7) == "5|790|1012|3350|1844|967|1018|2|26|20", "record 7 is %r" % self.record(7))
        self.panel_follows("the panel after the message boxes")
        self.note("the certification question")

        if self.manager != "none":
            # Minimise: the window manager iconifies the main window, the panel goes along.
            place = self.place(self.main)[:2]
            self.click(MINIMISE)
            wait_until("both windows to go", lambda: self.alive() and not s.windows_named(MAIN_TITLE)
                       and not s.windows_named(ROSTER_TITLE), 20)
            s.xdotool("windowactivate", self.main)
            wait_until("both windows back", lambda: self.alive() and s.windows_named(MAIN_TITLE)
                       and s.windows_named(ROSTER_TITLE), 20)
            check(self.place(self.main)[:2] == place, "the main window came back elsewhere")
            self.panel_follows("the panel after minimise and restore")
            self.note("minimise and restore")

        # The close button ends the program with status 0.
        final = slot_files(self.data)
        self.click(CLOSE)
        try:
            status = self.process.wait(60)
        except subprocess.TimeoutExpired:
            raise AssertionError("petsim.exe did not exit after its close button")
        check(status == 0, "petsim.exe exited with status %d" % status)
        check(slot_files(self.data) == final, "the records changed at exit")
        self.note("closed with status 0")


def run(program, source_dir, work_dir, manager, composited):
    session = xsession.XSession(compositor=composited, log_dir=work_dir)
    wm = wine = walk = catcher = None
    try:
        if manager != "none":
            wm = session.start_window_manager(manager)
        wine = WinePrefix(session.env, work_dir)
        catcher = Catcher(session.xlib, 0, 0, 120, 120)
        data = make_fixture(source_dir, work_dir, RECORDS, MARKERS)
        walk = Walk(session, wine, program, data, work_dir, manager)
        walk.run(catcher)
        print("e2e windows %s: all checks passed in %.1f s" % (manager, time.monotonic() - walk.started))
        return 0
    except AssertionError as failure:
        try:
            session.save_screenshot(os.path.join(work_dir, "failure.png"), 0, 0, session.WIDTH, session.HEIGHT)
        except Exception:
            pass
        print("e2e windows %s: FAILED: %s" % (manager, failure), file=sys.stderr)
        traceback.print_exc()
        print("e2e windows %s: the screen is in %s/failure.png, the program's output in %s/petsim.out"
              % (manager, work_dir, work_dir), file=sys.stderr)
        return 1
    finally:
        if walk is not None:
            xsession.stop(walk.process)
            walk.out.close()
        if catcher is not None:
            catcher.close()
        if wine is not None:
            wine.close()
        xsession.stop(wm)
        session.close()


def main():
    if len(sys.argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    program, source_dir, work_dir = (os.path.abspath(a) for a in sys.argv[1:4])
    manager, _, variant = sys.argv[4].partition("/")
    if variant not in ("", "plain") or manager not in ("none", "openbox"):
        print("e2e: no variant %r" % sys.argv[4], file=sys.stderr)
        return 2
    xsession.end_cleanly_on_signals()
    shutil.rmtree(work_dir, ignore_errors=True)
    os.makedirs(work_dir)
    for tool in ["Xvfb", "wine"] + ([manager] if manager != "none" else []):
        if shutil.which(tool) is None:
            print("e2e: skipped, %s is not installed" % tool)
            return 77
    return run(program, source_dir, work_dir, manager, variant != "plain")


if __name__ == "__main__":
    sys.exit(main())
