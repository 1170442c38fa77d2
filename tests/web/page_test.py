"""The program's web page in headless Chromium, used as a user would: from screenshots and
mouse and key events only. Places a start and an end, paints walls, runs BFS and A* and
reads the board's pixels against the board the desktop program's own search leaves; starts
a run paused, steps it and resumes it; saves, reloads the page and loads the board again;
opens a board from a link, with the whole setup too, and makes one with the page's Link
control, which says what it did; presses Esc in every state and finds the program running;
finds the way back when the program ends all the same; reads the notices of SAVE, LOAD and
RUN without an end; downloads a picture and decodes it. Any console error, uncaught
exception or failed load fails the test.

    page_test.py SITE LAYOUT_PROBE BOARD_TOOL

SITE is the folder scripts/build-web makes; LAYOUT_PROBE and BOARD_TOOL are the desktop
build's tools (tests/e2e/layout_probe, tests/web/board_tool): where the widgets are, and
what a search and a link make of a board.
"""

import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
import design  # noqa: E402
from design import DESIGN_WIDTH, DESIGN_HEIGHT  # noqa: E402

SITE, LAYOUT_PROBE, BOARD_TOOL = sys.argv[1:4] if len(sys.argv) >= 4 else (None, None, None)

READY = "document.documentElement.dataset.ready === 'yes'"
SIDE = 20
# The cell colours (ui/Palette.h) and the board-as-text character of each.
CELL_COLOURS = {
    (245, 245, 245): ".", (245, 230, 110): "#", (50, 255, 20): "S", (255, 50, 50): "E",
    (75, 225, 255): "v", (200, 100, 255): "*",
}
EMPTY_ROW = "." * SIDE
# A board of 5 by 5 where diagonal moves make a path of their own.
EXERCISE_5 = "S..#./.#.#./.#.../.##.#/....E"


def cell_centre(row, col):
    """The middle of a cell of the 20 by 20 board (41 pixels a cell from 20), in the design."""
    return 20 + 41 * col + 20, 20 + 41 * row + 20


def board_text(rows):
    return "/".join(rows)


def with_cells(board, cells):
    """The board as text with the cells {(row, col): char} changed."""
    rows = [list(r) for r in board.split("/")]
    for (r, c), char in cells.items():
        rows[r][c] = char
    return board_text("".join(r) for r in rows)


def tool(*args):
    return subprocess.run([BOARD_TOOL, *args], check=True, capture_output=True, text=True).stdout.strip()


def classify(colour):
    for known, char in CELL_COLOURS.items():
        if all(abs(a - b) <= 3 for a, b in zip(colour, known)):
            return char
    return "?"


