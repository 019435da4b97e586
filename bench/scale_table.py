#!/usr/bin/env python3
"""Turns the benchmark results (Google Benchmark JSON) into the scale table and its plot.

    scale_table.py RESULTS.json OUT_DIR

Prints the four figures of bench/scale_bench.cpp at each board size with the growth from one
size to the next, writes OUT_DIR/scale.md and, when matplotlib is there, OUT_DIR/scale.png.
"""
import json
import os
import sys

FIGURES = [
    ("BM_ScaleBuild", "build"),
    ("BM_ScaleFrame", "frame"),
    ("BM_ScaleTap", "tap"),
    ("BM_ScaleBoardStep", "board step"),
]


def load(path):
    with open(path) as f:
        doc = json.load(f)
    times = {}  # (figure, cubes) -> microseconds of CPU time
    for b in doc["benchmarks"]:
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        name, _, arg = b.get("run_name", b["name"]).partition("/")
        arg = arg.split("/")[0]
        if not arg.isdigit():
            continue
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b.get("time_unit", "ns")]
        times[(name, int(arg))] = b["cpu_time"] * scale
    return times, doc.get("context", {})


def table(times):
    sizes = sorted({n for (_, n) in times})
    head = "| cubes | growth |" + "".join(f" {label} µs | growth |" for _, label in FIGURES)
    rule = "|---:|---:|" + "---:|---:|" * len(FIGURES)
    rows = [head, rule]
    for i, n in enumerate(sizes):
        grow = f"×{n / sizes[i - 1]:.2f}" if i else ""
        row = f"| {n} | {grow} |"
        for key, _ in FIGURES:
            t = times.get((key, n))
            prev = times.get((key, sizes[i - 1])) if i else None
            row += f" {t:.2f} |" if t is not None else " – |"
            row += f" ×{t / prev:.2f} |" if t is not None and prev else " |"
        rows.append(row)
    return sizes, "\n".join(rows)


def plot(times, sizes, path):
    try:
        import matplotlib

        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        print("scale: matplotlib missing (apt-get install python3-matplotlib), no plot")
        return False
    fig, ax = plt.subplots(figsize=(7, 4.5), dpi=110)
    for key, label in FIGURES:
        pts = [(n, times[(key, n)]) for n in sizes if (key, n) in times]
        if pts:
            ax.plot([p[0] for p in pts], [p[1] for p in pts], marker="o", label=label)
    # A line that grows as the cube count does, through the frame's first point.
    first = times.get((FIGURES[1][0], sizes[0]))
    if first:
        ax.plot(sizes, [first * n / sizes[0] for n in sizes], linestyle=":", color="grey", label="∝ cubes")
    ax.set_xscale("log")
    ax.set_yscale("log")
    ax.set_xticks(sizes)
    ax.set_xticklabels([str(n) for n in sizes])
    ax.set_xlabel("cubes on the board")
    ax.set_ylabel("CPU time, µs")
    ax.set_title("Orbit Pairs logic by board size")
    ax.grid(True, which="both", alpha=0.3)
    ax.legend()
    fig.tight_layout()
    fig.savefig(path)
    return True


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    times, context = load(sys.argv[1])
    if not times:
        print("scale: no scale benchmarks in", sys.argv[1])
        return 1
    sizes, text = table(times)
    print(text)
    os.makedirs(sys.argv[2], exist_ok=True)
    md = os.path.join(sys.argv[2], "scale.md")
    with open(md, "w") as f:
        f.write("# Logic by board size\n\n")
        f.write(f"CPU time per operation on {context.get('num_cpus', '?')} CPUs at {context.get('mhz_per_cpu', '?')} MHz"
                f" ({context.get('date', '')}); growth is from the size above.\n\n")
        f.write(text + "\n")
    png = os.path.join(sys.argv[2], "scale.png")
    print("scale: wrote", md, "and " + png if plot(times, sizes, png) else "")
    return 0


if __name__ == "__main__":
    sys.exit(main())
