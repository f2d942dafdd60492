#!/usr/bin/env python3
"""The layer check reports every breach of the layer rule, and nothing else."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check_layers.py"


def write_tree(root, files):
    for name, text in files.items():
        path = root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")


def run_check(files):
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        write_tree(root, files)
        done = subprocess.run([sys.executable, str(CHECK), str(root)], capture_output=True,
                              text=True, check=False)
    return done.returncode, done.stdout.splitlines()


class LayerCheckTest(unittest.TestCase):
    def test_reports_each_breach_with_file_and_line(self):
        code, lines = run_check({
            "engine/math/vec.h": '#include "engine/math/other.h"\n',
            "engine/core/a.cpp": ('#include "engine/core/a.h"\n#include "engine/math/vec.h"\n'
                                  '#include <vector>\n#include "engine/physics/world.h"\n'),
            "engine/math/b.cpp": '#include "engine/core/a.h"\n',
            "engine/physics/world.cpp": '#include "engine/ui/x.h"\n#include "engine/core/a.h"\n',
            "sdk/ads/ads.cpp": '#include "platform/x/x.h"\n#include "game/menu.h"\n',
            "app/main.cpp": '#include "game/menu.h"\n#include <fmt/format.h>\n',
            "platform/net.cpp": '#include <sdk/ads/ads.h>\n',
            "tests/engine/core/t.cpp": ('#include "engine/ui/x.h"\n'
                                        '#include "app/app_test_support.h"\n'),
            "tests/app/app_test_support.h": '#include "app/main.h"\n',
            "bench/b.cpp": '#include "app/main.h"\n',
        })
        self.assertEqual(code, 1)
        self.assertEqual(lines, [
            "engine/core/a.cpp:4: engine/core includes only engine/core and engine/math: "
            "engine/physics/world.h",
            "engine/math/b.cpp:1: engine/math includes only engine/math: engine/core/a.h",
            "platform/net.cpp:1: platform includes sdk (a higher layer): sdk/ads/ads.h",
            "sdk/ads/ads.cpp:2: sdk includes game (a higher layer): game/menu.h",
            "tests/engine/core/t.cpp:2: engine includes app (a higher layer): "
            "app/app_test_support.h",
        ])

    def test_a_tree_keeping_the_rule_passes(self):
        self.assertEqual(run_check({
            "engine/core/engine.cpp": '#include "engine/core/scene_manager.h"\n#include <memory>\n',
            "engine/launch/launch.cpp": '#include "engine/physics/world.h"\n',
            "engine/physics/world.cpp": '#include "engine/core/engine.h"\n',
            "game/menu.cpp": '#include "sdk/ads/ads.h"\n#include "engine/core/engine.h"\n',
            "tests/game/t.cpp": '#include "game/menu.h"\n#include "engine_fixture.h"\n',
            "tests/engine_fixture.h": '#include "engine/launch/launch.h"\n',
        }), (0, ["layer check: every include keeps to its layer"]))

    def test_the_sdk_reaches_platform_only_through_client_headers(self):
        client_rule = ("sdk includes only a vendor's client header (platform/<vendor>/<vendor>.h) "
                       "and platform/core/callback.h: ")
        code, lines = run_check({
            "sdk/ads/ads.cpp": ('#include "platform/admob/admob.h"\n'
                                '#include "platform/core/callback.h"\n'
                                '#include "platform/admob/admob_stand_in.h"\n'
                                '#include "platform/core/services.h"\n'
                                '#include "platform/world/world.h"\n'
                                '#include "platform/core/core.h"\n'
                                '#include <platform/max/max_world.h>\n'
                                '#include "sdk/ads/ads.h"\n'),
            "sdk/ads/ads.h": '#include "platform/admob/admob.h"\n#include "engine/core/engine.h"\n',
            # Outside sdk/ the platform layer is open to everything above it, the SDK's tests
            # included (they play the stand-ins).
            "tests/sdk/ads_test.cpp": '#include "platform/admob/admob_stand_in.h"\n',
            "game/menu.cpp": '#include "platform/core/services.h"\n',
            "app/main.cpp": '#include "platform/world/world.h"\n',
        })
        self.assertEqual(code, 1)
        self.assertEqual(lines, [
            "sdk/ads/ads.cpp:3: " + client_rule + "platform/admob/admob_stand_in.h",
            "sdk/ads/ads.cpp:4: " + client_rule + "platform/core/services.h",
            "sdk/ads/ads.cpp:5: " + client_rule + "platform/world/world.h",
            "sdk/ads/ads.cpp:6: " + client_rule + "platform/core/core.h",
            "sdk/ads/ads.cpp:7: " + client_rule + "platform/max/max_world.h",
        ])


if __name__ == "__main__":
    unittest.main()
