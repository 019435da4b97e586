#!/usr/bin/env python3
"""Checks the layout rules on state reports (`--input "...; state FILE.json"`).

usage: layout_rules.py FILE.json...   one line per broken rule; exit status 1 if any.

Every visible widget lies inside the window, its text inside the widget, no two texts overlap, an
open dialog's buttons lie inside its panel, and in a level the board lies inside the play area and
fills at least 60 % of its limiting side. Widgets under an open dialog do not count: the player
cannot see or reach them.
"""
import json
import sys

SLACK = 2.0        # pixels a rectangle may pass an edge by (rounding of scaled layouts)
BOARD_SLACK = 4.0  # the board's corners are projected, so a little more
MIN_FILL = 0.6


def inside(inner, outer, slack=SLACK):
    return (inner["x"] >= outer["x"] - slack and inner["y"] >= outer["y"] - slack
            and inner["x"] + inner["w"] <= outer["x"] + outer["w"] + slack
            and inner["y"] + inner["h"] <= outer["y"] + outer["h"] + slack)


def overlap(a, b, slack=1.0):
    across = min(a["x"] + a["w"], b["x"] + b["w"]) - max(a["x"], b["x"])
    down = min(a["y"] + a["h"], b["y"] + b["h"]) - max(a["y"], b["y"])
    return across > slack and down > slack


def dialog_rules(shown, window):
    """An open dialog's buttons sit inside its panel: the largest widget it shows short of the
    whole window (the window-sized one is the dialog's blocker, not its panel)."""
    area = lambda w: w["rect"]["w"] * w["rect"]["h"]  # noqa: E731
    whole = lambda w: inside(window, w["rect"])  # noqa: E731
    panels = [w for w in shown if w.get("rect") and not whole(w)]
    if not panels:
        return
    panel = max(panels, key=area)
    for w in panels:
        if w is not panel and w.get("taps") and not inside(w["rect"], panel["rect"]):
            yield f"button {w['name']} {w['rect']} is not inside its dialog's panel {panel['name']}"


def broken_rules(report):
    window = {"x": 0, "y": 0, "w": report["window"]["w"], "h": report["window"]["h"]}
    shown = [w for w in report.get("widgets", []) if not w.get("covered")]
    if not shown:
        yield "no widgets reported"
    for w in shown:
        rect = w.get("rect")
        if not rect or not inside(rect, window):
            yield f"widget {w['name']} {rect} is not inside the window"
        text = w.get("text_rect")
        if w.get("text") and text and rect and not inside(text, rect):
            yield f"text {w['text']!r} of {w['name']} runs out of its widget"
    if report.get("dialog"):
        yield from dialog_rules(shown, window)
    texts = [w for w in shown if w.get("text") and w.get("text_rect")]
    for i, a in enumerate(texts):
        for b in texts[i + 1:]:
            if overlap(a["text_rect"], b["text_rect"]):
                yield f"texts of {a['name']} and {b['name']} overlap"
    if report.get("cubes") and "board_rect" in report and "play_area" in report:
        board, area = report["board_rect"], report["play_area"]
        if not inside(board, area, BOARD_SLACK):
            yield f"board {board} is not inside the play area {area}"
        fill = max(board["w"] / max(area["w"], 1.0), board["h"] / max(area["h"], 1.0))
        if fill < MIN_FILL:
            yield f"board fills {fill:.2f} of the play area"


def main(paths):
    problems = 0
    for path in paths:
        try:
            with open(path) as f:
                report = json.load(f)
        except (OSError, ValueError) as e:
            print(f"{path}: no readable state report ({e})")
            problems += 1
            continue
        tag = f"{path} ({report.get('scene')} {report['window']['w']}x{report['window']['h']})"
        for rule in broken_rules(report):
            print(f"{tag}: {rule}")
            problems += 1
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
