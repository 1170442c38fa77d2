"""Checks the browser driver against a stand-in page (fixture/index.html): what the page
tests rely on it for, each against a page whose answer is known."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402

FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixture")
WHITE, BLACK, RED, GREEN, GREY = (255, 255, 255), (0, 0, 0), (255, 0, 0), (0, 255, 0), (128, 128, 128)
BLUE, NAVY = (0, 0, 255), (0, 0, 128)


def centre(col, row):
    return col * 10 + 5, row * 10 + 5


class DriverOnAStandInPage(unittest.TestCase):
    def setUp(self):
        self.server = browser.serve(FIXTURE)
        self.url = self.server.__enter__()
        self.page = browser.Browser(width=400, height=300).__enter__()

    def tearDown(self):
        self.page.close()
        self.server.__exit__(None, None, None)

    def colour(self, shot, col, row):
        return shot.pixel(*centre(col, row))

    def test_clicks_drags_and_keys_reach_the_page_where_aimed(self):
        self.page.goto(self.url)
        shot = self.page.screenshot()
        self.assertEqual((shot.width, shot.height), (400, 300))
        self.assertEqual(self.colour(shot, 3, 4), WHITE)
        self.assertEqual(shot.pixel(300, 100), GREY)

        self.page.click(*centre(3, 4))
        self.page.click(*centre(7, 1), button="right")
        self.page.drag([centre(0, 10), centre(5, 10), centre(5, 15)])
        shot = self.page.screenshot()
        self.assertEqual(self.colour(shot, 3, 4), BLACK)
        self.assertEqual(self.colour(shot, 4, 4), WHITE)
        self.assertEqual(self.colour(shot, 7, 1), RED)
        for col, row in [(0, 10), (5, 10), (5, 15)]:
            self.assertEqual(self.colour(shot, col, row), BLACK, (col, row))
        self.assertEqual(self.colour(shot, 6, 10), WHITE)

        self.page.key("g")
        self.assertEqual(self.colour(self.page.screenshot(), 3, 4), GREEN)
        self.assertEqual(self.page.errors, [])

    def test_taps_drags_and_long_presses_of_a_finger_reach_the_page_where_aimed(self):
        self.page.goto(self.url)
        self.page.enable_touch()
        self.page.tap(*centre(3, 4))
        self.page.touch_drag([centre(0, 10), centre(5, 10), centre(5, 15)])
        self.page.long_press(*centre(8, 8))
        shot = self.page.screenshot()
        self.assertEqual(self.colour(shot, 3, 4), BLUE, "a tap is no long press, and makes no mouse click")
        for col, row in [(0, 10), (5, 10), (5, 15)]:
            self.assertEqual(self.colour(shot, col, row), BLUE, (col, row))
        self.assertEqual(self.colour(shot, 6, 10), WHITE)
        self.assertEqual(self.colour(shot, 8, 8), NAVY)
        self.assertEqual(self.page.errors, [])

    def test_storage_survives_a_reload_and_a_download_is_a_png(self):
        self.page.goto(self.url)
        self.page.click(*centre(2, 2))
        self.page.key("s", modifiers=["Control"])
        self.page.reload()
        self.page.pump(0.2)
        self.assertEqual(self.colour(self.page.screenshot(), 2, 2), BLACK)

        self.page.key("p")
        path, name = self.page.wait_for_download()
        self.assertEqual(name, "board.png")
        with open(path, "rb") as f:
            picture = browser.decode_png(f.read())
        self.assertEqual((picture.width, picture.height), (200, 200))
        self.assertEqual(picture.pixel(25, 25), BLACK)
        self.assertEqual(picture.pixel(35, 25), WHITE)
        self.assertEqual(self.page.errors, [])

    def test_errors_and_failed_loads_are_collected(self):
        self.page.goto(self.url + "#fail")
        self.page.pump(0.5)
        self.assertTrue(any("asked to fail" in e for e in self.page.errors), self.page.errors)
        self.page.errors.clear()
        self.page.evaluate("fetch('missing.wasm').then(() => 0, () => 0)")
        with self.assertRaises(browser.BrowserError) as failed:
            self.page.wait_for(lambda: False, "the failed load to be reported")
        self.assertIn("404", str(failed.exception))


class PngReader(unittest.TestCase):
    def test_every_row_filter_decodes(self):
        import struct
        import zlib
        width, height = 3, 5
        pixels = [[((x * 70 + y * 20) % 256, (x * 13 + y * 90) % 256, (200 - x * 30 - y * 10) % 256)
                   for x in range(width)] for y in range(height)]
        raw = b""
        previous = [0] * (width * 3)
        for y, kind in enumerate([0, 1, 2, 3, 4]):
            line = [v for p in pixels[y] for v in p]
            encoded = []
            for i, v in enumerate(line):
                left = line[i - 3] if i >= 3 else 0
                up = previous[i]
                up_left = previous[i - 3] if i >= 3 else 0
                p = left + up - up_left
                paeth = min((abs(p - left), 0, left), (abs(p - up), 1, up), (abs(p - up_left), 2, up_left))[2]
                predictor = [0, left, up, (left + up) // 2, paeth][kind]
                encoded.append((v - predictor) & 0xFF)
            raw += bytes([kind] + encoded)
            previous = line

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
        png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
               + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
        image = browser.decode_png(png)
        for y in range(height):
            for x in range(width):
                self.assertEqual(image.pixel(x, y), pixels[y][x], (x, y))
        damaged = bytearray(png)
        damaged[40] ^= 1
        with self.assertRaises(browser.BrowserError):
            browser.decode_png(bytes(damaged))


if __name__ == "__main__":
    unittest.main()
