"""What the desktop walks of petsim (tests/desktop/e2e.py on Linux, tests/windows/e2e.py under
Wine) share: their checks, a data folder with a few pets, the records read back, the roster's cells."""

import os
import shutil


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
