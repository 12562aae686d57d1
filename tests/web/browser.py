"""The browsers the pages are tested in, behind one small interface, and the page the tests see.

Two drivers: Debian's Chromium, headless, through its DevTools protocol; Firefox ESR through
WebDriver BiDi, in a private Xvfb (its headless mode has no WebGL). A driver starts its browser
and opens tabs at a given viewport (Chromium's also as a touch screen); a tab evaluates an
expression, holds and lets go of a key, clicks as a user does, reloads, takes a screenshot of a
box, and lists the console's log lines and the uncaught exceptions; Chromium's tab also touches and
holds the mouse. Firefox's X server has a window manager, so that its window can go full screen. Each browser runs in a
process group of its own, with a fresh profile, HOME and TMPDIR in one folder under the build
tree, which each run clears first and removes at its end; it is told to die with this process.

Every page gets a hook before its own scripts run: it records the calls of the browser's frame
callback (requestAnimationFrame), with their times and clock readings, and counts the frames the
program drew in them (the canvas cleared); it can hold the program after a given frame until the
test lets it go on. It notes how many frames had run when each console line was written, and the
most callbacks that waited at once.
"""

import base64
import functools
import hashlib
import http.server
import io
import json
import os
import shutil
import tempfile
import threading
import time

import PIL.Image
import websocket

from helper import Group

