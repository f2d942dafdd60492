#!/usr/bin/env python3
"""scripts/play.sh: what it runs for the arguments given, and how loud its build is.

The script is run from a copy of the scripts folder in a scratch tree, with a stand-in `cmake`
on PATH and a stand-in `onslaught` that print what they were asked.
"""
import os
import pathlib
import shutil
import subprocess
import tempfile
import unittest

PLAY = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "play.sh"

FAKE_CMAKE = """#!/bin/sh
echo "cmake $*"
if [ -n "$CMAKE_FAILS" ] && [ "$1" = "--build" ]; then echo "compile error" >&2; exit 1; fi
"""

FAKE_ONSLAUGHT = """#!/bin/sh
echo "onslaught $*"
"""


def write_exe(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, encoding="utf-8")
    path.chmod(0o755)


def run_play(args, cmake_fails=False):
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        (root / "scripts").mkdir()
        shutil.copy(PLAY, root / "scripts" / "play.sh")
        write_exe(root / "bin" / "cmake", FAKE_CMAKE)
        write_exe(root / "build" / "release" / "app" / "onslaught", FAKE_ONSLAUGHT)
        env = dict(os.environ, PATH=f"{root / 'bin'}:{os.environ['PATH']}")
        if cmake_fails:
            env["CMAKE_FAILS"] = "1"
        done = subprocess.run(["bash", str(root / "scripts" / "play.sh"), *args], env=env,
                              capture_output=True, text=True, check=False)
    return done.returncode, done.stdout.splitlines(), done.stderr


class PlayScriptTest(unittest.TestCase):
    def test_runs_play_for_options_alone(self):
        cases = [
            ([], "onslaught play"),
            (["--seed", "7", "--fresh"], "onslaught play --seed 7 --fresh"),
            (["play", "--level", "3"], "onslaught play --level 3"),
            (["--help"], "onslaught --help"),
        ]
        for args, ran in cases:
            with self.subTest(args=args):
                code, out, _ = run_play(args)
                self.assertEqual(code, 0)
                self.assertEqual(out[-1], ran)
                self.assertTrue(any(line.startswith("cmake --build") for line in out), out)

    def test_quiet_keeps_the_build_quiet_too(self):
        code, out, err = run_play(["play", "--quiet"])
        self.assertEqual(code, 0)
        self.assertEqual(out, ["onslaught play --quiet"])
        self.assertEqual(err, "")

    def test_a_failed_quiet_build_shows_its_output(self):
        code, out, err = run_play(["--quiet"], cmake_fails=True)
        self.assertEqual(code, 1)
        self.assertEqual(out, [])
        self.assertIn("compile error", err)
        self.assertIn("cmake --build --preset release", err)


if __name__ == "__main__":
    unittest.main()
