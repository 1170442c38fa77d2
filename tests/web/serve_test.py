"""The page as scripts/serve-web serves it, loaded in headless Chromium: every file of a
first load arrives gzip-compressed with its own type and a caching rule that asks the
server again (and a tag to ask with), and a load transfers far fewer bytes than the files
hold.

    serve_test.py SITE

SITE is the folder scripts/build-web makes (with the .gz copies it writes).
"""

import os
import re
import subprocess
import sys
import unittest
import urllib.error
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402

SITE = sys.argv[1] if len(sys.argv) >= 2 else None
SERVE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "serve-web")
READY = "document.documentElement.dataset.ready === 'yes'"
TYPES = {"": "text/html", "page.css": "text/css", "icon.svg": "image/svg+xml",
         "pathfinding_visualizer.js": "text/javascript", "pathfinding_visualizer.wasm": "application/wasm",
         "pathfinding_visualizer.data": "application/octet-stream"}


class ServedCompressed(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = subprocess.Popen([SERVE, SITE, "0"], stdout=subprocess.PIPE, text=True)
        cls.url = re.search(r"(http://127\.0\.0\.1:\d+/)", cls.server.stdout.readline()).group(1)
        cls.page = browser.Browser(width=1500, height=920).__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.page.close()
        cls.server.terminate()
        cls.server.wait()

    def load(self):
        """{file name: (response, bytes transferred)} of one load of the page."""
        self.page.goto("about:blank", ready="document.readyState === 'complete'")
        self.page.events.clear()
        self.page.goto(self.url, ready=READY)
        self.page.pump(0.5)
        responses, sizes = {}, {}
        for method, params in self.page.events:
            if method == "Network.responseReceived":
                responses[params["requestId"]] = params["response"]
            elif method == "Network.loadingFinished":
                sizes[params["requestId"]] = params["encodedDataLength"]
        return {response["url"][len(self.url):]: (response, sizes.get(request, 0))
                for request, response in responses.items() if response["url"].startswith(self.url)}

    def test_a_first_load_is_compressed_typed_and_asks_again_before_reuse(self):
        self.page.call("Network.setCacheDisabled", cacheDisabled=True)  # a first load
        loaded = self.load()
        self.assertEqual(sorted(loaded), sorted(TYPES))
        held = 0
        for name, (response, _) in loaded.items():
            headers = {k.lower(): v for k, v in response["headers"].items()}
            self.assertEqual(response["status"], 200, name)
            self.assertEqual(headers.get("content-encoding"), "gzip", name)
            self.assertEqual(headers.get("content-type"), TYPES[name], name)
            self.assertEqual(headers.get("cache-control"), "no-cache", name)
            self.assertIn("etag", headers, name)
            held += os.path.getsize(os.path.join(SITE, name or "index.html"))
        transferred = sum(size for _, size in loaded.values())
        print("\nfirst load: %d bytes transferred for %d bytes of files" % (transferred, held))
        self.assertLess(transferred, held // 2, "the load was not compressed")


    def test_a_file_asked_again_with_its_tag_is_a_short_answer_until_it_changes(self):
        url = self.url + "pathfinding_visualizer.wasm"
        with urllib.request.urlopen(url) as first:
            tag = first.headers["ETag"]
        asked_again = urllib.request.Request(url, headers={"If-None-Match": tag})
        with self.assertRaises(urllib.error.HTTPError) as answer:
            urllib.request.urlopen(asked_again)
        self.assertEqual(answer.exception.code, 304)
        asked_with_another = urllib.request.Request(url, headers={"If-None-Match": '"0-0"'})
        with urllib.request.urlopen(asked_with_another) as again:
            self.assertEqual(again.status, 200)


if __name__ == "__main__":
    if SITE is None or not os.path.isfile(os.path.join(SITE, "index.html")):
        print("usage: serve_test.py SITE (the folder scripts/build-web makes)")
        sys.exit(2)
    unittest.main(argv=sys.argv[:1])
