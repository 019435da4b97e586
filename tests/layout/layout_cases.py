#!/usr/bin/env python3
"""The layout rules on every screen at every size: the game runs headless through scripted
input, each case writes a state report, and layout_rules.py checks it.

usage: layout_cases.py BINARY OUT_DIR [--jobs N] [--only SUBSTRING]

A case is a scene at a window size, named "scene@WxH" (the menu, the level grid, a challenge and
an adventure level, the menu's help and mode panels, the final dialog of a level cleared by taps),
or a relayout: the scene turned to landscape and back, each report checked by the rules and
against a fresh run at that size. One line per case (ok, XFAIL, FAIL, XPASS); exit status 1 on
any FAIL or XPASS. The reports stay in OUT_DIR.
"""
import argparse
import json
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from layout_rules import broken_rules  # noqa: E402

SIZES = ["390x844", "360x780", "1080x1920", "1080x2436", "768x1024", "1280x720", "844x390"]
PORTRAIT, LANDSCAPE = "390x844", "844x390"

# The scenes reached straight from the command line: arguments and the wait before the report
# (the menu's entrance and a level's fly-in are over by then).
SCENES = {
    "menu": (["--scene", "Menu"], 2.0),
    "grid": (["--scene", "LevelChallenge"], 2.0),
    "challenge": (["--level", "1", "--seed", "4"], 9.0),
    "adventure": (["--theme", "1", "--level", "1", "--seed", "4"], 9.0),
}
# The menu's panels: the button that opens each and the dialog it opens.
PANELS = {"help": ("MenuGroup/pb_help", "Help"), "mode": ("MenuGroup/pb_mode", "SubModeMenu")}
# The smallest level, cleared by taps for its final dialog.
FINAL_LEVEL = ["--level", "0", "--seed", "4"]
RELAYOUT_SCENES = ["menu", "challenge"]
RECT_SLACK = 1.0

# Cases that break a rule until other work lands: case -> (text of the rule it breaks, why). Such
# a case is an XFAIL only while every rule it breaks contains that text; when it breaks none it
# is an XPASS and fails the test, so whoever lands the fix takes it off this list.
KNOWN = {}
SHOWN_LINES = 8  # of a case's broken rules


def size_of(text):
    w, h = text.split("x")
    return int(w), int(h)


class Runner:
    def __init__(self, binary, out):
        self.binary = binary
        self.out = out

    def report(self, tag, size, args, steps):
        """Runs the game with `steps` and a state report at the end; (report, problem)."""
        path = os.path.join(self.out, tag + ".json")
        prefs = os.path.join(self.out, tag + ".prefs.json")
        for f in (path, prefs):
            if os.path.exists(f):
                os.remove(f)
        script = "; ".join(steps + [f"state {path}"])
        command = [self.binary, "--headless", "--size", size, "--prefs", prefs, *args, "--input", script]
        run = subprocess.run(command, capture_output=True, text=True, timeout=120)
        if run.returncode != 0:
            return None, f"the run ended with status {run.returncode}: {run.stderr.strip()[-400:]}"
        if run.stderr.strip():
            return None, f"the run wrote to stderr: {run.stderr.strip()[:400]}"
        try:
            with open(path) as f:
                return json.load(f), None
        except (OSError, ValueError) as e:
            return None, f"no readable state report ({e})"


def centre(rect):
    return f"{round(rect['x'] + rect['w'] / 2)},{round(rect['y'] + rect['h'] / 2)}"


def widget(report, name):
    return next((w for w in report["widgets"] if w["name"] == name), None)


def rules(report):
    return list(broken_rules(report))


def scene_case(runner, scene, size):
    args, wait = SCENES[scene]
    report, problem = runner.report(f"{scene}@{size}", size, args, [f"wait {wait}"])
    return [problem] if problem else rules(report)


def panel_case(runner, panel, size):
    """Opens a menu panel by tapping its button where a first report says it is."""
    button, dialog = PANELS[panel]
    args, wait = SCENES["menu"]
    menu, problem = runner.report(f"{panel}@{size}.menu", size, args, [f"wait {wait}"])
    if problem:
        return [problem]
    found = widget(menu, button)
    if found is None:
        return [f"no {button} in the menu"]
    steps = [f"wait {wait}", f"tap {centre(found['rect'])}", "wait 1"]
    report, problem = runner.report(f"{panel}@{size}", size, args, steps)
    if problem:
        return [problem]
    if report["dialog"] != dialog:
        return [f"tapping {button} opened {report['dialog']}, not {dialog}"]
    return rules(report)


def pair_in_reach(report):
    """Two cubes a tap now reaches that the level's mode removes together (or a King alone)."""
    cubes = [c for c in report["cubes"] if c["hit"]]
    value = lambda c: int(c["name"].rsplit("_", 1)[1]) % 100  # noqa: E731
    pyramid = report["mode"] == "pyramid"
    for c in cubes:
        if pyramid and value(c) == 13:
            return [c]
    for i, a in enumerate(cubes):
        for b in cubes[i + 1:]:
            if (value(a) + value(b) == 13) if pyramid else (value(a) == value(b)):
                return [a, b]
    return None


