"""Where the program's widgets lie on the web page: the program draws a design of 1500 by
870 pixels, which the page shows at the largest scale that fits its canvas, centred, as the
desktop window does. The widgets' places in the design come from the desktop build's
layout_probe (tests/e2e/layout_probe)."""

import os
import subprocess

DESIGN_WIDTH, DESIGN_HEIGHT = 1500, 870

CANVAS_RECT = ("(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
               " return [r.left, r.top, r.width, r.height]; })()")


def layout(probe):
    """{name: (x, y)} of each widget (and each option of a list) in the design."""
    places = {}
    out = subprocess.run([probe], check=True, capture_output=True, text=True,
                         env=dict(os.environ, SDL_VIDEODRIVER="dummy")).stdout
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 3:
            places[parts[0]] = (int(parts[1]), int(parts[2]))
    return places


def to_page(canvas, x, y):
    """Where point (x, y) of the design shows on a page whose canvas is `canvas` (left, top,
    width, height, as CANVAS_RECT reads it)."""
    left, top, width, height = canvas
    s = min(width / DESIGN_WIDTH, height / DESIGN_HEIGHT)
    ox = int((width - int(DESIGN_WIDTH * s + 0.5)) / 2)
    oy = int((height - int(DESIGN_HEIGHT * s + 0.5)) / 2)
    return left + ox + int((x + 0.5) * s), top + oy + int((y + 0.5) * s)
