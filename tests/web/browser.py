"""Headless Chromium driven through the DevTools protocol, serving build-web/ on localhost.

Every page gets a hook before its own scripts run: it counts the frames that the browser's frame
callback runs (requestAnimationFrame), can hold the program after a given frame until the test
lets it go on, and notes how many frames had run when each console line was written.
"""

import atexit
import base64
import functools
import http.server
import io
import json
import os
import shutil
import signal
import subprocess
import tempfile
import threading
import time

import PIL.Image
import websocket

HOOK = """
(() => {
  const raf = window.requestAnimationFrame.bind(window);
  const hook = { starts: [], ends: [], held: [], limit: LIMIT, lines: [], raf };
  window.__ek = hook;
  const run = (callback) => (time) => {
    hook.starts.push(performance.now());
    callback(time);
    hook.ends.push(performance.now());
  };
  window.requestAnimationFrame = (callback) => {
    if (hook.starts.length >= hook.limit) {
      hook.held.push(callback);
      return 0;
    }
    return raf(run(callback));
  };
  hook.allow = (frames) => {
    hook.limit = frames;
    hook.held.splice(0).forEach((callback) => window.requestAnimationFrame(callback));
  };
  hook.ticks = (count) => new Promise((done) => {
    const step = () => (count-- > 0 ? raf(step) : done());
    step();
  });
  const log = console.log;
  console.log = (...parts) => {
    hook.lines.push({ text: parts.join(' '), frames: hook.ends.length });
    log.apply(console, parts);
  };
})();
"""


def wait_for(condition, seconds, pause=0.05):
    """Polls `condition` until it gives a true value or `seconds` have passed; gives the last value."""
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(pause)


def read(path, mode="r"):
    try:
        with open(path, mode) as source:
            return source.read()
    except FileNotFoundError:
        return ""


class Server:
    """build-web/ on a free localhost port, in a thread of this process."""

    def __init__(self, folder):
        handler = functools.partial(Quiet, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Chromium:
    """Debian's Chromium, headless, in a process group and a user-data-dir of its own."""

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="ek-web-test-")
        self.closed = False
        # Also when the run is cut short (the runner turns SIGTERM into an exit).
        atexit.register(self.close)
        command = ["chromium", "--headless=new", "--enable-unsafe-swiftshader",
                   "--remote-debugging-port=0", "--user-data-dir=" + self.profile,
                   "--no-first-run", "--no-default-browser-check", "--disable-extensions",
                   "--disable-background-networking", "--mute-audio",
                   "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                   "--disable-backgrounding-occluded-windows", "--window-size=1280,1100",
                   "about:blank"]
        # Its sandbox refuses to start as root, and is needed nowhere else.
        if os.geteuid() == 0:
            command.insert(1, "--no-sandbox")
        self.log = open(os.path.join(self.profile, "chromium.log"), "wb")
        self.process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=self.log,
                                        stderr=subprocess.STDOUT, start_new_session=True)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        if not wait_for(lambda: read(port_file).count("\n") >= 1, 60):
            self.close()
            raise RuntimeError("Chromium gave no DevTools port")
        port, path = read(port_file).split("\n")[:2]
        self.devtools = Devtools("ws://127.0.0.1:%s%s" % (port, path))

    def close(self):
        if self.closed:
            return
        self.closed = True
        if getattr(self, "devtools", None):
            self.devtools.close()
        # The group is the one this process started; nothing else is in it.
        for sig in (signal.SIGTERM, signal.SIGKILL):
            try:
                os.killpg(self.process.pid, sig)
            except ProcessLookupError:
                break
            try:
                self.process.wait(10)
                break
            except subprocess.TimeoutExpired:
                continue
        self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)


class Devtools:
    """One websocket to the browser; pages are sessions on it (flat mode)."""

    def __init__(self, url):
        self.socket = websocket.create_connection(url, timeout=60, suppress_origin=True)
        self.last_id = 0
        self.events = []

    def call(self, method, session=None, **params):
        self.last_id += 1
        message = {"id": self.last_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        self.socket.send(json.dumps(message))
        while True:
            reply = json.loads(self.socket.recv())
            if reply.get("id") != self.last_id:
                self.events.append(reply)
                continue
            if "error" in reply:
                raise RuntimeError("%s: %s" % (method, reply["error"]))
            return reply["result"]

    def close(self):
        self.socket.close()


class Page:
    """One tab at a program's page; `hold_after` frames run before the hook holds the program."""

    def __init__(self, chromium, url, hold_after=None, before=""):
        self.devtools = chromium.devtools
        self.target = self.devtools.call("Target.createTarget", url="about:blank")["targetId"]
        self.session = self.devtools.call("Target.attachToTarget", targetId=self.target,
                                          flatten=True)["sessionId"]
        self.call("Page.enable")
        self.call("Runtime.enable")
        self.call("Emulation.setDeviceMetricsOverride", width=1200, height=1050,
                  deviceScaleFactor=1, mobile=False)
        self.call("Emulation.setFocusEmulationEnabled", enabled=True)
        limit = "Infinity" if hold_after is None else str(hold_after)
        self.call("Page.addScriptToEvaluateOnNewDocument", source=before + HOOK.replace("LIMIT", limit))
        self.call("Page.bringToFront")
        self.call("Page.navigate", url=url)

    def call(self, method, **params):
        return self.devtools.call(method, self.session, **params)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def hook(self, field):
        return self.evaluate("window.__ek ? window.__ek.%s : null" % field)

    def frames(self):
        return self.hook("ends.length") or 0

    def wait_held(self, seconds=60):
        """Until the program has run up to its limit and asks for the next frame."""
        return wait_for(lambda: self.evaluate(
            "!!window.__ek && __ek.held.length > 0 && __ek.ends.length >= __ek.limit"), seconds)

    def allow(self, frames):
        self.evaluate("__ek.allow(%s)" % frames)

    def events(self, method):
        self.devtools.call("Runtime.evaluate", self.session, expression="0")  # drains the socket
        return [e["params"] for e in self.devtools.events
                if e.get("sessionId") == self.session and e.get("method") == method]

    def console_lines(self):
        return ["".join(str(a.get("value", "")) for a in e["args"])
                for e in self.events("Runtime.consoleAPICalled") if e["type"] == "log"]

    def exceptions(self):
        return [e["exceptionDetails"] for e in self.events("Runtime.exceptionThrown")]

    def output(self):
        return self.evaluate("(document.getElementById('output') || {}).textContent || ''")

    def key(self, kind, code, key, virtual):
        self.call("Input.dispatchKeyEvent", type=kind, code=code, key=key,
                  windowsVirtualKeyCode=virtual, nativeVirtualKeyCode=virtual)

    def canvas(self):
        """The canvas's pixels, as the page shows them."""
        box = self.evaluate("(() => { const r = document.getElementById('canvas')"
                            ".getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; })()")
        shot = self.call("Page.captureScreenshot", format="png", fromSurface=True,
                         clip={"x": box[0], "y": box[1], "width": box[2], "height": box[3],
                               "scale": 1})
        return Image(base64.b64decode(shot["data"]))

    def close(self):
        self.devtools.call("Target.closeTarget", targetId=self.target)


class Image:
    """The canvas as (r, g, b) per pixel."""

    def __init__(self, png):
        self.picture = PIL.Image.open(io.BytesIO(png)).convert("RGB")
        self.width, self.height = self.picture.size
        self.data = self.picture.load()

    def at(self, x, y):
        return self.data[x, y]
