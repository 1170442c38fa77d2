"""A small driver of headless Chromium through the DevTools protocol, for tests of the web page.

Only Debian's python3-websocket beyond the standard library. A test opens a Browser, serves
a folder with serve(), goes to a page, waits for the page's ready hook, and then acts and
looks as a user would: mouse and key events, screenshots read pixel by pixel, downloads.
Every console error, uncaught exception and failed load is collected, so that a test can
fail on any of them (Browser.errors).
"""

import base64
import contextlib
import http.server
import json
import os
import re
import shutil
import socketserver
import struct
import subprocess
import tempfile
import threading
import time
import zlib

import websocket

CHROMIUM = os.environ.get("PV_CHROMIUM", "chromium")

# Generous: a shared machine may take many seconds to start a browser or compile a page's
# WebAssembly. Nothing below asserts a time; these only end a wait that would never end.
LAUNCH_TIMEOUT = 90
WAIT_TIMEOUT = 120


class BrowserError(Exception):
    pass


# ---- PNG ----

class Image:
    """An 8-bit RGB(A) picture: pixel(x, y) gives (r, g, b)."""

    def __init__(self, width, height, channels, rows):
        self.width = width
        self.height = height
        self.channels = channels
        self.rows = rows  # a bytes object per row, without its filter byte

    def pixel(self, x, y):
        at = x * self.channels
        row = self.rows[y]
        return row[at], row[at + 1], row[at + 2]


