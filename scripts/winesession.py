"""A private Wine prefix for Windows programs on the display of an XSession (xsession.py).

The prefix is made in a temporary folder (`wineboot -i`, about 20 s the first time), its server
is kept up between programs and killed, with the folder, by close(). A fresh prefix draws the
dialog font (message boxes) from a font without Chinese glyphs; where WenQuanYi Micro Hei is
installed, the dialog faces are substituted by it, as a Chinese Windows has them, so that the
boxes on the screenshots can be read.
"""

import os
import shutil
import subprocess
import tempfile


_CJK_FONT = "WenQuanYi Micro Hei"
_SUBSTITUTES = r"HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes"


def _has_cjk_font():
    found = subprocess.run(["fc-list", _CJK_FONT, "family"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    return bool(found.stdout.strip())


class WinePrefix:
    def __init__(self, session_env, log_dir):
        for tool in ("wine", "wineserver", "wineboot"):
            if shutil.which(tool) is None:
                raise RuntimeError(tool + " is not installed (scripts/install-deps.sh test installs it)")
        self.path = tempfile.mkdtemp(prefix="petsim-wine.")
        self.env = dict(session_env, WINEPREFIX=self.path, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
        with open(os.path.join(log_dir, "wineboot.log"), "wb") as log:
            subprocess.run(["wineboot", "-i"], env=self.env, stdout=log, stderr=log, timeout=300, check=True)
            for face in ("MS Shell Dlg", "MS Shell Dlg 2", "Tahoma") if _has_cjk_font() else ():
                subprocess.run(["wine", "reg", "add", _SUBSTITUTES, "/v", face, "/d", _CJK_FONT, "/f"], env=self.env,
                               stdout=log, stderr=log, timeout=120)
            # One server for every program of the run.
            subprocess.run(["wineserver", "-p", "120"], env=self.env, stdout=log, stderr=log, timeout=60)

    def program_env(self, **extra):
        env = dict(self.env)
        env.update(extra)
        return env

    def close(self):
        if self.path is None:
            return
        subprocess.run(["wineserver", "-k"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=60)
        subprocess.run(["wineserver", "-w"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=60)
        shutil.rmtree(self.path, ignore_errors=True)
        self.path = None
