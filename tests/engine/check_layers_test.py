#!/usr/bin/env python3
"""The layer check on small made-up trees: it passes an include the order allows and names file,
line and include for one it forbids."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_layers.py")
# The order's sentence runs over lines; the next one names layers too, and must not count.
README = ("## Layout\n\nEngine layers, lowest first:\n`core` ← `input`, `i18n` ← `render` ← `ui`\n← `platform`.\n"
          "A `ui` widget uses `core`.\n")

# (file, its include, the reason expected in the report or None when allowed)
CASES = [
    ("engine/ui/image.cpp", '"engine/render/sprite.h"', None),
    ("engine/platform/sdl.cpp", '"engine/ui/text.h"', None),
    ("engine/render/joystick.cpp", '"engine/input/stick.h"', None),
    ("engine/render/ui.cpp", '"engine/ui/text.h"', "render is below ui"),
    ("engine/core/camera.cpp", '"engine/platform/screen.h"', "core is below platform"),
    ("engine/i18n/label.cpp", '"engine/input/stick.h"', "i18n and input are peers"),
    ("engine/ui/canvas.cpp", '"../platform/screen.h"', "ui is below platform"),
    ("engine/render/widget.cpp", '"engine/tween/tween.h"', "engine/tween/ is in no layer"),
    ("engine/core/log.cpp", '"game/core/coin.h"', "engine/ may not include game/"),
    ("game/world/car.cpp", '"app/options.h"', "game/ may not include app/"),
    ("game/world/car.cpp", '"demo/drive.h"', "game/ may not include demo/"),
    ("demo/drive.cpp", '"engine/ui/text.h"', None),
    ("app/main.cpp", '"game/world/car.h"', None),
    ("engine/platform/sdl.cpp", "<SDL.h>", None),
    ("engine/ui/window.cpp", "<SDL.h>", "only engine/platform/ includes SDL"),
    ("engine/platform/sdl.cpp", "<epoxy/gl.h>", "only engine/render/ includes epoxy/"),
    ("engine/render/device.cpp", "<epoxy/gl.h>", None),
    ("engine/render/stb.cpp", '"stb_image.h"', None),
    ("game/services/board.cpp", "<httplib.h>", "only engine/net/ and server/ include httplib.h"),
    ("server/api.cpp", "<httplib.h>", None),
]


def run(tree):
    with tempfile.TemporaryDirectory() as root:
        for path, text in tree.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr


class CheckLayers(unittest.TestCase):
    def test_each_include_is_judged_by_the_order(self):
        for path, include, reason in CASES:
            with self.subTest(path=path, include=include):
                target = include.strip('"<>')
                beside = os.path.normpath(os.path.join(os.path.dirname(path), target))
                tree = {"README.md": README, path: f"// one include\n#include {include}\n"}
                if target.startswith("engine/") or target.startswith("../"):
                    tree[target if target.startswith("engine/") else beside] = "#pragma once\n"
                code, output = run(tree)
                if reason is None:
                    self.assertEqual(code, 0, output)
                else:
                    self.assertEqual(code, 1, output)
                    self.assertIn(f"{path}:2: includes {target}: {reason}", output)

    def test_every_wrong_include_is_listed(self):
        code, output = run({
            "README.md": README,
            "engine/core/a.cpp": '#include "engine/ui/x.h"\n#include "engine/render/y.h"\n',
            "engine/ui/x.h": "", "engine/render/y.h": "",
        })
        self.assertEqual(code, 1)
        self.assertIn("engine/core/a.cpp:1: includes engine/ui/x.h", output)
        self.assertIn("engine/core/a.cpp:2: includes engine/render/y.h", output)

    def test_a_readme_without_the_order_is_an_error_not_a_pass(self):
        code, output = run({"README.md": "## Layout\n", "engine/core/a.cpp": ""})
        self.assertEqual(code, 2)
        self.assertIn('no line starting "Engine layers"', output)


if __name__ == "__main__":
    unittest.main()
