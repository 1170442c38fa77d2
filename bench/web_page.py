"""The web page's speed in headless Chromium, as a user meets it:

1. the first frame: the time from navigation until the program's first frame is on the
   screen (the page's pvFirstFrameMs), the page served from this machine, over LOADS
   rounds of two loads: the first in a browser just started (which makes its first WebGL
   context then, starting its drawing side: in headless Chromium, which draws in software,
   most of a second or more), the second a fresh navigation in that same browser, its
   cache turned off (a student following a link in the browser already open);
2. an animated breadth-first search of the largest demo maze (85 by 85), a step a frame at
   the fastest animation: the program's frames a second against the animation frames the
   browser offers the page meanwhile.

    bench/web_page.py SITE LAYOUT_PROBE [LOADS]

SITE is the folder scripts/build-web makes (default build/web/site), LAYOUT_PROBE the
desktop build's tests/e2e/layout_probe (where the widgets are). Needs Chromium and Debian's
python3-websocket, as the page's tests do. Each figure is printed with the machine's load.
"""

import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser  # noqa: E402
import design  # noqa: E402

READY = "document.documentElement.dataset.ready === 'yes'"
LARGEST_DEMO_MAZE = "dem_mazes_option_3"  # "Demo Maze: 4", 85 by 85
BFS = "algo_list_option_0"
WINDOW_SECONDS = 5


def load():
    return "load average %.1f" % os.getloadavg()[0]


def first_frame(page, url):
    page.goto("about:blank", ready="document.readyState === 'complete'")
    page.goto(url, ready=READY)
    if page.errors:
        raise browser.BrowserError(page.errors)
    return page.evaluate("window.pvFirstFrameMs")


def summary(what, times):
    print("first frame, %s: median %.0f ms, fastest %.0f ms, slowest %.0f ms over %d loads" %
          (what, statistics.median(times), min(times), max(times), len(times)))


def first_frames(url, loads):
    started, running = [], []
    for _ in range(loads):
        with browser.Browser(1500, 920) as page:
            page.call("Network.setCacheDisabled", cacheDisabled=True)
            started.append(first_frame(page, url))
            running.append(first_frame(page, url))
        print("  first frame %5.0f ms in a browser just started, %5.0f ms in one running  (%s)" %
              (started[-1], running[-1], load()), flush=True)
    summary("browser just started", started)
    summary("browser running", running)


def animated_bfs(url, places):
    with browser.Browser(1500, 920) as page:
        page.goto(url, ready=READY)
        canvas = page.evaluate(design.CANVAS_RECT)

        def click(name):
            page.click(*design.to_page(canvas, *places[name]))
            page.pump(0.3)
        click("dem_mazes")
        click(LARGEST_DEMO_MAZE)
        click("algo_list")
        click(BFS)
        click("slider_low")
        # Counted in the page: the program's frames (each hands itself back to the browser
        # through frameShown) and the browser's animation frames.
        page.evaluate("(() => { window.pvCount = {program: 0, browser: 0};"
                      " const shown = Module.pvPage.frameShown;"
                      " Module.pvPage.frameShown = () => { ++pvCount.program; shown(); };"
                      " const tick = () => { ++pvCount.browser; requestAnimationFrame(tick); };"
                      " requestAnimationFrame(tick); })()")
        click("run")
        page.pump(1.0)  # the run under way
        before = page.evaluate("[pvCount.program, pvCount.browser]")
        started = time.monotonic()
        page.pump(WINDOW_SECONDS)
        after = page.evaluate("[pvCount.program, pvCount.browser]")
        seconds = time.monotonic() - started
        if page.errors:
            raise browser.BrowserError(page.errors)
    program, offered = ((a - b) / seconds for a, b in zip(after, before))
    print("animated BFS of the 85 by 85 demo maze: %.1f program frames a second, %.1f animation"
          " frames offered (%.2f of them), over %.0f s (%s)" % (program, offered, program / offered, seconds, load()))


def main():
    site = sys.argv[1] if len(sys.argv) > 1 else "build/web/site"
    probe = sys.argv[2] if len(sys.argv) > 2 else "build/tests/tests/e2e/layout_probe"
    loads = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    places = design.layout(probe)
    with browser.serve(site) as url:
        first_frames(url, loads)
        animated_bfs(url, places)


if __name__ == "__main__":
    main()