class ThePage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.places = design.layout(LAYOUT_PROBE)
        cls.server = browser.serve(SITE)
        cls.url = cls.server.__enter__()
        cls.page = browser.Browser(width=1500, height=920).__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.page.close()
        cls.server.__exit__(None, None, None)

    def setUp(self):
        self.page.errors.clear()
        self.open(self.url)

    def tearDown(self):
        self.page.pump(0.2)
        self.assertEqual(self.page.errors, [], "the page logged errors")

    # ---- Where things are ----

    def open(self, url):
        self.page.goto(url, ready=READY)
        self.canvas = self.page.evaluate(design.CANVAS_RECT)

    def to_page(self, x, y):
        return design.to_page(self.canvas, x, y)

    def click_on(self, name, button="left"):
        self.page.click(*self.to_page(*self.places[name]), button=button)

    def choose(self, name, option):
        self.click_on(name)
        self.page.pump(0.3)
        self.click_on("%s_option_%d" % (name, option))

    def click_cell(self, row, col, button="left"):
        self.page.click(*self.to_page(*cell_centre(row, col)), button=button)

    # ---- What shows ----

    def board(self):
        shot = self.page.screenshot()
        return board_text(
            "".join(classify(shot.pixel(*map(int, self.to_page(*cell_centre(r, c))))) for c in range(SIDE))
            for r in range(SIDE))

    def wait_for_board(self, expected, what):
        seen = []

        def shows():
            seen[:] = [self.board()]
            return seen[0] == expected
        try:
            self.page.wait_for(shows, what)
        except browser.BrowserError as e:
            self.fail("%s: %s\nexpected %s\nshown    %s" % (what, e, expected, seen[0] if seen else "nothing"))

    def place_exercise(self):
        """The desktop session's board: start (1, 1) and end (18, 17) by right clicks, and
        walls dragged along row 5 from column 3 to column 8."""
        self.click_cell(1, 1, "right")
        self.click_cell(18, 17, "right")
        self.page.drag([self.to_page(*cell_centre(5, col)) for col in range(3, 9)])
        expected = with_cells(board_text([EMPTY_ROW] * SIDE),
                              {(1, 1): "S", (18, 17): "E", **{(5, c): "#" for c in range(3, 9)}})
        self.wait_for_board(expected, "the start, the end and the walls")
        return expected

    # ---- The tests ----

    def test_bfs_and_a_star_leave_the_boards_the_desktop_search_leaves(self):
        exercise = self.place_exercise()
        self.click_on("instant")
        for algorithm in (0, 2):  # BFS, A*
            self.choose("algo_list", algorithm)
            self.click_on("run")
            self.wait_for_board(tool("search", exercise, str(algorithm)), "the board after algorithm %d" % algorithm)
            self.click_on("undo")
            self.wait_for_board(exercise, "the board before the run, back by UNDO")

    def test_a_finger_alone_places_the_start_and_the_end_paints_walls_and_runs(self):
        """On a touch screen: a tap places the start and then the end, a drag paints walls,
        a long press one more wall, a tap on RUN runs BFS; and the browser makes no mouse of
        the finger besides (SDL's own mouse of it is the program's)."""
        self.page.enable_touch()
        self.addCleanup(self.page.enable_touch, False)
        self.page.evaluate("window.pvMousePresses = 0; document.getElementById('canvas')"
                           ".addEventListener('mousedown', () => ++window.pvMousePresses); true")
        self.page.tap(*self.to_page(*cell_centre(1, 1)))
        self.page.tap(*self.to_page(*cell_centre(18, 17)))
        self.page.touch_drag([self.to_page(*cell_centre(5, col)) for col in range(3, 9)])
        self.page.long_press(*self.to_page(*cell_centre(7, 7)))
        exercise = with_cells(board_text([EMPTY_ROW] * SIDE),
                              {(1, 1): "S", (18, 17): "E", (7, 7): "#", **{(5, c): "#" for c in range(3, 9)}})
        self.wait_for_board(exercise, "the start and the end tapped, the walls dragged and pressed long")
        self.page.tap(*self.to_page(*self.places["instant"]))
        self.page.tap(*self.to_page(*self.places["run"]))
        self.wait_for_board(tool("search", exercise, "0"), "the board after BFS, run by a tap")
        self.assertEqual(self.page.evaluate("window.pvMousePresses"), 0, "the browser made a mouse of the finger")

    def test_on_a_phone_held_sideways_the_whole_program_shows_and_a_tap_places_the_start(self):
        self.page.call("Emulation.setDeviceMetricsOverride", width=844, height=390, deviceScaleFactor=3, mobile=True)
        self.addCleanup(self.page.call, "Emulation.setDeviceMetricsOverride", width=self.page.width,
                        height=self.page.height, deviceScaleFactor=1, mobile=False)
        self.open(self.url)
        self.page.enable_touch()
        self.addCleanup(self.page.enable_touch, False)
        fits = self.page.evaluate(
            "(() => { const e = document.documentElement, w = innerWidth, h = innerHeight;"
            " const c = document.getElementById('canvas').getBoundingClientRect();"
            " const inside = [...document.querySelectorAll('#bar .control')].every(b => {"
            "  const r = b.getBoundingClientRect(); return r.left >= 0 && r.right <= w && r.bottom <= c.top; });"
            " return [e.scrollWidth <= w && e.scrollHeight <= h, inside, c.bottom === h && c.width === w]; })()")
        self.assertEqual(fits, [True, True, True], "no scrolling; the bar's controls in sight; the canvas the rest")
        self.page.tap(*self.to_page(*cell_centre(1, 1)))
        x, y = self.to_page(*cell_centre(1, 1))

        def start_shows():
            shot = self.page.screenshot()
            ratio = shot.width / self.page.evaluate("innerWidth")
            return classify(shot.pixel(int(x * ratio), int(y * ratio))) == "S"
        self.page.wait_for(start_shows, "the start, tapped on the phone's screen")

    def test_a_run_started_paused_takes_one_step_a_click_and_resumes(self):
        exercise = self.place_exercise()
        self.choose("algo_list", 0)
        self.click_on("step")  # between runs: the run starts, paused before its first step
        self.page.pump(0.5)
        self.assertEqual(self.board(), exercise, "a run started paused has taken no step")
        for steps in (1, 2, 3):
            self.click_on("step")
            self.page.wait_for(lambda: self.board().count("v") == steps, "step %d" % steps)
            self.page.pump(0.3)
            self.assertEqual(self.board().count("v"), steps, "one cell a step, and nothing while paused")
        self.click_on("pause")  # RESUME
        self.wait_for_board(tool("search", exercise, "0"), "the resumed run's end")

    def test_a_saved_board_is_there_after_a_reload(self):
        exercise = self.place_exercise()
        self.click_on("save")
        # SAVE writes into the page's files, which go to the browser's storage after a frame.
        stored = ("new Promise(done => { const open = indexedDB.open('/save');"
                  " open.onerror = () => done(false);"
                  " open.onsuccess = () => { const db = open.result;"
                  "  if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); done(false); return; }"
                  "  const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/save/grid_save.txt');"
                  "  get.onsuccess = () => { db.close(); done(get.result !== undefined); };"
                  "  get.onerror = () => { db.close(); done(false); }; }; })")
        self.page.wait_for(lambda: self.page.evaluate(stored), "the save in the browser's storage")
        self.open(self.url)
        self.wait_for_board(board_text([EMPTY_ROW] * SIDE), "the empty board after the reload")
        self.click_on("load")
        self.wait_for_board(exercise, "the saved board, loaded after the reload")

    def test_a_link_opens_its_board(self):
        linked = "S.#../..#../..#../..#E./....."
        # From another document, so that the link is a page load of its own: from the page
        # itself only the fragment would change, and the page would load itself again
        # after it had already reported ready.
        self.page.goto("about:blank", ready="document.readyState === 'complete'")
        self.open(self.url + "#" + tool("link", linked))
        seen = []

        def shows_linked():
            seen[:] = [self.read_board(5)]
            return seen[0] == linked
        try:
            self.page.wait_for(shows_linked, "the linked board")
        except browser.BrowserError as e:
            self.fail("%s\nexpected %s\nshown    %s" % (e, linked, seen[0] if seen else "nothing"))

    def test_the_link_control_puts_the_board_into_the_address_and_the_address_opens_it(self):
        exercise = self.place_exercise()
        button = self.page.evaluate(
            "(() => { const r = document.getElementById('link').getBoundingClientRect();"
            " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
        self.page.click(*button)
        link = self.page.wait_for(lambda: self.page.evaluate("location.hash.slice(1)"), "the link in the address")
        self.assertEqual(link, tool("link", exercise, "BFS", "0", "0", "10", "0", "0"), "the board with the setup at start")
        self.page.goto("about:blank", ready="document.readyState === 'complete'")
        self.open(self.url + "#" + link)
        self.wait_for_board(exercise, "the board the address carries, in a fresh page")

    def test_a_link_with_the_whole_setup_opens_it_exactly(self):
        # A*, eight moves without cutting corners, the third heuristic, weight 1.5, the
        # brush of cost 3, the frontier view on.
        teachers = tool("link", EXERCISE_5, "A*", "1", "2", "15", "3", "1")
        self.page.goto("about:blank", ready="document.readyState === 'complete'")
        self.open(self.url + "#" + teachers)
        self.click_link_control()
        self.page.wait_for(lambda: self.page.evaluate("location.hash.slice(1)") == teachers,
                           "the page's own link, the same as the teacher's: every part taken")
        self.page.key("v")  # the frontier view off, for the cells' colours
        self.click_on("instant")
        self.click_on("run")
        searched = tool("search-link", teachers)
        self.assertNotEqual(searched, tool("search", EXERCISE_5, "0"), "the setup makes no difference to see")
        seen = []

        def shows_searched():
            seen[:] = [self.read_board(5)]
            return seen[0] == searched
        try:
            self.page.wait_for(shows_searched, "the board after RUN with the linked setup")
        except browser.BrowserError as e:
            self.fail("%s\nexpected %s\nshown    %s" % (e, searched, seen[0] if seen else "nothing"))

    def click_link_control(self):
        button = self.page.evaluate(
            "(() => { const r = document.getElementById('link').getBoundingClientRect();"
            " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
        self.page.click(*button)

    def ended_overlay_shown(self):
        return self.page.evaluate("!document.getElementById('ended').hidden")

    def test_esc_in_every_state_closes_or_stops_and_never_ends_the_program(self):
        exercise = self.place_exercise()
        option = self.to_page(*self.places["algo_list_option_3"])
        before_list = self.page.screenshot().pixel(*map(int, option))
        states = [
            ("nothing open", lambda: None),
            ("the algorithm list open", lambda: self.click_on("algo_list")),
            ("the help open", lambda: self.page.key("F1")),
            ("the comparison page open", lambda: self.page.key("c")),
            ("the code card open", lambda: self.page.key("k")),
            ("a race", lambda: self.page.key("a")),
            ("a run going", lambda: self.click_on("run")),
            ("a run just stopped", lambda: None),
        ]
        for what, enter in states:
            enter()
            self.page.pump(0.3)
            self.page.key("Escape")
            self.page.pump(0.3)
            self.assertFalse(self.ended_overlay_shown(), what)
            # Whatever covered the board is gone, and a run stopped left it as before.
            self.wait_for_board(exercise, "the board in sight again after Esc with %s" % what)
            self.assertEqual(self.page.screenshot().pixel(*map(int, option)), before_list,
                             "the list's options still showing after Esc with %s" % what)
        self.click_cell(18, 17, "right")  # the program still answers: the end removed, then placed
        self.click_cell(10, 10, "right")
        self.wait_for_board(with_cells(exercise, {(18, 17): ".", (10, 10): "E"}),
                            "the end moved by right clicks after all the Escs")

    def test_a_program_that_ends_all_the_same_leaves_the_page_a_way_back_with_the_board(self):
        exercise = self.place_exercise()
        # A fault, as the program's runtime reports one.
        self.page.evaluate("(() => { try { abort('a fault, for the test'); } catch (e) {} return true; })()")
        self.page.wait_for(self.ended_overlay_shown, "the page saying the program stopped")
        self.page.errors.clear()
        link = self.page.evaluate("location.hash.slice(1)")
        self.assertEqual(link[:1], "B", "the board and its setup in the address")
        self.assertEqual(tool("search-link", link), tool("search", exercise, "0"), "the board kept")
        reload = self.page.evaluate(
            "(() => { const r = document.getElementById('reload').getBoundingClientRect();"
            " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
        try:
            self.page.click(*reload)
        except browser.BrowserError:
            # The click's last wait for frames can meet the page already leaving for the
            # reload its release set off: what follows tells whether the reload came.
            pass

        def reloaded():
            try:
                return self.page.evaluate(READY + " && document.getElementById('ended').hidden")
            except browser.BrowserError:
                return False  # between the two documents
        self.page.wait_for(reloaded, "the page loaded again by Reload")
        self.canvas = self.page.evaluate(design.CANVAS_RECT)
        self.wait_for_board(exercise, "the board again after the reload")

    def notice_ink(self):
        """How many pixels of the strip below the board differ from the background: the
        notice's letters."""
        shot = self.page.screenshot()
        ratio = shot.width / self.page.evaluate("innerWidth")
        background = shot.pixel(*[int(v * ratio) for v in self.to_page(700, 862)])
        return sum(shot.pixel(int(x * ratio), int(y * ratio)) != background
                   for x, y in (self.to_page(dx, dy) for dx in range(20, 700, 2) for dy in range(853, 869, 2)))

    def test_save_load_and_a_run_without_ends_say_what_they_did_or_need(self):
        self.assertEqual(self.notice_ink(), 0, "a notice before any action")
        self.click_cell(1, 1, "right")  # a start, but no end
        self.click_on("run")
        self.page.wait_for(self.notice_ink, "the notice of RUN without an end")
        self.assertEqual(self.board(), with_cells(board_text([EMPTY_ROW] * SIDE), {(1, 1): "S"}),
                         "RUN without an end touched the board")
        for action in ("save", "load"):
            self.page.pump(5)  # the notice before has faded
            self.assertEqual(self.notice_ink(), 0, "the notice before %s still showing" % action)
            self.click_on(action)
            self.page.wait_for(self.notice_ink, "the notice of " + action)

    def test_the_link_control_says_it_copied_the_link_or_shows_it_to_copy(self):
        # The clipboard as a browser may have it: refusing (no HTTPS, a user who said no),
        # then taking the text.
        for clipboard, told, shown in (("Promise.reject(new Error('refused'))", "Copy the link:", True),
                                       ("Promise.resolve()", "Link copied", False)):
            self.page.evaluate("Object.defineProperty(navigator, 'clipboard', {configurable: true,"
                               " value: {writeText: () => %s}}); true" % clipboard)
            self.click_link_control()
            self.page.wait_for(lambda: self.page.evaluate(
                "document.getElementById('status').textContent").startswith(told), "'%s' in the bar" % told)
            link = self.page.evaluate("(() => { const t = document.getElementById('link-text');"
                                      " return t.hidden ? '' : t.value; })()")
            self.assertEqual(link, self.page.evaluate("location.href") if shown else "", told)

    def read_board(self, side):
        """The board as text, read at the cells of a board `side` cells a side (a board of
        another size than 20 fills the board's area with cells of its own size)."""
        cell = min(980, 830) // side
        shot = self.page.screenshot()
        return board_text("".join(classify(shot.pixel(*map(int, self.to_page(20 + cell * c + cell // 2,
                                                                              20 + cell * r + cell // 2))))
                                  for c in range(side)) for r in range(side))

    def test_a_malformed_link_gets_the_message_and_the_page_goes_on(self):
        self.page.goto("about:blank", ready="document.readyState === 'complete'")
        self.page.events.clear()
        cut_short = tool("link", "S.#../..#../..#../..#E./.....")[:-2]
        self.open(self.url + "#" + cut_short)
        message = "Ikke et fullstendig grid: lenken"
        warned = lambda: any(method == "Runtime.consoleAPICalled" and
                             any(message in str(a.get("value", "")) for a in params["args"])
                             for method, params in self.page.events)
        self.page.wait_for(warned, "the message on the console")
        self.assertEqual(self.page.evaluate("location.hash"), "", "the damaged link left in the address")
        self.page.key("Enter")  # the program's own box, over the first frame
        self.click_cell(2, 3, "right")
        self.wait_for_board(with_cells(board_text([EMPTY_ROW] * SIDE), {(2, 3): "S"}),
                            "the start placed on the empty board after the message")

    def test_a_scenario_opened_with_its_map_shows_its_problems(self):
        data = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "benchmarks")
        files = [os.path.abspath(os.path.join(data, "scenarios", "arena.map.scen")),
                 os.path.abspath(os.path.join(data, "maps", "arena.map"))]
        document = self.page.call("DOM.getDocument")["root"]["nodeId"]
        chooser = self.page.call("DOM.querySelector", nodeId=document, selector="#open-file")["nodeId"]
        self.page.call("DOM.setFileInputFiles", nodeId=chooser, files=files)
        side = 49
        # The problems' start and goal (column, row): "1 11 1 12", then "1 12 1 10".
        for start, goal in (((11, 1), (12, 1)), ((12, 1), (10, 1))):
            self.page.wait_for(lambda: (lambda b: b[start[0]][start[1]] == "S" and b[goal[0]][goal[1]] == "E")(
                self.read_board(side).split("/")), "the problem's start and goal on the map")
            self.page.key("PageDown")

    def test_each_file_of_the_page_is_fetched_once(self):
        # The page asks for the program and its font ahead of its script; a request of the
        # script's unlike those would fetch them twice.
        self.page.goto("about:blank", ready="document.readyState === 'complete'")
        self.page.events.clear()
        self.open(self.url)
        fetched = [params["request"]["url"].rsplit("/", 1)[-1] for method, params in self.page.events
                   if method == "Network.requestWillBeSent"]
        for name in ("pathfinding_visualizer.js", "pathfinding_visualizer.wasm", "pathfinding_visualizer.data"):
            self.assertEqual(fetched.count(name), 1, "%s in %s" % (name, fetched))

    def test_the_context_made_early_is_the_one_the_program_asked_for(self):
        asked, made = self.page.evaluate(
            "(() => { const asked = GL.contexts.filter(Boolean)[0].attributes;"
            " const made = Module.canvas.getContext('webgl').getContextAttributes();"
            " return [asked, made]; })()")
        for attribute in ("alpha", "depth", "stencil", "antialias"):
            self.assertEqual(bool(asked[attribute]), made[attribute], attribute)

    def test_a_picture_downloads_as_a_png_of_the_board(self):
        self.click_cell(1, 1, "right")
        self.wait_for_board(with_cells(board_text([EMPTY_ROW] * SIDE), {(1, 1): "S"}), "the start")
        count = len(self.page.downloads)
        self.page.key("F12")
        path, name = self.page.wait_for_download(count + 1)
        self.assertTrue(name.endswith(".png"), name)
        with open(path, "rb") as f:
            picture = browser.decode_png(f.read())
        s = min(picture.width / DESIGN_WIDTH, picture.height / DESIGN_HEIGHT)
        self.assertGreater(s, 0)
        x, y = cell_centre(1, 1)
        self.assertEqual(classify(picture.pixel(int((x + 0.5) * s), int((y + 0.5) * s))), "S")
        x, y = cell_centre(2, 2)
        self.assertEqual(classify(picture.pixel(int((x + 0.5) * s), int((y + 0.5) * s))), ".")


if __name__ == "__main__":
    if SITE is None or not os.path.isfile(os.path.join(SITE, "index.html")):
        print("usage: page_test.py SITE LAYOUT_PROBE BOARD_TOOL (SITE: the folder scripts/build-web makes)")
        sys.exit(2)
    unittest.main(argv=sys.argv[:1])
