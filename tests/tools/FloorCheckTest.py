#!/usr/bin/env python3
"""The floor check (tools/check-floors) on small trees of its own: it finds each kind of include
that leaves a floor, lets through the ones the floors allow, and refuses a floor description
that does not say where a file belongs."""
import importlib.machinery
import importlib.util
import os
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check-floors")
loader = importlib.machinery.SourceFileLoader("check_floors", CHECKER)
spec = importlib.util.spec_from_loader("check_floors", loader)
check_floors = importlib.util.module_from_spec(spec)
loader.exec_module(check_floors)

FLOORS = """# a floor below, one beside it, one above both that takes classes of the lowest folder, and
# one on top that uses the lowest through the one below it
low   :          : low/*
side  : low      : side/*
high  : low side : high/* low/Window low/Panel*
top   : high     : top/*
"""
FILES = {
    "low/Store.h": "",
    "low/Store.cpp": '#include "low/Store.h"\n',
    "low/Window.h": '#include "Store.h"\n',
    "low/PanelDaily.h": "",
    "side/Button.h": '#include "low/Store.h"\n#include "res/resource.h"\n#include <windows.h>\n',
    "high/View.h": "",
    "high/View.cpp": '#include "low/Window.h"\n#include "side/Button.h"\n#include "PanelDaily.h"\n',
    "top/App.h": "",
    "top/App.cpp": '#include "high/View.h"\n#include "low/Store.h"\n',
    "res/resource.h": "",
    "stray/Stray.h": "",
}


def make_tree(root, floors, files):
    with open(os.path.join(root, "floors.txt"), "w", encoding="utf-8") as f:
        f.write(floors)
    for path, text in files.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as f:
            f.write(text)


def scratch():
    """A folder of the test's own, under the scratch folder ctest gives it when there is one."""
    folder = os.environ.get("QUORIL_TEST_SCRATCH")
    if folder:
        os.makedirs(folder, exist_ok=True)
    return tempfile.TemporaryDirectory(dir=folder)


class FloorCheck(unittest.TestCase):
    def faults_with(self, path, text):
        files = dict(FILES)
        files[path] = files.get(path, "") + text
        with scratch() as root:
            make_tree(root, FLOORS, files)
            return check_floors.check(root)

    def test_includes_the_floors_allow_pass(self):
        with scratch() as root:
            make_tree(root, FLOORS, FILES)
            self.assertEqual(check_floors.check(root), [])

    def test_each_include_that_leaves_its_floor_is_found(self):
        cases = [
            # (file, include added, floor the fault names)
            ("low/Store.cpp", '#include "high/View.h"\n', "high/View.h of floor high"),
            ("low/Store.cpp", '#include "low/Window.h"\n', "low/Window.h of floor high"),
            ("low/Store.cpp", '#include "Window.h"\n', "low/Window.h of floor high"),
            ("low/Store.cpp", '#include "PanelDaily.h"\n', "low/PanelDaily.h of floor high"),
            ("side/Button.h", '#include "low/Window.h"\n', "low/Window.h of floor high"),
            ("low/Window.h", '#include "side/Button.h"\n', None),
            ("side/Button.h", '#include "stray/Stray.h"\n', "stray/Stray.h, which is in no floor"),
            ("high/View.cpp", '#include "top/App.h"\n', "top/App.h of floor top"),
        ]
        for path, include, fault in cases:
            with self.subTest(path=path, include=include):
                faults = self.faults_with(path, include)
                if fault is None:
                    self.assertEqual(faults, [])
                else:
                    self.assertEqual(len(faults), 1, faults)
                    self.assertIn(path + ":", faults[0])
                    self.assertIn(fault, faults[0])

    def test_a_description_that_leaves_a_file_unplaced_is_refused(self):
        cases = [
            ("names no file", FLOORS.replace("low/Panel*", "low/Panel* low/Gone")),
            ("named in two floors", FLOORS + "more : top : low/Window\n"),
            ("a folder in two floors", FLOORS + "more : top : side/*\n"),
            ("uses a floor above it", FLOORS.replace("low   :          :", "low   : high     :")),
            ("not 'floor : uses : files'", FLOORS + "more top more/*\n"),
        ]
        for name, floors in cases:
            with self.subTest(name), scratch() as root:
                make_tree(root, floors, FILES)
                with self.assertRaises(check_floors.FloorError):
                    check_floors.check(root)


if __name__ == "__main__":
    sys.exit(0 if unittest.main(exit=False).result.wasSuccessful() else 1)