def decode_png(data):
    """Decodes a non-interlaced 8-bit greyscale, RGB or RGBA PNG; refuses anything else."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise BrowserError("not a PNG")
    at = 8
    header = None
    compressed = b""
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind = data[at + 4:at + 8]
        body = data[at + 8:at + 8 + length]
        if zlib.crc32(kind + body) != struct.unpack(">I", data[at + 8 + length:at + 12 + length])[0]:
            raise BrowserError("PNG chunk %r fails its checksum" % kind)
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
        elif kind == b"IEND":
            break
        at += 12 + length
    if header is None:
        raise BrowserError("PNG without a header")
    width, height, depth, colour, _, _, interlace = header
    channels = {0: 1, 2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace != 0:
        raise BrowserError("PNG of depth %d, colour type %d, interlace %d is not read here" % (depth, colour, interlace))
    raw = zlib.decompress(compressed)
    stride = width * channels
    rows = []
    previous = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            up_left = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                predictor = left if pa <= pb and pa <= pc else (up if pb <= pc else up_left)
                line[i] = (line[i] + predictor) & 0xFF
            elif kind != 0:
                raise BrowserError("PNG row filter %d" % kind)
        rows.append(bytes(line) if channels != 1 else bytes(v for v in line for _ in range(3)))
        previous = line
    return Image(width, height, channels if channels != 1 else 3, rows)


# ---- Serving a folder ----

class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **{".wasm": "application/wasm"})

    def log_message(self, *args):
        pass


@contextlib.contextmanager
def serve(folder):
    """Serves `folder` on 127.0.0.1 at a free port, as `python3 -m http.server` would; yields
    the base URL ("http://127.0.0.1:PORT/")."""
    handler = lambda *args, **kwargs: _QuietHandler(*args, directory=str(folder), **kwargs)
    socketserver.TCPServer.allow_reuse_address = True
    with socketserver.ThreadingTCPServer(("127.0.0.1", 0), handler) as server:
        thread = threading.Thread(target=server.serve_forever, daemon=True)
        thread.start()
        try:
            yield "http://127.0.0.1:%d/" % server.server_address[1]
        finally:
            server.shutdown()


# ---- The browser ----

# Chromium's key names and the key codes a page's keyboard handlers read.
_KEY_CODES = {"Enter": 13, "Escape": 27, " ": 32, "PageUp": 33, "PageDown": 34, "ArrowLeft": 37, "ArrowUp": 38, "ArrowRight": 39,
              "ArrowDown": 40, "Home": 36, "Tab": 9, "Backspace": 8, "Delete": 46}
_MODIFIERS = {"Alt": 1, "Control": 2, "Meta": 4, "Shift": 8}
_BUTTONS = {"left": 1, "right": 2, "middle": 4}


class Browser:
    """Headless Chromium with one page. Use as a context manager."""

    def __init__(self, width=1500, height=900):
        self.width = width
        self.height = height
        self.errors = []
        self.events = []
        self.downloads = []  # (path, suggested file name) of each completed download, in order
        self._download_names = {}  # guid -> suggested file name
        self._next_id = 0
        self._profile = tempfile.mkdtemp(prefix="pv-chromium-")
        self.download_dir = os.path.join(self._profile, "downloads")
        os.makedirs(self.download_dir)
        self._process = None
        self._socket = None
        self._session = None

    def __enter__(self):
        self._launch()
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        if self._socket is not None:
            with contextlib.suppress(Exception):
                self._socket.close()
        if self._process is not None:
            self._process.terminate()
            try:
                self._process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self._process.kill()
                self._process.wait()
        shutil.rmtree(self._profile, ignore_errors=True)

    def _launch(self):
        self._process = subprocess.Popen(
            [CHROMIUM, "--headless", "--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
             "--remote-debugging-port=0", "--remote-allow-origins=*", "--user-data-dir=" + self._profile,
             "--no-first-run", "--no-default-browser-check", "--disable-gpu-sandbox",
             "--window-size=%d,%d" % (self.width, self.height), "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        url = None
        deadline = time.monotonic() + LAUNCH_TIMEOUT
        log = []
        while url is None:
            line = self._process.stderr.readline()
            if not line:
                raise BrowserError("chromium ended before it listened:\n" + "".join(log))
            log.append(line)
            found = re.search(r"DevTools listening on (ws://\S+)", line)
            if found:
                url = found.group(1)
            elif time.monotonic() > deadline:
                raise BrowserError("chromium did not listen in time:\n" + "".join(log))
        # Its further messages are not read; keep its pipe from filling.
        threading.Thread(target=lambda: [None for _ in self._process.stderr], daemon=True).start()
        self._socket = websocket.create_connection(url, timeout=WAIT_TIMEOUT, suppress_origin=True)
        targets = self._call("Target.getTargets")["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self._session = self._call("Target.attachToTarget", targetId=page["targetId"], flatten=True)["sessionId"]
        # Each download is saved under its guid, so that none is renamed for a name taken.
        self._call("Browser.setDownloadBehavior", behavior="allowAndName", downloadPath=self.download_dir, eventsEnabled=True)
        for domain in ("Page", "Runtime", "Log", "Network"):
            self.call(domain + ".enable")
        self.call("Emulation.setDeviceMetricsOverride", width=self.width, height=self.height,
                  deviceScaleFactor=1, mobile=False)

    # ---- Protocol ----

    def _call(self, method, session=None, **params):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params}
        if session is not None:
            message["sessionId"] = session
        self._socket.send(json.dumps(message))
        while True:
            reply = self._receive()
            if reply.get("id") == self._next_id:
                if "error" in reply:
                    raise BrowserError("%s: %s" % (method, reply["error"]))
                return reply.get("result", {})

    def call(self, method, **params):
        """A command to the page."""
        return self._call(method, session=self._session, **params)

    def _receive(self):
        message = json.loads(self._socket.recv())
        if "method" in message:
            self._note(message["method"], message.get("params", {}))
        return message

    def _note(self, method, params):
        self.events.append((method, params))
        # The browser asks for a page's icon on its own; a page without one has not failed.
        if "favicon.ico" in json.dumps(params):
            return
        if method == "Runtime.consoleAPICalled" and params.get("type") in ("error", "assert"):
            self.errors.append("console: " + " ".join(str(a.get("value", a.get("description", ""))) for a in params["args"]))
        elif method == "Runtime.exceptionThrown":
            details = params["exceptionDetails"]
            self.errors.append("exception: " + details.get("exception", {}).get("description", details.get("text", "")))
        elif method == "Log.entryAdded" and params["entry"].get("level") == "error":
            self.errors.append("log: %s %s" % (params["entry"].get("text", ""), params["entry"].get("url", "")))
        elif method == "Network.loadingFailed" and not params.get("canceled"):
            self.errors.append("load failed: " + params.get("errorText", ""))
        elif method == "Network.responseReceived" and params["response"].get("status", 200) >= 400:
            self.errors.append("HTTP %d: %s" % (params["response"]["status"], params["response"]["url"]))
        elif method == "Browser.downloadWillBegin":
            self._download_names[params["guid"]] = params["suggestedFilename"]
        elif method == "Browser.downloadProgress" and params.get("state") == "completed":
            self.downloads.append((os.path.join(self.download_dir, params["guid"]),
                                   self._download_names.get(params["guid"])))

    def pump(self, seconds=0.05):
        """Takes in the events that arrived meanwhile, for at most `seconds`."""
        self._socket.settimeout(seconds)
        try:
            while True:
                self._receive()
        except websocket.WebSocketTimeoutException:
            pass
        finally:
            self._socket.settimeout(WAIT_TIMEOUT)

    # ---- The page ----

    def evaluate(self, expression):
        """The value of a JavaScript expression in the page (promises awaited)."""
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise BrowserError("%s: %s" % (expression, details.get("exception", {}).get("description", details.get("text"))))
        return result["result"].get("value")

    def wait_for(self, condition, what, timeout=WAIT_TIMEOUT):
        """Calls `condition` until it answers something true, which it returns."""
        deadline = time.monotonic() + timeout
        while True:
            value = condition()
            if value:
                return value
            if self.errors:
                raise BrowserError("while waiting for %s: %s" % (what, self.errors))
            if time.monotonic() > deadline:
                raise BrowserError("gave up waiting for " + what)
            self.pump(0.1)

    def goto(self, url, ready="window.pvReady === true"):
        """Opens `url` and waits until the JavaScript `ready` holds."""
        self.call("Page.navigate", url=url)
        self._wait_until_ready(ready, "the page at %s to be ready" % url)

    def reload(self, ready="window.pvReady === true"):
        self.call("Page.reload")
        self._wait_until_ready(ready, "the page to be ready after a reload")

    def _wait_until_ready(self, ready, what):
        def holds():
            # While the page is being replaced, an expression may find no document to
            # run in yet; that is the page not being ready, not its fault.
            try:
                return self.evaluate(ready)
            except BrowserError:
                return False
        self.wait_for(holds, what)

    def screenshot(self):
        data = base64.b64decode(self.call("Page.captureScreenshot", format="png")["data"])
        return decode_png(data)

    # ---- Input ----

    def mouse(self, kind, x, y, button="none", buttons=0, clicks=0, modifiers=0):
        self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button, buttons=buttons,
                  clickCount=clicks, modifiers=modifiers)

    def frames(self, count=2):
        """Waits until the page has drawn `count` more frames: a program that reads the
        mouse once a frame sees each event given between them, as a person's would be."""
        self.evaluate("new Promise(done => { let left = %d; const next = () => --left > 0 ?"
                      " requestAnimationFrame(next) : done(true); requestAnimationFrame(next); })" % count)

    def click(self, x, y, button="left"):
        self.mouse("mouseMoved", x, y)
        self.frames()
        self.mouse("mousePressed", x, y, button, _BUTTONS[button], 1)
        self.frames()
        self.mouse("mouseReleased", x, y, button, 0, 1)
        self.frames()

    def drag(self, points, button="left"):
        """Presses at the first point, moves through the others, lets go at the last."""
        (x, y) = points[0]
        self.mouse("mouseMoved", x, y)
        self.frames()
        self.mouse("mousePressed", x, y, button, _BUTTONS[button], 1)
        self.frames()
        for (x, y) in points[1:]:
            self.mouse("mouseMoved", x, y, button, _BUTTONS[button])
            self.frames()
        self.mouse("mouseReleased", x, y, button, 0, 1)
        self.frames()

    def enable_touch(self, on=True):
        """The page as on a touch screen: touch events, and no mouse made of them by the test.
        The first touch a page gets reaches it seconds late (headless Chromium sets up its
        touch handling then), which would turn a tap into a long press: a first touch on the
        top right corner, where the pages tested have nothing, takes that delay."""
        self.call("Emulation.setTouchEmulationEnabled", enabled=on, maxTouchPoints=1)
        if on:
            self.touch("touchStart", self.evaluate("innerWidth") - 1, 0)
            self.touch("touchEnd")
            self.frames()

    def touch(self, kind, x=None, y=None):
        """One finger: "touchStart" or "touchMove" at (x, y), or "touchEnd"."""
        points = [] if kind == "touchEnd" else [{"x": x, "y": y}]
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def tap(self, x, y):
        """A finger down and up again at once."""
        self.touch("touchStart", x, y)
        self.touch("touchEnd")
        self.frames()

    def touch_drag(self, points):
        """A finger down at the first point, moved through the others, up at the last."""
        self.touch("touchStart", *points[0])
        self.frames()
        for (x, y) in points[1:]:
            self.touch("touchMove", x, y)
            self.frames()
        self.touch("touchEnd")
        self.frames()

    def long_press(self, x, y, seconds=0.8):
        """A finger held still at (x, y) for `seconds`, then up."""
        self.touch("touchStart", x, y)
        self.frames()
        self.pump(seconds)
        self.frames()
        self.touch("touchEnd")
        self.frames()

    def key(self, key, modifiers=()):
        """Presses and lets go of a key by its name ("a", "F1", "Enter", ...), with modifiers
        ("Control", "Shift", ...) held."""
        mask = sum(_MODIFIERS[m] for m in modifiers)
        if len(key) == 1:
            code = ("Key" + key.upper()) if key.isalpha() else ("Digit" + key if key.isdigit() else "")
            key_code = ord(key.upper())
        else:
            code = key
            key_code = _KEY_CODES.get(key, 111 + int(key[1:]) if re.fullmatch(r"F\d+", key) else 0)
        params = dict(key=key, code=code, windowsVirtualKeyCode=key_code, nativeVirtualKeyCode=key_code, modifiers=mask)
        typed = len(key) == 1 and not (mask & (_MODIFIERS["Control"] | _MODIFIERS["Alt"] | _MODIFIERS["Meta"]))
        self.call("Input.dispatchKeyEvent", type="keyDown" if typed else "rawKeyDown",
                  **(dict(params, text=key) if typed else params))
        self.frames()
        self.call("Input.dispatchKeyEvent", type="keyUp", **params)
        self.frames()

    # ---- Downloads ----

    def wait_for_download(self, count=1):
        """The (path, suggested file name) of the `count`-th completed download."""
        self.wait_for(lambda: len(self.downloads) >= count, "download number %d" % count)
        return self.downloads[count - 1]
