#!/usr/bin/env python3
"""scripts/check-layers on a copy of the source folders with breaches planted in it."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOPS = ("engine", "toolkit", "table", "screens", "services", "crypto", "app")


class CheckLayers(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="check-layers-")
        for top in TOPS:
            shutil.copytree(os.path.join(REPO, top), os.path.join(cls.tmp, top))
        os.mkdir(os.path.join(cls.tmp, "scripts"))
        for name in ("check-layers", "layers.txt", "layers-known.txt"):
            shutil.copy(os.path.join(REPO, "scripts", name), os.path.join(cls.tmp, "scripts", name))
        cls.known = os.path.join(cls.tmp, "scripts", "layers-known.txt")
        with open(cls.known, encoding="utf-8") as f:
            cls.known_text = f.read()

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp)

    def run_check(self, *extra):
        r = subprocess.run([sys.executable, os.path.join(self.tmp, "scripts", "check-layers"),
                            "--root", self.tmp, *extra], capture_output=True, text=True, timeout=60)
        return r.returncode, r.stdout + r.stderr

    def plant(self, path, lines):
        full = os.path.join(self.tmp, path)
        new = os.path.dirname(full)
        while not os.path.isdir(os.path.dirname(new)):
            new = os.path.dirname(new)
        if not os.path.isdir(new):
            os.makedirs(os.path.dirname(full))
            self.addCleanup(shutil.rmtree, new)
        with open(full, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
        self.addCleanup(os.remove, full)

    def know(self, line):
        with open(self.known, "a", encoding="utf-8") as f:
            f.write(line + "\n")

        def restore():
            with open(self.known, "w", encoding="utf-8") as f:
                f.write(self.known_text)

        self.addCleanup(restore)

    def test_the_tree_as_it_stands_passes(self):
        code, out = self.run_check()
        self.assertEqual(code, 0, out)

    def test_breaches_fail_naming_file_and_line(self):
        cases = [
            # (planted file, include, what the failure says)
            ("engine/core/Planted.cpp", '"screens/home/HomeScene.h"',
             "upward: engine is below screens"),
            ("table/views/Planted.h", '"table/board/Planted.h"',
             "upward: table/views is below table/board"),
            ("screens/common/Planted.cpp", '"screens/gameplay/Planted.h"',
             "upward: screens/common is below screens/gameplay"),
            ("services/ads/Planted.cpp", '"services/server/Planted.h"',
             "sideways: services/ads and services/server stand side by side"),
            ("table/model/Planted.cpp", '"engine/core/Log.h"', "table/model may include only"),
            ("table/model/Planted.cpp", '"toolkit/GamePreferences.h"', "table/model may include only"),
            ("crypto/Planted.cpp", '"toolkit/Utf8.h"', "crypto may include only"),
            ("crypto/Planted.cpp", "<SDL.h>", "crypto may include only"),
            ("table/board/Planted.cpp", '"tests/support/Planted.h"', "tests/ is not part of the program"),
            ("toolkit/Planted.cpp", '"Planted.h"', "not a path from the repository root"),
        ]
        for path, include, why in cases:
            with self.subTest(path=path, include=include):
                self.plant(path, ["// planted", f"#include {include}"])
                code, out = self.run_check()
                self.doCleanups()
                self.assertEqual(code, 1, out)
                target = include.strip('"<>')
                self.assertIn(f"{path}:2: includes {target}: {why}", out)

    def test_downward_includes_pass(self):
        self.plant("screens/home/Planted.cpp", ['#include "screens/gameplay/Planted.h"',
                                                 '#include "table/board/Planted.h"',
                                                 '#include "engine/core/Log.h"', "#include <vector>"])
        self.plant("table/model/Planted.cpp", ['#include "toolkit/FuncStr.h"', "#include <string>"])
        code, out = self.run_check()
        self.assertEqual(code, 0, out)

    def test_a_folder_the_order_does_not_place_fails(self):
        self.plant("engine/physics/Body.cpp", ["// planted"])
        code, out = self.run_check()
        self.assertEqual(code, 1, out)
        self.assertIn("engine/physics/Body.cpp: its folder is not placed", out)

    def test_known_breaches_pass_and_the_list_only_shrinks(self):
        self.plant("table/effects/Planted.cpp", ['#include "table/board/Planted.h"'])
        self.know("table/effects/Planted.cpp -> table/board/Planted.h")
        code, out = self.run_check()
        self.assertEqual(code, 0, out)
        self.assertIn("table/effects -> table/board", out)
        self.doCleanups()
        # The breach mended (the file is gone) but its line kept: that fails too.
        self.know("table/effects/Planted.cpp -> table/board/Planted.h")
        code, out = self.run_check()
        self.assertEqual(code, 1, out)
        self.assertIn("table/effects/Planted.cpp -> table/board/Planted.h no longer breaks the order", out)

    def test_links_are_held_to_the_order(self):
        # A build whose views library links the board's: upward, as the include would be.
        build = os.path.join(self.tmp, "build")
        self.plant("build/include/targets.txt", [
            "target views", "files table/views/A.cpp table/views/A.h", "links board model",
            "target board", "files table/board/B.cpp", "links views model",
            "target model", "files table/model/C.cpp", "links "])
        code, out = self.run_check("--build", build)
        self.assertEqual(code, 1, out)
        self.assertIn("link views -> board: upward: table/views is below table/board", out)
        self.assertNotIn("link board -> views", out)
        self.assertNotIn("-> model", out)
        self.know("link views -> board")
        code, out = self.run_check("--build", build)
        self.assertEqual(code, 0, out)
        # A listed link that the build no longer has fails; one between targets it lacks is not judged.
        self.know("link board -> model")
        self.know("link planted_a -> planted_b")
        code, out = self.run_check("--build", build)
        self.assertEqual(code, 1, out)
        self.assertIn("link board -> model no longer breaks the order", out)
        self.assertNotIn("planted_a", out)

    def test_only_tests_and_unplaced_pieces_link_an_unplaced_library(self):
        # The executable sits above screens, so no include order keeps it from an unplaced piece:
        # its link does.
        build = os.path.join(self.tmp, "build")
        self.plant("build/include/targets.txt", [
            "target klondike", "files app/main.cpp", "links screens_unplaced screens_home",
            "target app_unplaced", "files app/unplaced/A.cpp", "links table_unplaced",
            "target screens_unplaced", "files screens/unplaced/B.cpp", "links screens_home",
            "target table_unplaced", "files table/unplaced/C.cpp", "links ",
            "target screens_home", "files screens/home/D.cpp", "links "])
        code, out = self.run_check("--build", build)
        self.assertEqual(code, 1, out)
        self.assertIn("link klondike -> screens_unplaced: only tests and other unplaced pieces may link it", out)
        self.assertNotIn("link app_unplaced", out)


if __name__ == "__main__":
    unittest.main()