HOOK = """
(() => {
  const raf = window.requestAnimationFrame.bind(window);
  const clock = performance.now.bind(performance);
  const hook = {
    starts: [], ends: [], calls: [], drawn: 0, held: [], limit: LIMIT, lines: [], raf,
    waiting: 0, mostWaiting: 0,
  };
  window.__ek = hook;
  // What the current call does: how often it reads the clock (SDL's ticks come from it) and
  // whether it draws a frame (every frame clears the canvas first).
  let reads = 0;
  let first = null;
  let last = null;
  let clears = 0;
  performance.now = () => {
    const value = clock();
    reads += 1;
    first = first === null ? value : first;
    last = value;
    return value;
  };
  for (const context of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
    if (!context) {
      continue;
    }
    const clear = context.prototype.clear;
    context.prototype.clear = function (...parts) {
      // Counted at once: the program asks for its next call before its current one ends.
      hook.drawn += clears === 0 ? 1 : 0;
      clears += 1;
      return clear.apply(this, parts);
    };
  }
  const run = (callback, time) => {
    hook.waiting -= 1;
    reads = 0;
    first = null;
    last = null;
    clears = 0;
    const start = clock();
    callback(time);
    const end = clock();
    // The first and last clock readings the program took in the call, and the time the browser
    // gave it, its refresh's.
    hook.calls.push({ start, end, reads, first, last, time, frame: clears > 0 });
    if (clears > 0) {
      hook.starts.push(start);
      hook.ends.push(end);
    }
  };
  // How many callbacks wait at once: one for each program that runs.
  window.requestAnimationFrame = (callback) => {
    hook.waiting += 1;
    hook.mostWaiting = Math.max(hook.mostWaiting, hook.waiting);
    if (hook.drawn >= hook.limit) {
      hook.held.push(callback);
      return 0;
    }
    return raf((time) => run(callback, time));
  };
  hook.allow = (frames) => {
    hook.limit = frames;
    const held = hook.held.splice(0);
    hook.waiting -= held.length;
    held.forEach((callback) => window.requestAnimationFrame(callback));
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

# Each key as DevTools names it (code, key, Windows key code) and as WebDriver does.
KEYS = {"W": ("KeyW", "w", 87, "w"), "A": ("KeyA", "a", 65, "a"), "S": ("KeyS", "s", 83, "s"),
        "D": ("KeyD", "d", 68, "d"), "Escape": ("Escape", "Escape", 27, "\ue00c"),
        "Tab": ("Tab", "Tab", 9, "\ue004")}

# The viewport of the desktop tests: the canvas at its own size, with room around it.
DESKTOP = (1200, 1050)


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
    """A folder on a free localhost port, in a thread of this process, which counts the requests
    for each path. `folder` can be changed while it serves; closed, it answers nothing."""

    def __init__(self, folder):
        self.folder = folder
        self.requests = {}
        server = self

        class Handler(Quiet):
            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=server.folder, **kwargs)

            def send_head(self):
                path = self.path.split("?")[0].lstrip("/")
                server.requests[path] = server.requests.get(path, 0) + 1
                return super().send_head()

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()
        self.closed = False

    def close(self):
        if not self.closed:
            self.closed = True
            self.httpd.shutdown()
            self.httpd.server_close()


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Scratch:
    """The run's folder for the browsers' files, cleared first: what a run that was killed left
    behind goes with the next one. It is the build tree's unless Chromium's singleton socket in it
    (in TMPDIR, three levels down, 68 bytes with its file names) could pass the 107 bytes of a
    Unix socket's path: then a short folder in /tmp named after the build tree's."""

    SOCKET_DEPTH = len("/chromium-xxxxxxxx/tmp/.org.chromium.Chromium.XXXXXX/SingletonSocket")

    def __init__(self, path):
        if len(path) + self.SOCKET_DEPTH > 107:
            digest = hashlib.md5(path.encode()).hexdigest()[:12]
            path = os.path.join("/tmp", "ek-web-" + digest)
        self.path = path
        shutil.rmtree(path, ignore_errors=True)
        os.makedirs(path)

    def folder(self, prefix):
        """A fresh folder with a home, a temporary folder and the environment that points there."""
        path = tempfile.mkdtemp(prefix=prefix, dir=self.path)
        home, tmp = os.path.join(path, "home"), os.path.join(path, "tmp")
        os.makedirs(home)
        os.makedirs(tmp)
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "XDG_RUNTIME_DIR")}
        env.update(HOME=home, TMPDIR=tmp, XDG_CACHE_HOME=os.path.join(home, ".cache"),
                   XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local", "share"))
        return path, env

    def close(self):
        shutil.rmtree(self.path, ignore_errors=True)


class Chromium:
    """Debian's Chromium, headless, WebGL through SwiftShader, driven through DevTools."""

    name = "chromium"
    # More of its command line, for a browser that stands for another kind of machine.
    flags = ()

    def __init__(self, scratch):
        self.folder, env = scratch.folder("chromium-")
        profile = os.path.join(self.folder, "profile")
        command = ["chromium", "--headless=new", "--enable-unsafe-swiftshader",
                   "--remote-debugging-port=0", "--user-data-dir=" + profile,
                   "--no-first-run", "--no-default-browser-check", "--disable-extensions",
                   "--disable-background-networking", "--disable-component-update",
                   "--mute-audio", "--disable-background-timer-throttling",
                   "--disable-renderer-backgrounding", "--disable-backgrounding-occluded-windows",
                   "--window-size=1280,1100", *self.flags, "about:blank"]
        # Its sandbox refuses to start as root, and is needed nowhere else.
        if os.geteuid() == 0:
            command.insert(1, "--no-sandbox")
        self.process = Group(command, env, os.path.join(self.folder, "chromium.log"))
        port_file = os.path.join(profile, "DevToolsActivePort")
        if not wait_for(lambda: read(port_file).count("\n") >= 1, 60):
            raise RuntimeError("Chromium gave no DevTools port")
        port, path = read(port_file).split("\n")[:2]
        self.devtools = Devtools("ws://127.0.0.1:%s%s" % (port, path))

    # Chromium emulates touch screens, and gives real clicks (user gestures) through DevTools.
    touch_screens = True

    def open(self, url, script, screen=None):
        return ChromiumTab(self.devtools, url, script, screen)

    def close(self):
        self.devtools.close()
        self.process.close()


class Devtools:
    """One websocket to the browser; tabs are sessions on it (flat mode)."""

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


