#!/usr/bin/python3
"""The grid's primary transmission across the field, from result files of the same seed and histories.

Usage: grid_cutoff_profile.py WITHOUT.data WITH.data[=LABEL] [WITH2.data[=LABEL] ...] [--svg FILE]

For each run with a grid: Tp(x) = its primary energy over that of the run without the grid, in 1 cm
columns across the field (x, the direction across the strips), over the rows of z from 15 to 25 cm,
printed with a counting error (the photons of a column passed the grid or not: binomial in their number,
which the primary energy over 55 keV approximates). With --svg, a plot of the profiles.
"""

import math
import sys

PIXELS = 200
COLUMN = 5  # pixels in a 1 cm column
ROWS = range(76, 126)  # z from 15 to 25 cm
MEAN_ENERGY_KEV = 55.0  # about the primary photons' mean energy behind 20 cm of water at 80 kV


def primary_image(path):
    """The primary image as image[i][j], i, j = 1 ... 200 (index 0 unused)."""
    with open(path, encoding="cp932", errors="replace") as f:
        lines = f.read().splitlines()
    values = []
    for line in lines[13:13 + 2000]:
        values += [float(v) for v in line.split()]
    image = [[0.0] * (PIXELS + 1) for _ in range(PIXELS + 1)]
    for j in range(1, PIXELS + 1):
        for i in range(1, PIXELS + 1):
            image[i][j] = values[(j - 1) * PIXELS + (i - 1)]
    return image


def column_sums(image):
    sums = []
    for first in range(1, PIXELS + 1, COLUMN):
        sums.append(sum(image[i][j] for i in range(first, first + COLUMN) for j in ROWS))
    return sums


def profile(without, with_grid):
    rows = []
    for c, (a, b) in enumerate(zip(without, with_grid)):
        if a <= 0:
            continue
        tp = b / a
        photons = a / MEAN_ENERGY_KEV
        rows.append((c + 0.5, tp, math.sqrt(max(tp * (1 - tp), 0) / photons)))
    return rows


def svg(profiles, path):
    width, height, left, bottom, top, right = 640, 400, 70, 60, 30, 20
    def x_of(x):
        return left + (width - left - right) * x / 40
    def y_of(y):
        return height - bottom - (height - bottom - top) * y / 0.8
    colours = ["#1f77b4", "#d62728", "#2ca02c"]
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
           'font-family="sans-serif" font-size="13">',
           f'<rect width="{width}" height="{height}" fill="white"/>']
    for t in range(0, 9, 2):
        y = y_of(t / 10)
        out.append(f'<line x1="{left}" x2="{width - right}" y1="{y}" y2="{y}" stroke="#ddd"/>')
        out.append(f'<text x="{left - 8}" y="{y + 4}" text-anchor="end">{t / 10:g}</text>')
    for x in range(0, 41, 5):
        out.append(f'<text x="{x_of(x)}" y="{height - bottom + 18}" text-anchor="middle">{x}</text>')
    out.append(f'<line x1="{left}" x2="{width - right}" y1="{y_of(0)}" y2="{y_of(0)}" stroke="black"/>')
    out.append(f'<line x1="{left}" x2="{left}" y1="{y_of(0)}" y2="{top}" stroke="black"/>')
    out.append(f'<text x="{(left + width - right) / 2}" y="{height - 18}" text-anchor="middle">'
               'x across the strips on the detector (cm)</text>')
    out.append(f'<text transform="translate(18,{(top + height - bottom) / 2}) rotate(-90)" '
               'text-anchor="middle">primary transmission Tp</text>')
    for n, (label, rows) in enumerate(profiles):
        colour = colours[n % len(colours)]
        points = " ".join(f"{x_of(x)},{y_of(tp)}" for x, tp, _ in rows)
        out.append(f'<polyline points="{points}" fill="none" stroke="{colour}" stroke-width="2"/>')
        for x, tp, err in rows:
            out.append(f'<line x1="{x_of(x)}" x2="{x_of(x)}" y1="{y_of(tp - err)}" y2="{y_of(tp + err)}" '
                       f'stroke="{colour}"/>')
        # Under the peak of a cut-off profile, where no curve runs.
        out.append(f'<text x="{x_of(13)}" y="{y_of(0.2) + 18 * n}" fill="{colour}">{label}</text>')
    out.append("</svg>")
    with open(path, "w") as f:
        f.write("\n".join(out))


def main(args):
    svg_path = None
    if "--svg" in args:
        k = args.index("--svg")
        svg_path = args[k + 1]
        args = args[:k] + args[k + 2:]
    if len(args) < 2:
        sys.exit(__doc__)
    without = column_sums(primary_image(args[0]))
    profiles = []
    for run_and_label in args[1:]:
        path, _, label = run_and_label.partition("=")
        rows = profile(without, column_sums(primary_image(path)))
        profiles.append((label or path, rows))
        print(f"# {label or path}: x (cm), Tp, error")
        for x, tp, err in rows:
            print(f"{x:5.1f} {tp:.4f} {err:.4f}")
    if svg_path:
        svg(profiles, svg_path)


if __name__ == "__main__":
    main(sys.argv[1:])
