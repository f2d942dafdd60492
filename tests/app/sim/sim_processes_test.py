#!/usr/bin/env python3
"""Runs `onslaught sim` as processes: a run killed part-way and resumed equals an uninterrupted
one, the progress line stays off when stderr is not a terminal, `mpirun -n 1` and `mpirun -n 4`
give the same rows, and the report opens in headless Chromium with every chart drawn and no
console errors.

  sim_processes_test.py --bin ONSLAUGHT PART [--mpiexec MPIRUN]
PART: resume, ranks or report. Exit 77 (skipped) when the tool a part needs is missing."""

import argparse
import json
import os
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

SKIP = 77
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..")
with open(os.path.join(ROOT, "content", "world.json"), encoding="utf-8") as f:
    ADS_CONFIG = json.load(f)["remoteConfig"]["values"]["AdsConfig"]

POPULATION = {
    "players": 6,
    "days": 2,
    "habits": {"launchesPerDay": 2, "launchMinutes": 3, "returnChance": 1,
               "localHour": {"uniform": {"min": 9, "max": 20}}},
    "consent": {"categorical": [{"value": "accept", "weight": 3},
                                {"value": "decline", "weight": 1}]},
    "services": {"revenue": {"interstitial": {"tier1": 0.01, "tier2": 0.004, "tier3": 0.001}}},
}


def dump(db_file):
    db = sqlite3.connect(db_file)
    tables = [t for (t,) in db.execute(
        "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")]
    out = {t: db.execute(f"SELECT * FROM {t} ORDER BY rowid").fetchall() for t in tables}
    db.close()
    return out


def check(condition, message):
    if not condition:
        print("FAILED: " + message)
        sys.exit(1)


def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, timeout=600, **kw)


def part_resume(args, tmp, population):
    whole = os.path.join(tmp, "whole")
    r = run([args.bin, "sim", "--population", population, "--players", "40", "--jobs", "1",
             "--out", whole])
    check(r.returncode == 0, "uninterrupted run: " + r.stderr)
    check(r.stderr == "", "the progress line went to a stderr that is not a terminal: " + r.stderr)
    # On a terminal it is there, rewritten in place.
    master, slave = os.openpty()
    p = subprocess.Popen([args.bin, "sim", "--population", population, "--players", "8",
                          "--jobs", "2", "--out", os.path.join(tmp, "tty")],
                         stdout=subprocess.DEVNULL, stderr=slave)
    os.close(slave)
    seen = b""
    while True:
        try:
            chunk = os.read(master, 4096)
        except OSError:
            break
        if not chunk:
            break
        seen += chunk
    p.wait()
    os.close(master)
    check(p.returncode == 0, "the run on a terminal failed")
    check(re.search(rb"\rplayers \d+/8 +launches \d+", seen) is not None,
          "no progress line on a terminal: " + repr(seen[:200]))
    cut = os.path.join(tmp, "cut")
    p = subprocess.Popen([args.bin, "sim", "--population", population, "--players", "40",
                          "--jobs", "1", "--out", cut, "--quiet"])
    shards = os.path.join(cut, "shards")
    deadline = time.time() + 120
    while time.time() < deadline and p.poll() is None:
        if os.path.isdir(shards) and any(f.endswith(".rows") for f in os.listdir(shards)):
            break
        time.sleep(0.005)
    check(p.poll() is None, "the run ended before it could be killed")
    p.send_signal(signal.SIGKILL)
    p.wait()
    check(not os.path.exists(os.path.join(cut, "results.db")), "a killed run wrote results")
    done = [f for f in os.listdir(shards) if f.endswith(".rows")]
    check(0 < len(done) < 40, f"{len(done)} of 40 shards finished before the kill")
    r = run([args.bin, "sim", "--resume", cut, "--jobs", "3"])
    check(r.returncode == 0, "resume: " + r.stderr)
    check(re.search(r"\d+ shards resumed", r.stdout) is not None, "resume took no shards: " + r.stdout)
    check(dump(os.path.join(cut, "results.db")) == dump(os.path.join(whole, "results.db")),
          "the resumed run's rows differ from the uninterrupted run's")
    print(f"resume: killed after {len(done)} of 40 shards; resumed rows equal")


