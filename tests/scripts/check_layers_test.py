#!/usr/bin/env python3
"""The layer check reports every breach of the layer rule and of a layer's folder order, and
nothing else."""
import importlib.util
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check_layers.py"
_spec = importlib.util.spec_from_file_location("check_layers", CHECK)
check_layers = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(check_layers)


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
            "engine/ui/x.h": "",
            "sdk/ads.cpp": '#include "platform/x/x.h"\n#include "game/menu.h"\n',
            "app/main.cpp": '#include "game/menu.h"\n#include <fmt/format.h>\n',
            "platform/net.cpp": '#include <sdk/ads/ads.h>\n',
            "tests/engine/core/t.cpp": ('#include "engine/ui/x.h"\n'
                                        '#include "app/app_test_support.h"\n'),
            "tests/app/app_test_support.h": '#include "app/main.h"\n',
            "bench/b.cpp": '#include "app/main.h"\n',
        })
        self.assertEqual(code, 1)
        self.assertEqual(lines, [
            "engine/core/a.cpp:4: engine/core includes engine/physics (after it in engine's folder "
            "order): engine/physics/world.h",
            "engine/math/b.cpp:1: engine/math includes engine/core (after it in engine's folder "
            "order): engine/core/a.h",
            "engine/physics/world.cpp:1: engine/physics includes engine/ui (after it in engine's "
            "folder order): engine/ui/x.h",
            "platform/net.cpp:1: platform includes sdk (a higher layer): sdk/ads/ads.h",
            "sdk/ads.cpp:2: sdk includes game (a higher layer): game/menu.h",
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
            "sdk/formats/ads.cpp": ('#include "platform/admob/admob.h"\n'
                                '#include "platform/core/callback.h"\n'
                                '#include "platform/admob/admob_stand_in.h"\n'
                                '#include "platform/core/services.h"\n'
                                '#include "platform/world/world.h"\n'
                                '#include "platform/core/core.h"\n'
                                '#include <platform/max/max_world.h>\n'
                                '#include "sdk/formats/ads.h"\n'),
            "sdk/formats/ads.h": '#include "platform/admob/admob.h"\n#include "engine/core/engine.h"\n',
            # Outside sdk/ the platform layer is open to everything above it, the SDK's tests
            # included (they play the stand-ins).
            "tests/sdk/ads_test.cpp": '#include "platform/admob/admob_stand_in.h"\n',
            "game/menu.cpp": '#include "platform/core/services.h"\n',
            "app/main.cpp": '#include "platform/world/world.h"\n',
        })
        self.assertEqual(code, 1)
        self.assertEqual(lines, [
            "sdk/formats/ads.cpp:3: " + client_rule + "platform/admob/admob_stand_in.h",
            "sdk/formats/ads.cpp:4: " + client_rule + "platform/core/services.h",
            "sdk/formats/ads.cpp:5: " + client_rule + "platform/world/world.h",
            "sdk/formats/ads.cpp:6: " + client_rule + "platform/core/core.h",
            "sdk/formats/ads.cpp:7: " + client_rule + "platform/max/max_world.h",
        ])


# A made-up layer order, so these cases stand whatever order the repository gives its folders.
ORDER = {"engine": ["math", "core", "ui"], "platform": None, "sdk": None,
         "game": ["common", "player", "tasks"], "app": None}


def check_tree(files, order=ORDER):
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        write_tree(root, files)
        return check_layers.check(root, order)


class FolderOrderTest(unittest.TestCase):
    def test_an_include_against_the_order_fails_with_file_and_line(self):
        cases = [
            # (including file, include, breach reported)
            ("game/common/a.cpp", "game/player/p.h",
             "game/common/a.cpp:2: game/common includes game/player (after it in game's folder "
             "order): game/player/p.h"),
            ("game/player/p.h", "game/tasks/t.h",
             "game/player/p.h:2: game/player includes game/tasks (after it in game's folder "
             "order): game/tasks/t.h"),
            ("game/tasks/t.h", "game/register_game.h",
             "game/tasks/t.h:2: game/tasks includes game/ (the top of game, above every folder): "
             "game/register_game.h"),
            ("engine/math/v.h", "engine/ui/u.h",
             "engine/math/v.h:2: engine/math includes engine/ui (after it in engine's folder "
             "order): engine/ui/u.h"),
            # Next to the including file, not by its layer path.
            ("engine/core/c.cpp", "../ui/u.h",
             "engine/core/c.cpp:2: engine/core includes engine/ui (after it in engine's folder "
             "order): ../ui/u.h"),
        ]
        for source, target, breach in cases:
            with self.subTest(source=source, target=target):
                tree = {"game/common/a.cpp": "", "game/player/p.h": "", "game/tasks/t.h": "",
                        "game/register_game.h": "", "engine/math/v.h": "", "engine/ui/u.h": "",
                        "engine/core/c.cpp": ""}
                tree[source] = f'#include <vector>\n#include "{target}"\n'
                self.assertEqual(check_tree(tree), [breach])

    def test_includes_keeping_the_order_pass(self):
        self.assertEqual(check_tree({
            "game/tasks/t.cpp": ('#include "game/tasks/t.h"\n#include "game/player/p.h"\n'
                                 '#include "game/common/a.h"\n#include "engine/ui/u.h"\n'),
            "game/register_game.cpp": '#include "game/tasks/t.h"\n#include "game/common/a.h"\n',
            "engine/ui/u.h": '#include "engine/math/v.h"\n#include "engine/core/c.h"\n',
            # A layer without an order yet is held to the layer rule alone.
            "sdk/ads/a.cpp": '#include "sdk/zeta/z.h"\n',
            "sdk/zeta/z.cpp": '#include "sdk/ads/a.h"\n',
            # Tests follow their layer's rule only.
            "tests/game/common/t.cpp": '#include "game/tasks/t.h"\n',
        }), [])

    def test_a_folder_missing_from_its_order_fails(self):
        self.assertEqual(check_tree({
            "game/common/a.cpp": '#include "game/extra/e.h"\n',
            "game/extra/e.cpp": '#include "game/tasks/t.h"\n',
            "game/tasks/t.h": "",
            "game/extra/docs/notes.txt": "",
            "game/empty/readme.md": "",  # no sources: not a folder of code
            "sdk/unordered/s.cpp": "",  # a layer with no entry has no order yet
        }, {layer: folders for layer, folders in ORDER.items() if layer != "sdk"}), ["game/extra: folder missing from game's folder order "
             "(FOLDER_ORDER in scripts/check_layers.py)"])

    def test_the_repository_table_names_layers_and_each_folder_once(self):
        self.assertLessEqual(set(check_layers.FOLDER_ORDER), set(check_layers.LAYERS))
        for layer, folders in check_layers.FOLDER_ORDER.items():
            if folders is not None:
                self.assertEqual(len(folders), len(set(folders)), layer)
        # Everything in the engine builds on its maths and its core.
        self.assertEqual(check_layers.FOLDER_ORDER["engine"][:2], ["math", "core"])


if __name__ == "__main__":
    unittest.main()