class ChromiumTab:
    def __init__(self, devtools, url, script, screen):
        self.devtools = devtools
        self.target = devtools.call("Target.createTarget", url="about:blank")["targetId"]
        self.session = devtools.call("Target.attachToTarget", targetId=self.target,
                                     flatten=True)["sessionId"]
        self.call("Page.enable")
        self.call("Runtime.enable")
        self.emulate(screen)
        if screen and screen.touch:
            self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        self.call("Emulation.setFocusEmulationEnabled", enabled=True)
        self.call("Page.addScriptToEvaluateOnNewDocument", source=script)
        self.call("Page.bringToFront")
        self.call("Page.navigate", url=url)

    def call(self, method, **params):
        return self.devtools.call(method, self.session, **params)

    def emulate(self, screen):
        """The viewport and pixel ratio of `screen` (the desktop's if None), also while a page
        runs, as a turned phone or a change of zoom has them."""
        if screen:
            # A touch screen is a phone's unless it also has a mouse.
            self.call("Emulation.setDeviceMetricsOverride", width=screen.width,
                      height=screen.height, deviceScaleFactor=screen.ratio,
                      mobile=screen.touch and not screen.mouse)
        else:
            self.call("Emulation.setDeviceMetricsOverride", width=DESKTOP[0], height=DESKTOP[1],
                      deviceScaleFactor=1, mobile=False)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def key(self, name, down):
        code, key, virtual, _ = KEYS[name]
        self.call("Input.dispatchKeyEvent", type="keyDown" if down else "keyUp", code=code,
                  key=key, windowsVirtualKeyCode=virtual, nativeVirtualKeyCode=virtual)

    def touch(self, point, kind=None):
        """A finger down at (x, y) in CSS pixels, or lifted with None; `kind` "touchMove" moves
        it there, "touchCancel" cancels the touch."""
        if point is None:
            self.call("Input.dispatchTouchEvent", type=kind or "touchEnd", touchPoints=[])
        else:
            self.call("Input.dispatchTouchEvent", type=kind or "touchStart",
                      touchPoints=[{"x": point[0], "y": point[1]}])

    def mouse(self, point, down):
        """The mouse's left button pressed at (x, y) in CSS pixels, or let go there."""
        self.call("Input.dispatchMouseEvent", type="mouseMoved", x=point[0], y=point[1])
        self.call("Input.dispatchMouseEvent", type="mousePressed" if down else "mouseReleased",
                  x=point[0], y=point[1], button="left", buttons=1 if down else 0, clickCount=1)

    def click(self, point):
        self.mouse(point, True)
        self.mouse(point, False)

    def reload(self):
        self.call("Page.reload", ignoreCache=False)

    def navigate(self, url):
        self.call("Page.navigate", url=url)

    def screenshot(self, box, scale):
        x, y, width, height = box
        shot = self.call("Page.captureScreenshot", format="png", fromSurface=True,
                         clip={"x": x, "y": y, "width": width, "height": height, "scale": scale})
        return base64.b64decode(shot["data"])

    def events(self, method):
        self.call("Runtime.evaluate", expression="0")  # takes in what came before
        return [e["params"] for e in self.devtools.events
                if e.get("sessionId") == self.session and e.get("method") == method]

    def console_lines(self):
        return ["".join(str(a.get("value", "")) for a in e["args"])
                for e in self.events("Runtime.consoleAPICalled") if e["type"] == "log"]

    def exceptions(self):
        return [e["exceptionDetails"] for e in self.events("Runtime.exceptionThrown")]

    def close(self):
        self.devtools.call("Target.closeTarget", targetId=self.target)