def part_ranks(args, tmp, population):
    if not args.mpiexec or shutil.which(args.mpiexec) is None:
        print("no mpirun: skipped")
        sys.exit(SKIP)
    env = dict(os.environ, OMPI_ALLOW_RUN_AS_ROOT="1", OMPI_ALLOW_RUN_AS_ROOT_CONFIRM="1")
    outs = {}
    for n in (1, 4):
        out = os.path.join(tmp, f"ranks{n}")
        r = run([args.mpiexec, "-n", str(n), "--oversubscribe", args.bin, "sim", "--population",
                 population, "--players", "10", "--jobs", "2", "--out", out, "--quiet"], env=env)
        check(r.returncode == 0, f"mpirun -n {n}: {r.stdout} {r.stderr}")
        outs[n] = dump(os.path.join(out, "results.db"))
        check(len(outs[n]["players"]) == 10, f"mpirun -n {n}: {len(outs[n]['players'])} players")
    check(outs[1] == outs[4], "mpirun -n 1 and -n 4 give different rows")
    print("ranks: -n 1 and -n 4 give the same rows")


def part_report(args, tmp, population):
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    if chromium is None:
        print("no chromium: skipped")
        sys.exit(SKIP)
    # Two variants, so every chart (the paired differences too) is drawn.
    variants = []
    for name, session in (("from2", 2), ("from3", 3)):
        config = {"AdsConfig": json.loads(json.dumps(ADS_CONFIG))}
        for placement in config["AdsConfig"].values():
            if "StartFromSession" in placement["Inter"]:
                placement["Inter"]["StartFromSession"] = session
        path = os.path.join(tmp, name + ".json")
        with open(path, "w") as f:
            json.dump(config, f)
        variants += ["--variant", f"{name}={path}"]
    out = os.path.join(tmp, "report")
    r = run([args.bin, "sim", "--population", population, "--out", out, "--quiet"] + variants)
    check(r.returncode == 0, r.stderr)
    report = os.path.join(out, "report.html")
    html = open(report, encoding="utf-8").read()
    outside_scripts = re.sub(r"<script>.*?</script>", "", html, flags=re.S)
    check(re.search(r"<(script|link|img|iframe)[^>]*(src|href)=", outside_scripts) is None,
          "the page loads something from outside itself")
    charts = len(re.findall(r'<div class="chart" id="chart-\d+"></div>', html))
    check(charts >= 11, f"{charts} charts in the page")
    r = run([chromium, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
             "--virtual-time-budget=20000", "--enable-logging=stderr", "--v=0",
             "--user-data-dir=" + os.path.join(tmp, "chromium"), "--dump-dom",
             "file://" + os.path.abspath(report)])
    dom = r.stdout
    check(f'data-charts="{charts}/{charts}"' in dom, "not every chart was drawn: " +
          (re.search(r'id="status">[^<]*', dom) or [""])[0])
    check('data-errors="0"' in dom, "the page reported errors")
    for i in range(charts):
        m = re.search(rf'<div [^>]*id="chart-{i}"[^>]*data-rendered="yes"[^>]*>(.*?)</svg>',
                      dom, re.S)
        check(m is not None and "<path" in m.group(1), f"chart {i} drew nothing")
    console = [l for l in r.stderr.splitlines() if "CONSOLE" in l or "Uncaught" in l]
    check(not console, "console messages: " + "\n".join(console))
    print(f"report: {charts} of {charts} charts drawn, no console errors")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True)
    ap.add_argument("--mpiexec", default="")
    ap.add_argument("part", choices=["resume", "ranks", "report"])
    args = ap.parse_args()
    tmp = tempfile.mkdtemp(prefix="onslaught_sim_")
    try:
        population = os.path.join(tmp, "population.json")
        with open(population, "w") as f:
            json.dump(POPULATION, f)
        {"resume": part_resume, "ranks": part_ranks, "report": part_report}[args.part](
            args, tmp, population)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
