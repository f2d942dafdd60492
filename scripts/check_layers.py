#!/usr/bin/env python3
"""Fails on an #include that breaks the layer rule or a layer's folder order.

Layers, lowest first: engine < platform < sdk < game < view < app. A file may include its own
layer and those below it, never one above. The SDK reaches the platform layer only through a
vendor's client header (platform/<vendor>/<vendor>.h) and platform/core/callback.h, never a
stand-in or a World section.

Inside a layer the folders have an order too (FOLDER_ORDER, lowest first): a file may include its
own folder and the folders listed before it, never one listed after it. Files directly in a layer's
own folder (engine/register_engine.cpp, app/cli.cpp) stand above every folder of the layer: they may
include any of them, and no folder may include them. A folder missing from its layer's list is an
error, so a new folder is given its place when it is made. A layer whose entry is None (or that has
no entry) has no folder order yet and is checked by the layer rule alone.

Tests under tests/<layer>/ follow the layer rule of <layer>; bench/ and fuzz/ may include any layer.

There are no exceptions: an include that breaks the rule is fixed, not listed.

Usage: scripts/check_layers.py [ROOT]   (default: the repository holding this script)
Prints one line per offending include ("file:line: ...") or folder and exits 1 when there is any.
"""
import pathlib
import re
import sys

LAYERS = ["engine", "platform", "sdk", "game", "view", "app"]
# Each layer's folders, lowest first; the reasons are in docs/architecture.md ("Folder order").
FOLDER_ORDER = {
    "engine": ["math", "core", "json", "text", "resources", "device", "prefs", "settings", "meta",
               "content", "input", "animation", "audio", "navigation", "physics", "rendering",
               "ui", "launch"],
    # The stand-in machinery, then the World (the phone, its connection and the sections vendors
    # register), then the vendors: ads before the two networks sharing it, AdMob before the
    # native-ad view it serves.
    "platform": ["core", "world", "ads", "admob", "max", "native", "android", "appsflyer",
                 "bytebrew", "firebase", "play", "ump"],
    "sdk": ["core", "kavaro", "config", "attribution", "analytics", "quality", "revenue",
            "openads", "formats", "review", "dialogs", "notification", "startup"],
    # What every folder shares, the scene flow and the SDK's link, then the props and menus; the
    # two registries everything reaches (the gameplay scene's and the level screens') low, the
    # kits, the level flow, the rig, the timer and the tasks above them, the open world last.
    "game": ["common", "scene", "sdk_link", "sound", "cameras", "props", "creatures", "menus",
             "checks", "level_selection", "gameplay", "ui", "kits", "levels", "player", "timer",
             "tasks", "roam"],
    # The view has no folders yet: its files sit at its top; a folder made in it is given its place.
    "view": [],
    # What the game did (story), the input script and the autopilot that drive a launch, the
    # launch itself (App, its options, the embedded content, Play), then the simulator and the
    # window built on it; the command line at app/'s top dispatches to all of them.
    "app": ["story", "script", "autopilot", "launch", "sim", "window"],
}
# The platform headers the SDK may include besides the vendors' client headers, and the platform
# folders that are no vendor (their <folder>/<folder>.h is no client header).
SDK_PLATFORM_HEADERS = {"platform/core/callback.h"}
NOT_VENDORS = {"core", "world"}
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
SOURCES = (".h", ".hpp", ".cpp", ".cc")
TOP = "."  # the folder name of a file directly in its layer's folder


def place(rel):
    """(layer, folder) of a path inside the repository, or None outside the layers. The folder is
    TOP for a file directly in its layer's folder, None for a test."""
    parts = rel.parts
    if parts and parts[0] == "tests" and len(parts) > 2:
        return (parts[1], None) if parts[1] in LAYERS else None
    if not parts or parts[0] not in LAYERS:
        return None
    return parts[0], parts[1] if len(parts) > 2 else TOP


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


def sdk_platform_problem(rel, target):
    """Why an SDK source may not include `target`, or None: the SDK reaches a vendor only
    through its client header, platform/<vendor>/<vendor>.h."""
    if rel.parts[0] != "sdk" or target.parts[0] != "platform":
        return None
    if str(target) in SDK_PLATFORM_HEADERS:
        return None
    if (len(target.parts) == 3 and target.parts[1] not in NOT_VENDORS and
            target.parts[2] == target.parts[1] + ".h"):
        return None
    return ("sdk includes only a vendor's client header (platform/<vendor>/<vendor>.h) and " +
            ", ".join(sorted(SDK_PLATFORM_HEADERS)))


def rank(order, layer, folder):
    """Where a folder stands in its layer's order: its index, len(order) for TOP."""
    return len(order[layer]) if folder == TOP else order[layer].index(folder)


def problems(root, path, order):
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
        client = sdk_platform_problem(rel, target)
        if client is not None:
            yield f"{rel}:{number}: {client}: {m.group(1)}"
        if LAYERS.index(t_layer) > LAYERS.index(layer):
            yield f"{rel}:{number}: {layer} includes {t_layer} (a higher layer): {m.group(1)}"
            continue
        if t_layer != layer or folder is None or folder == t_folder or order.get(layer) is None:
            continue
        if folder != TOP and folder not in order[layer]:
            continue  # reported once for the folder
        if t_folder != TOP and t_folder not in order[layer]:
            continue  # reported for the folder when it holds files; else a missing header
        if rank(order, layer, t_folder) > rank(order, layer, folder):
            what = (f"{layer}/ (the top of {layer}, above every folder)" if t_folder == TOP else
                    f"{layer}/{t_folder} (after it in {layer}'s folder order)")
            yield f"{rel}:{number}: {layer}/{folder} includes {what}: {m.group(1)}"


def unordered_folders(root, order):
    """One line per folder of an ordered layer that holds sources but is missing from its order."""
    for layer in LAYERS:
        if order.get(layer) is None or not (root / layer).is_dir():
            continue
        for folder in sorted(p for p in (root / layer).iterdir() if p.is_dir()):
            if folder.name in order[layer]:
                continue
            if any(p.suffix in SOURCES for p in folder.rglob("*")):
                yield (f"{layer}/{folder.name}: folder missing from {layer}'s folder order "
                       f"(FOLDER_ORDER in scripts/check_layers.py)")


def check(root, order=None):
    """Every breach under root, as the lines the check prints."""
    order = FOLDER_ORDER if order is None else order
    root = pathlib.Path(root)
    found = list(unordered_folders(root, order))
    for top in LAYERS + ["tests"]:
        for path in sorted((root / top).rglob("*")):
            if not (path.suffix in SOURCES and path.is_file()):
                continue
            found.extend(problems(root, path, order))
    return found


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    found = check(root)
    for p in found:
        print(p)
    if found:
        print(f"layer check: {len(found)} include(s) or folder(s) break the layer rule",
              file=sys.stderr)
        return 1
    print("layer check: every include keeps to its layer")
    return 0


if __name__ == "__main__":
    sys.exit(main())
