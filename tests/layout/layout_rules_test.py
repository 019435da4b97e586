#!/usr/bin/env python3
"""The layout checker on small hand-made reports: a clean one keeps every rule, and each fault
breaks the rule it should."""
import copy
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from layout_rules import broken_rules  # noqa: E402


def rect(x, y, w, h):
    return {"x": x, "y": y, "w": w, "h": h}


CLEAN = {
    "scene": "MainGame", "window": {"w": 400, "h": 800}, "dialog": None,
    "widgets": [
        {"name": "Score", "rect": rect(10, 10, 100, 40), "text": "Score: 0", "text_rect": rect(15, 20, 80, 20)},
        {"name": "Hint", "rect": rect(290, 10, 100, 40), "text": "Hint", "text_rect": rect(320, 20, 40, 20),
         "taps": True},
    ],
    "cubes": [{"name": "PK_0000_101", "x": 200, "y": 400, "hit": True}],
    "play_area": rect(0, 100, 400, 600), "board_rect": rect(50, 200, 300, 300),
}


def with_change(change):
    report = copy.deepcopy(CLEAN)
    change(report)
    return report


def set_in(path, value):
    def change(report):
        target = report
        for key in path[:-1]:
            target = target[key]
        target[path[-1]] = value
    return change


def open_dialog(button_rect):
    def change(report):
        report["dialog"] = "Final"
        for w in report["widgets"]:
            w["covered"] = True
        report["widgets"] += [
            {"name": "Final", "rect": rect(0, 0, 400, 800), "text": "", "taps": True},
            {"name": "Final/Back", "rect": rect(50, 200, 300, 300), "text": ""},
            {"name": "Final/Next", "rect": button_rect, "text": "", "taps": True},
        ]
    return change


CASES = [
    ("a widget off the window", set_in(["widgets", 0, "rect"], rect(-20, 10, 100, 40)), "not inside the window"),
    ("a text out of its widget", set_in(["widgets", 1, "text_rect"], rect(320, 20, 90, 20)), "runs out of"),
    ("two texts on one another", set_in(["widgets", 1, "text_rect"], rect(60, 20, 40, 20)), "overlap"),
    ("the board past the play area", set_in(["board_rect"], rect(50, 60, 300, 300)), "not inside the play area"),
    ("a small board", set_in(["board_rect"], rect(150, 350, 100, 100)), "board fills"),
    ("a button off its dialog", open_dialog(rect(300, 450, 80, 40)), "not inside its dialog's panel"),
    ("no widgets", set_in(["widgets"], []), "no widgets"),
]


def main():
    failures = 0
    clean = list(broken_rules(CLEAN))
    if clean:
        print(f"FAIL the clean report breaks {clean}")
        failures += 1
    fine_dialog = list(broken_rules(with_change(open_dialog(rect(100, 420, 80, 40)))))
    if fine_dialog:
        print(f"FAIL a dialog with its button inside breaks {fine_dialog}")
        failures += 1
    for what, change, expected in CASES:
        broken = list(broken_rules(with_change(change)))
        if not any(expected in rule for rule in broken):
            print(f"FAIL {what}: expected a rule with {expected!r}, got {broken}")
            failures += 1
    print(f"layout checker: {len(CASES) + 2 - failures}/{len(CASES) + 2} cases as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
