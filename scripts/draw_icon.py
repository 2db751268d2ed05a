#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the program's icon: a sun rising over the horizon on the lesson
window's dark red: the lesson's name means the dawn.

    /usr/bin/python3 scripts/draw_icon.py

writes packaging/icons/zorna.svg and packaging/icons/<n>x<n>/zorna.png for
n = 16, 24, 32, 48, 64, 128, 256. Needs Debian's python3-pil. The shapes are
listed once, in a 256-unit square, and both the SVG and the PNGs are drawn
from that list, so the two never disagree. The PNGs are drawn eight times
larger and scaled down, which smooths the edges; at 16 and 24 pixels the
thin rays would turn to mud, so those sizes leave them out.
"""

import math
import os

from PIL import Image, ImageDraw

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "packaging", "icons")
SIZES = (16, 24, 32, 48, 64, 128, 256)
UNIT = 256

BACKGROUND = (128, 0, 0)  # the lesson window's own red
HORIZON = (0, 128, 0)  # the text fields' green
SUN = (255, 200, 40)
RAY = (255, 226, 120)
CORNER = 40
HORIZON_TOP = 168
SUN_CENTRE = (128, 168)
SUN_RADIUS = 62


def rays():
    """Seven wedges fanned over the upper half of the sun."""
    wedges = []
    for k in range(7):
        angle = math.pi * (k + 0.5) / 7
        spread = math.pi / 30
        inner, outer = SUN_RADIUS + 12, SUN_RADIUS + 48
        cx, cy = SUN_CENTRE
        points = []
        for a, r in ((angle - spread, inner), (angle, outer), (angle + spread, inner)):
            points.append((cx + r * math.cos(a), cy - r * math.sin(a)))
        wedges.append(points)
    return wedges


def svg():
    cx, cy = SUN_CENTRE
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{UNIT}" height="{UNIT}" '
        f'viewBox="0 0 {UNIT} {UNIT}">',
        "  <title>Зорна</title>",
        '  <clipPath id="sky"><rect x="8" y="8" width="240" height="240" '
        f'rx="{CORNER}"/></clipPath>',
        f'  <rect x="8" y="8" width="240" height="240" rx="{CORNER}" fill="{hex_colour(BACKGROUND)}"/>',
        '  <g clip-path="url(#sky)">',
    ]
    for wedge in rays():
        points = " ".join(f"{x:.2f},{y:.2f}" for x, y in wedge)
        lines.append(f'    <polygon points="{points}" fill="{hex_colour(RAY)}"/>')
    lines.append(
        f'    <path d="M {cx - SUN_RADIUS} {cy} A {SUN_RADIUS} {SUN_RADIUS} 0 0 1 '
        f'{cx + SUN_RADIUS} {cy} Z" fill="{hex_colour(SUN)}"/>'
    )
    lines.append(
        f'    <rect x="0" y="{HORIZON_TOP}" width="{UNIT}" height="{UNIT - HORIZON_TOP}" '
        f'fill="{hex_colour(HORIZON)}"/>'
    )
    lines += ["  </g>", "</svg>", ""]
    return "\n".join(lines)


def hex_colour(rgb):
    return "#%02x%02x%02x" % rgb


def png(size):
    scale = 8 * size / UNIT
    big = 8 * size

    def s(value):
        return value * scale

    sky = Image.new("RGBA", (big, big), BACKGROUND + (255,))
    draw = ImageDraw.Draw(sky)
    if size >= 32:
        for wedge in rays():
            draw.polygon([(s(x), s(y)) for x, y in wedge], fill=RAY)
    cx, cy = SUN_CENTRE
    draw.pieslice(
        [s(cx - SUN_RADIUS), s(cy - SUN_RADIUS), s(cx + SUN_RADIUS), s(cy + SUN_RADIUS)],
        180,
        360,
        fill=SUN,
    )
    draw.rectangle([0, s(HORIZON_TOP), big, big], fill=HORIZON)

    mask = Image.new("L", (big, big), 0)
    ImageDraw.Draw(mask).rounded_rectangle(
        [s(8), s(8), s(248) - 1, s(248) - 1], radius=s(CORNER), fill=255
    )
    icon = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    icon.paste(sky, (0, 0), mask)
    return icon.resize((size, size), Image.LANCZOS)


def main():
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "zorna.svg"), "w", encoding="utf-8") as f:
        f.write(svg())
    for size in SIZES:
        folder = os.path.join(OUT, f"{size}x{size}")
        os.makedirs(folder, exist_ok=True)
        png(size).save(os.path.join(folder, "zorna.png"), optimize=True)


if __name__ == "__main__":
    main()
