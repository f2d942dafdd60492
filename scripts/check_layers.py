#!/usr/bin/env python3
"""Fails on an #include that breaks the layer rule.

Layers, lowest first: engine < platform < sdk < game < app. A file may include its own layer and
those below it, never one above. Inside the engine, engine/math includes only engine/math, and
engine/core only engine/core and engine/math: everything else in the engine builds on the core.
Tests under tests/<layer>/ follow the rule of <layer>; bench/ and fuzz/ may include any layer.

There are no exceptions: an include that breaks the rule is fixed, not listed.

Usage: scripts/check_layers.py [ROOT]   (default: the repository holding this script)
Prints one line per offending include ("file:line: ...") and exits 1 when there is any.
"""
import pathlib
import re
import sys

LAYERS = ["engine", "platform", "sdk", "game", "app"]
# Engine folders with a stricter rule: the folders each may include.
ENGINE_FLOORS = {"math": {"math"}, "core": {"core", "math"}}
# The folders of each layer, lowest first: a file may include its own folder and the folders
# listed before it; None for a layer whose folders are not ordered yet.
FOLDER_ORDER = {
    "engine": None,
    "platform": None,
    "sdk": ["core", "kavaro", "config", "attribution", "analytics", "quality", "revenue",
            "openads", "formats", "review", "dialogs", "notification", "startup"],
    "game": None,
    "app": None,
}
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
SOURCES = (".h", ".hpp", ".cpp", ".cc")


def place(rel):
    """(layer, engine folder) of a path inside the repository, or None outside the layers."""
    parts = rel.parts
    if parts and parts[0] == "tests" and len(parts) > 2:
        return (parts[1], None) if parts[1] in LAYERS else None
    if not parts or parts[0] not in LAYERS:
        return None
    folder = parts[1] if parts[0] == "engine" and len(parts) > 2 else None
    return parts[0], folder


def resolve(root, source, target):
    """The repository path an include names: by layer prefix, else next to the including file or
    in the tests' include folders."""
    first = pathlib.PurePosixPath(target).parts[0]
    if first in LAYERS:
        return pathlib.PurePosixPath(target)
    rel = source.relative_to(root)
    candidates = [source.parent / target]
    if rel.parts[0] == "tests" and len(rel.parts) > 2:
        candidates += [root / "tests" / rel.parts[1] / target, root / "tests" / target]
    for c in candidates:
        if c.is_file():
            return pathlib.PurePosixPath(c.resolve().relative_to(root.resolve()))
    return None


def problems(root, path):
    rel = path.relative_to(root)
    here = place(rel)
    if here is None:
        return
    layer, folder = here
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        m = INCLUDE.match(line)
        if not m:
            continue
        target = resolve(root, path, m.group(1))
        there = place(target) if target is not None else None
        if there is None:
            continue
        t_layer, t_folder = there
        if LAYERS.index(t_layer) > LAYERS.index(layer):
            yield f"{rel}:{number}: {layer} includes {t_layer} (a higher layer): {m.group(1)}"
        elif (layer == t_layer == "engine" and folder in ENGINE_FLOORS and
              t_folder not in ENGINE_FLOORS[folder]):
            allowed = " and ".join(f"engine/{f}" for f in sorted(ENGINE_FLOORS[folder]))
            yield f"{rel}:{number}: engine/{folder} includes only {allowed}: {m.group(1)}"


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    found = []
    for top in LAYERS + ["tests"]:
        for path in sorted((root / top).rglob("*")):
            if not (path.suffix in SOURCES and path.is_file()):
                continue
            found.extend(problems(root, path))
    for p in found:
        print(p)
    if found:
        print(f"layer check: {len(found)} include(s) break the layer rule", file=sys.stderr)
        return 1
    print("layer check: every include keeps to its layer")
    return 0


if __name__ == "__main__":
    sys.exit(main())
