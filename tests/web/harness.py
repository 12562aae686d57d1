"""What the web tests and the web benchmark share: the run (the server on the build folder, the
browsers' folder, one browser of each kind, started when first asked for), the base of their test
classes, which opens the pages in its class's browser, and what they read off the canvas."""

import os
import signal
import sys
import unittest

from browser import DRIVERS, Page, Scratch, Server, wait_for

BLUE = (0, 0, 255)
WHITE = (255, 255, 255)
# What each page says when its program has ended by its own rules, and the start of what it says
# when it stopped on an error.
ENDINGS = {"ballswarm": "The swarm has stopped.", "ballpair": "ballpair has ended.",
           "kippelfeld": "Game over."}
FAILED = "%s stopped because something went wrong"


class Run:
    folder = None
    scratch_name = None
    server = None
    scratch = None
    browsers = {}

    @classmethod
    def browser(cls, driver):
        if driver.name not in cls.browsers:
            cls.browsers[driver.name] = driver(cls.scratch)
        return cls.browsers[driver.name]


def setUpModule():
    Run.server = Server(Run.folder)
    Run.scratch = Scratch(os.path.join(Run.folder, Run.scratch_name))


def tearDownModule():
    for browser in Run.browsers.values():
        browser.close()
    Run.browsers.clear()
    if Run.server:
        Run.server.close()
    if Run.scratch:
        Run.scratch.close()


class PageTest(unittest.TestCase):
    """Opens pages in the class's browser; every page must end without an uncaught exception."""

    driver = None

    def open(self, program, hold_after=None, before="", screen=None, server=None, url=None,
             start=True):
        """The program's page; one that waits for its player is started with a click on the
        game, unless `start` is false."""
        url = url or (server or Run.server).url + program + ".html"
        page = Page(Run.browser(self.driver), url, hold_after, before, screen)
        self.addCleanup(self.close_without_exceptions, page)
        if start and not url.startswith("file:") and program != "index":
            self.start(page)
        return page

    def start(self, page):
        """Starts a page's program where the page waits for its player: a click on the game."""
        if page.waits():
            self.assertTrue(wait_for(lambda: page.state() == "waiting", 30), page.state())
            page.click(".screen")

    def close_without_exceptions(self, page):
        exceptions = page.exceptions()
        page.close()
        self.assertEqual(exceptions, [], "uncaught exceptions on the page")

    def held_canvas(self, page):
        self.assertTrue(page.wait_held(), "the program was not held at frame %s"
                        % page.hook("limit"))
        return page.canvas()

    def assert_no_frame_after_the_end(self, page, last_frame):
        page.evaluate("__ek.ticks(30)")
        self.assertEqual(page.frames(), last_frame, "frames drawn after the end")

    def hold_key_until(self, page, key, condition, seconds=20):
        page.key(key, True)
        try:
            return wait_for(condition, seconds)
        finally:
            page.key(key, False)

    def assert_ended(self, page, program, status):
        """The page says, in a player's words, that the program ended with `status`, and offers
        to play again."""
        self.assertTrue(wait_for(lambda: page.state() == "ended", 30), page.output())
        notice = page.notice()
        if status == 0:
            self.assertEqual(notice, ENDINGS[program])
        else:
            self.assertIn(FAILED % program, notice)
        self.assertNotIn("exit status", page.evaluate("document.body.innerText"))
        self.assertEqual(page.evaluate("document.getElementById('again').hidden"), False)
        return notice


def in_browsers(body, module, drivers=DRIVERS):
    """The test body `body` as one test class per browser in `module` (which imports this
    module's setUpModule and tearDownModule), named after the browser first, so that each
    browser's tests run together."""
    for driver in drivers:
        name = "%s_%s" % (driver.name.capitalize(), body.__name__)
        setattr(module, name, type(name, (body, PageTest),
                                   {"driver": driver, "__module__": module.__name__}))


def main(doc, scratch_name):
    """Runs the calling module's tests on the build folder named in the arguments."""
    if len(sys.argv) < 2:
        sys.exit(doc)
    Run.folder = os.path.abspath(sys.argv.pop(1))
    Run.scratch_name = scratch_name
    # A timeout's SIGTERM ends the run through exit, so that the browsers are still stopped.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(128 + signal.SIGTERM))
    unittest.main(module="__main__", verbosity=2)


def non_blue(shot, first_row=0, last_row=None):
    """The non-blue pixels of a band of rows: count, leftmost x, topmost y, colours seen."""
    last_row = shot.height - 1 if last_row is None else last_row
    count, left, top, colours = 0, None, None, set()
    for y in range(first_row, last_row + 1):
        for x in range(shot.width):
            pixel = shot.at(x, y)
            if pixel != BLUE:
                count += 1
                left = x if left is None else min(left, x)
                top = y if top is None else min(top, y)
                colours.add(pixel)
    return count, left, top, colours


def paddle_top(shot, test=None):
    """The paddle's top row in kippelfeld's canvas: the first white pixel of its column below the
    top wall. Checks, when a test is given, that the paddle below it is 100 white pixels."""
    column = [shot.at(17, y) == WHITE for y in range(15, 753)]
    if True not in column:
        if test:
            test.fail("no paddle")
        return None
    top = column.index(True) + 15
    if test:
        test.assertEqual(column[top - 15:top - 15 + 100], [True] * 100)
        test.assertFalse(column[top - 15 + 100] if top - 15 + 100 < len(column) else False)
    return top


def forced_rate(rate):
    """A script for a page's `before`: the browser's frame callback comes `rate` times a second,
    on a schedule of its own (a display of that rate), whatever this display's refresh is. Each
    call is given its refresh's time, as a display's are, however late the timer came. A call
    that comes so late that the next is due too takes that one's place, as a display drops a
    refresh. It notes how many frames each call began (`__ek_rate.clears`: the canvas cleared, as
    every frame does), so that a call that ran two is seen."""
    return """
(() => {
  const period = 1000 / %r;
  const clock = performance.now.bind(performance);
  const state = { pending: [], clears: [], count: 0 };
  window.__ek_rate = state;
  for (const context of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
    if (context) {
      const clear = context.prototype.clear;
      context.prototype.clear = function (...parts) {
        state.count += 1;
        return clear.apply(this, parts);
      };
    }
  }
  let next = clock() + period;
  // Each timer stands for the refresh at `next`, even where it fires a little before it.
  const refresh = () => {
    const now = clock();
    next += period;
    while (next <= now) {
      next += period;
    }
    setTimeout(refresh, next - now);
    const callbacks = state.pending.splice(0);
    if (callbacks.length > 0) {
      state.count = 0;
      callbacks.forEach((callback) => callback(next - period));
      state.clears.push(state.count);
    }
  };
  setTimeout(refresh, period);
  window.requestAnimationFrame = (callback) => {
    state.pending.push(callback);
    return state.pending.length;
  };
})();
""" % float(rate)


def pace_figures(starts):
    """What the pace test checks and the benchmark reports, from the start times (ms) of the calls
    that ran a frame: frames a second, the share of intervals over 25 ms, the shortest, the
    longest and the mean interval in ms."""
    gaps = [b - a for a, b in zip(starts, starts[1:])]
    mean = (starts[-1] - starts[0]) / len(gaps)
    return {"rate": 1000 / mean, "over_25": sum(gap > 25 for gap in gaps) / len(gaps),
            "shortest": min(gaps), "longest": max(gaps), "mean": mean}
