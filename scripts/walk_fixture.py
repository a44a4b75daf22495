"""What the desktop walks of petsim (tests/desktop/e2e.py on Linux, tests/windows/e2e.py under
Wine) share: their checks, a data folder with a few pets, the records read back, the roster's cells."""

import os
import shutil

# The fixture's roster: the lowest occupied slot (2) is the current pet at start; slot 7 holds a
# certified pet.
RECORDS = {
    2: "12|1300|950|3000|1700|1000|1085|3|19|20|5",
    7: "5|790|1012|3350|1844|967|1018|3|72|26|20",
}
MARKERS = {7: "72"}

# Sizes of the windows, and places on the main window (window pixels).
MAIN_SIZE, ROSTER_SIZE, BOOK_PICKER_SIZE, ODDS_SIZE = (920, 620), (410, 200), (680, 550), (300, 560)
ROSTER_OFFSET = (43, 385)  # the roster panel's place on the main window
ODDS_OFFSET = (914, 52)  # the odds panel's
WASH = (800, 550)
WASH_BUTTON = (732, 525, 147, 55)
VALUES = (520, 165, 370, 125)  # the six aptitude boxes
TABS = (145, 58, 656, 51)
WASH_TAB = (145, 58, 198, 51)
BOOK_TAB = (700, 80)
BOOK_SLOT = (518, 174)
CERTIFY = (789, 560)
CLOSE = (875, 27)
MINIMISE = (820, 27)
ODDS_BUTTON = (765, 27)
TITLE = (300, 20)
CORNER = (1, 1)  # outside the frame's rounded corner: alpha 0
BODY = (460, 300)  # opaque frame body
ODDS_FIGURES = (20, 80, 260, 320)  # odds panel pixels: the wash tab's figures


def check(condition, what):
    if not condition:
        raise AssertionError(what)


def roster_cell(slot):
    """The centre of a roster cell, in panel pixels (strip scrolled to the top)."""
    return 84 * ((slot - 1) % 5) + 36, 83 * ((slot - 1) // 5) + 36


def make_fixture(source_dir, work_dir, records, markers):
    """A copy of the default data folder under work_dir whose slots hold only `records` (slot ->
    record text) and the certification markers `markers` (slot -> skill)."""
    data = os.path.join(work_dir, "data")
    shutil.copytree(os.path.join(source_dir, "data"), data)
    pets = os.path.join(data, "召唤兽", "数据")
    shutil.rmtree(pets)
    for slot in range(1, 16):
        os.makedirs(os.path.join(pets, str(slot)))
    for slot, record in records.items():
        with open(os.path.join(pets, str(slot), "Data.txt"), "w", encoding="utf-8") as f:
            f.write(record)
    for slot, skill in markers.items():
        with open(os.path.join(pets, str(slot), "rz.txt"), "w", encoding="utf-8") as f:
            f.write(skill)
    return data


def slot_files(data):
    """Every file of the slot folders, by its path under 召唤兽/数据, with its bytes."""
    pets = os.path.join(data, "召唤兽", "数据")
    files = {}
    for slot in sorted(os.listdir(pets)):
        for name in sorted(os.listdir(os.path.join(pets, slot))):
            with open(os.path.join(pets, slot, name), "rb") as f:
                files[slot + "/" + name] = f.read()
    return files