def final_case(runner, size):
    """Clears the smallest level pair by pair, each pair found in the report of the run so far."""
    steps = ["wait 9"]
    for round_ in range(60):
        report, problem = runner.report(f"final@{size}", size, FINAL_LEVEL, steps)
        if problem:
            return [problem]
        if report["dialog"]:
            if report["cards_left"] != 0:
                return [f"the dialog {report['dialog']} opened with {report['cards_left']} cards left"]
            return rules(report)
        if report["cards_left"] == 0:
            steps.append("wait 1")  # the end of the level is on its way
            continue
        pair = pair_in_reach(report)
        if pair is None:
            return [f"no pair in reach with {report['cards_left']} cards left"]
        for cube in pair:
            steps += [f"tap {round(cube['x'])},{round(cube['y'])}", "wait 0.3"]
        steps.append("wait 1")
    return ["no final dialog after clearing the level"]


def differences(turned, fresh):
    """Where a report after a turn differs from a fresh run's at that size."""
    out = []
    if turned["dialog"] != fresh["dialog"]:
        out.append(f"dialog {turned['dialog']} after the turn, {fresh['dialog']} in a fresh run")

    def near(a, b):
        return all(abs(a[k] - b[k]) <= RECT_SLACK for k in ("x", "y", "w", "h"))

    area, fresh_area = turned.get("play_area"), fresh.get("play_area")
    if (area is None) != (fresh_area is None) or (area and not near(area, fresh_area)):
        out.append(f"play area {area} after the turn, {fresh_area} in a fresh run")
    mine = {w["name"]: w for w in turned["widgets"]}
    theirs = {w["name"]: w for w in fresh["widgets"]}
    for name in sorted(set(mine) ^ set(theirs)):
        out.append(f"widget {name} only {'after the turn' if name in mine else 'in a fresh run'}")
    for name in sorted(set(mine) & set(theirs)):
        for key in ("rect", "text_rect"):
            a, b = mine[name].get(key), theirs[name].get(key)
            if (a is None) != (b is None) or (a and not near(a, b)):
                out.append(f"{key} of {name}: {a} after the turn, {b} in a fresh run")
    return out


def relayout_case(runner, scene, start, turned_to):
    """The scene at `start`, turned to `turned_to` and back: each report keeps the rules and
    equals a fresh run's at its size."""
    args, wait = SCENES[scene]
    tag = f"relayout-{scene}@{start}"
    steps = [f"wait {wait}", f"resize {turned_to}", "wait 1", f"state {runner.out}/{tag}.turned.json",
             f"resize {start}", "wait 1"]
    back, problem = runner.report(tag, start, args, steps)
    if problem:
        return [problem]
    with open(f"{runner.out}/{tag}.turned.json") as f:
        turned = json.load(f)
    out = []
    for name, report, size, seconds in (("turned", turned, turned_to, wait + 1), ("back", back, start, wait + 2)):
        fresh, problem = runner.report(f"{tag}.fresh-{name}", size, args, [f"wait {seconds}"])
        if problem:
            return [problem]
        out += [f"{name}: {rule}" for rule in rules(report)]
        out += [f"{name}: {d}" for d in differences(report, fresh)]
    return out


def cases():
    """(name, function, arguments) of every case."""
    out = []
    for size in SIZES:
        for scene in SCENES:
            out.append((f"{scene}@{size}", scene_case, (scene, size)))
        for panel in PANELS:
            out.append((f"{panel}@{size}", panel_case, (panel, size)))
        out.append((f"final@{size}", final_case, (size,)))
    for scene in RELAYOUT_SCENES:
        out.append((f"relayout-{scene}@{PORTRAIT}", relayout_case, (scene, PORTRAIT, LANDSCAPE)))
    return out


def verdict(name, broken):
    """(status, lines) of a case from the rules it breaks and the known list."""
    known = KNOWN.get(name)
    if not broken:
        if known:
            return "XPASS", [f"keeps every rule now: take it off KNOWN ({known[1]})"]
        return "ok", []
    if known and all(known[0] in rule for rule in broken):
        return "XFAIL", [f"{known[1]}: {broken[0]}"]
    return "FAIL", broken


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("binary")
    parser.add_argument("out")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--only", default="", help="run the cases whose name contains this")
    options = parser.parse_args()
    os.makedirs(options.out, exist_ok=True)
    runner = Runner(os.path.abspath(options.binary), os.path.abspath(options.out))
    chosen = [c for c in cases() if options.only in c[0]]
    stale = sorted(set(KNOWN) - {c[0] for c in cases()})
    with ThreadPoolExecutor(max_workers=max(1, options.jobs)) as pool:
        results = list(pool.map(lambda c: (c[0], c[1](runner, *c[2])), chosen))
    counts = {}
    for name, broken in results:
        status, lines = verdict(name, broken)
        counts[status] = counts.get(status, 0) + 1
        print(f"{status:5} {name}")
        for line in lines[:SHOWN_LINES]:
            print(f"      {line}")
        if len(lines) > SHOWN_LINES:
            print(f"      ... and {len(lines) - SHOWN_LINES} more")
    for name in stale:
        print(f"FAIL  {name}: on the known list but no such case")
    summary = ", ".join(f"{n} {s}" for s, n in sorted(counts.items()))
    print(f"layout rules: {len(results)} cases: {summary}")
    return 1 if counts.get("FAIL") or counts.get("XPASS") or stale else 0


if __name__ == "__main__":
    sys.exit(main())