class Firefox:
    """Firefox ESR with a fresh profile in an Xvfb of its own (a free display), driven through
    WebDriver BiDi."""

    name = "firefox"
    PREFERENCES = {
        # Nothing of a first start, and nothing that reaches out.
        "browser.shell.checkDefaultBrowser": False,
        "browser.startup.homepage_override.mstone": "ignore",
        "datareporting.policy.dataSubmissionEnabled": False,
        "toolkit.telemetry.reportingpolicy.firstRun": False,
        "app.update.disabledForTesting": True,
        "app.normandy.enabled": False,
        "browser.safebrowsing.update.enabled": False,
        "network.captive-portal-service.enabled": False,
        "network.connectivity-service.enabled": False,
        "extensions.update.enabled": False,
        # Closing a tab asks nothing.
        "dom.disable_beforeunload": True,
    }

    def __init__(self, scratch):
        self.folder, env = scratch.folder("firefox-")
        self.xvfb = None
        self.openbox = None
        self.process = None
        self.bidi = None
        read_end, write_end = os.pipe()
        try:
            # Xvfb makes its lock and socket in /tmp whatever TMPDIR says; it removes them when it
            # is told to end, also when this process dies (and they are removed for it when it has
            # to be killed).
            self.xvfb = Group(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                               "1280x1100x24", "-nolisten", "tcp"], env,
                              os.path.join(self.folder, "xvfb.log"), dying="TERM",
                              pass_fds=(write_end,))
            os.close(write_end)
            write_end = None
            with os.fdopen(read_end) as display:
                read_end = None
                number = display.readline().strip()
            if not number:
                raise RuntimeError("Xvfb gave no display")
            self.xvfb.name = "Xvfb :" + number
            self.xvfb.leftovers = ["/tmp/.X%s-lock" % number, "/tmp/.X11-unix/X" + number]
            env["DISPLAY"] = ":" + number
            # Its window goes full screen only under a window manager.
            self.openbox = Group(["openbox", "--sm-disable"], env,
                                 os.path.join(self.folder, "openbox.log"))
            profile = os.path.join(self.folder, "profile")
            os.makedirs(profile)
            with open(os.path.join(profile, "user.js"), "w") as prefs:
                for name, value in self.PREFERENCES.items():
                    prefs.write("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)))
            self.process = Group(["firefox-esr", "--remote-debugging-port=0", "--profile", profile,
                                  "--no-remote", "--new-instance", "about:blank"], env,
                                 os.path.join(self.folder, "firefox.log"))
            port_file = os.path.join(profile, "WebDriverBiDiServer.json")
            if not wait_for(lambda: read(port_file).strip().endswith("}"), 60):
                raise RuntimeError("Firefox gave no WebDriver BiDi port")
            self.bidi = Bidi("ws://127.0.0.1:%d/session" % json.loads(read(port_file))["ws_port"])
            self.bidi.call("session.new", capabilities={})
            self.bidi.call("session.subscribe", events=["log.entryAdded"])
        except BaseException:
            for end in (read_end, write_end):
                if end is not None:
                    os.close(end)
            self.close()
            raise

    touch_screens = False

    def open(self, url, script, screen=None):
        if screen and screen.touch:
            raise ValueError("Firefox has no touch screen here")
        return FirefoxTab(self.bidi, url, script, screen)

    def close(self):
        if self.bidi:
            self.bidi.close()
        for group in (self.process, self.openbox, self.xvfb):
            if group:
                group.close()


class Bidi:
    """One websocket to the browser's WebDriver BiDi session."""

    def __init__(self, url):
        self.socket = websocket.create_connection(url, timeout=60, suppress_origin=True)
        self.last_id = 0
        self.events = []

    def call(self, method, **params):
        self.last_id += 1
        self.socket.send(json.dumps({"id": self.last_id, "method": method, "params": params}))
        while True:
            reply = json.loads(self.socket.recv())
            if reply.get("id") != self.last_id:
                self.events.append(reply)
                continue
            if reply.get("type") == "error":
                raise RuntimeError("%s: %s: %s"
                                   % (method, reply.get("error"), reply.get("message")))
            return reply["result"]

    def close(self):
        self.socket.close()


class FirefoxTab:
    def __init__(self, bidi, url, script, screen):
        self.bidi = bidi
        self.context = bidi.call("browsingContext.create", type="tab")["context"]
        bidi.call("browsingContext.activate", context=self.context)
        self.emulate(screen)
        bidi.call("script.addPreloadScript", functionDeclaration="() => {%s}" % script,
                  contexts=[self.context])
        bidi.call("browsingContext.navigate", context=self.context, url=url, wait="none")

    def emulate(self, screen):
        width, height = (screen.width, screen.height) if screen else DESKTOP
        self.bidi.call("browsingContext.setViewport", context=self.context,
                       viewport={"width": width, "height": height},
                       devicePixelRatio=screen.ratio if screen else 1)

    def evaluate(self, expression):
        # As JSON, so that the value comes back as the other driver gives it.
        reply = self.bidi.call("script.evaluate", awaitPromise=True, resultOwnership="none",
                               target={"context": self.context},
                               expression="(async () => JSON.stringify(await (%s)))()" % expression)
        if reply["type"] == "exception":
            raise RuntimeError("%s: %s" % (expression, reply["exceptionDetails"]))
        value = reply["result"].get("value")
        return None if value is None else json.loads(value)

    def key(self, name, down):
        self.bidi.call("input.performActions", context=self.context, actions=[{
            "type": "key", "id": "keyboard",
            "actions": [{"type": "keyDown" if down else "keyUp", "value": KEYS[name][3]}]}])

    def click(self, point):
        x, y = (round(v) for v in point)
        self.bidi.call("input.performActions", context=self.context, actions=[{
            "type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
            "actions": [{"type": "pointerMove", "x": x, "y": y},
                        {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}])

    def reload(self):
        self.bidi.call("browsingContext.reload", context=self.context, wait="none")

    def navigate(self, url):
        self.bidi.call("browsingContext.navigate", context=self.context, url=url, wait="none")

    def screenshot(self, box, scale):
        if scale != 1:
            raise ValueError("Firefox takes screenshots at the page's own scale")
        # A box at a fractional place would start at the pixel below it.
        x, y, width, height = (round(v) for v in box)
        shot = self.bidi.call("browsingContext.captureScreenshot", context=self.context,
                              clip={"type": "box", "x": x, "y": y, "width": width,
                                    "height": height})
        return base64.b64decode(shot["data"])

    def entries(self):
        self.bidi.call("script.evaluate", expression="0", awaitPromise=False,
                       target={"context": self.context})  # takes in what came before
        return [e["params"] for e in self.bidi.events
                if e.get("method") == "log.entryAdded"
                and e["params"].get("source", {}).get("context") == self.context]

    def console_lines(self):
        return ["".join(str(a.get("value", "")) for a in e.get("args", []))
                for e in self.entries() if e["type"] == "console" and e.get("method") == "log"]

    def exceptions(self):
        return [e["text"] for e in self.entries() if e["type"] == "javascript"]

    def close(self):
        self.bidi.call("browsingContext.close", context=self.context)


DRIVERS = (Chromium, Firefox)


class Screen:
    """A viewport in CSS pixels; with touch, a touch screen (a phone's unless it has a mouse)."""

    def __init__(self, width, height, touch=False, mouse=False, ratio=None):
        self.width, self.height, self.touch, self.mouse = width, height, touch, mouse
        # Device pixels a CSS pixel: a phone's 3 and a desktop's 1 unless given.
        self.ratio = ratio or (3 if touch and not mouse else 1)

    def __repr__(self):
        return "%dx%d%s%s x%g" % (self.width, self.height, " touch" if self.touch else "",
                                  " mouse" if self.mouse else "", self.ratio)


PHONE = Screen(390, 844, touch=True)


class Page:
    """A program's page in one of the browsers, as the tests see it. `hold_after` frames run
    before the hook holds the program; `before` runs before the hook; `screen` is the viewport (the
    desktop's by default)."""

    def __init__(self, browser, url, hold_after=None, before="", screen=None):
        limit = "Infinity" if hold_after is None else str(hold_after)
        hook = HOOK.replace("LIMIT", limit)
        script = before + hook
        self.tab = browser.open(url, script, screen)

    def evaluate(self, expression):
        return self.tab.evaluate(expression)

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

    def key(self, name, down):
        self.tab.key(name, down)

    def console_lines(self):
        return self.tab.console_lines()

    def exceptions(self):
        return self.tab.exceptions()

    def output(self):
        return self.evaluate("(document.getElementById('output') || {}).textContent || ''")

    def state(self):
        """What the page says the program does: loading, running, ended, unserved or failed."""
        return self.evaluate("document.body ? document.body.dataset.state || null : null")

    def waits(self):
        """Whether the page waits for its player before it starts its program."""
        wait_for(lambda: self.evaluate("document.readyState != 'loading'"), 30)
        return self.evaluate("!!document.body.dataset.start")

    def notice(self):
        return self.evaluate("(document.getElementById('notice-text') || {}).textContent || ''")

    def emulate(self, screen):
        """Changes the viewport and pixel ratio while the page runs."""
        self.tab.emulate(screen)

    def click(self, selector):
        """A real click (a user gesture) in the middle of the element."""
        x, y, width, height = self.box(selector)
        self.tab.click((x + width / 2, y + height / 2))

    def reload(self):
        """Loads the page again, and waits for the new document to have loaded."""
        self.evaluate("window.__reloading = true")
        self.tab.reload()

        def loaded():
            try:
                return self.evaluate("!window.__reloading && document.readyState == 'complete'")
            except RuntimeError:  # the old document went while asked
                return False

        if not wait_for(loaded, 30):
            raise RuntimeError("the page did not load again")

    def box(self, selector):
        """The element's box in CSS pixels: x, y, width, height."""
        return self.evaluate("(() => { const r = document.querySelector(%s)"
                             ".getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; })()"
                             % json.dumps(selector))

    def canvas(self, scale=1):
        """The canvas's pixels as the page shows them, `scale` screenshot pixels a CSS pixel."""
        return Image(self.tab.screenshot(self.box("#canvas"), scale))

    def close(self):
        self.tab.close()


class Image:
    """The canvas as (r, g, b) per pixel."""

    def __init__(self, png):
        self.picture = PIL.Image.open(io.BytesIO(png)).convert("RGB")
        self.width, self.height = self.picture.size
        self.data = self.picture.load()

    def at(self, x, y):
        return self.data[x, y]
