"""The browser edition under test: its folder served on 127.0.0.1, Debian's Chromium
headless on the page, keys typed and the mouse used on the canvas, downloads caught, and
pitchora-replay run on the same keys and mouse events to say what the page must show and
save."""

import base64
import functools
import http.server
import os
import shutil
import subprocess
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

SCREEN = (640, 480)


class Failure(Exception):
    pass


def fail(message):
    raise Failure(message)


def retry_for(seconds, probe):
    """Calls probe until it gives something true, for at most `seconds` of the clock."""
    deadline = time.monotonic() + seconds
    while True:
        result = probe()
        if result or time.monotonic() >= deadline:
            return result
        time.sleep(0.05)


# [replay]

class Replay:
    """pitchora-replay on a copy of a folder of team files."""

    def __init__(self, program, work):
        self.program = program
        self.work = work
        self.runs = 0

    def run(self, script, files, png=False, text=False):
        """Runs the key script in a fresh copy of `files` (a folder); returns the folder,
        the screen as PNG bytes (png) and the text screen (text) at the end."""
        self.runs += 1
        folder = os.path.join(self.work, f"replay-{self.runs}")
        shutil.copytree(files, folder)
        keys = os.path.join(self.work, f"replay-{self.runs}.keys")
        with open(keys, "w") as out:
            out.write(script)
        command = [self.program, "-C", folder]
        if png:
            command += ["--png", keys + ".png"]
        if text:
            command += ["--text", keys + ".txt"]
        done = subprocess.run(command + [keys], capture_output=True)
        if done.returncode not in (0, 3):
            fail(f"pitchora-replay ended with {done.returncode}: {done.stderr.decode()}")
        pixels = open(keys + ".png", "rb").read() if png else None
        sheet = open(keys + ".txt", "rb").read() if text else None
        return folder, pixels, sheet


# [keys] A key as a person presses it: (key, code, Windows key code, modifiers), and the
# key-script token of the DOS bytes the editor must get for it.
ALT, CTRL, META, SHIFT = 1, 2, 4, 8
NAMED_KEYS = {
    "space": ((" ", "Space", 32, 0), "<Space>"),
    "Return": (("Enter", "Enter", 13, 0), "<Enter>"),
    "Escape": (("Escape", "Escape", 27, 0), "<Esc>"),
    "BackSpace": (("Backspace", "Backspace", 8, 0), "<Backspace>"),
    "Up": (("ArrowUp", "ArrowUp", 38, 0), "<Up>"),
    "Down": (("ArrowDown", "ArrowDown", 40, 0), "<Down>"),
    "Left": (("ArrowLeft", "ArrowLeft", 37, 0), "<Left>"),
    "Right": (("ArrowRight", "ArrowRight", 39, 0), "<Right>"),
    "ctrl+Up": (("ArrowUp", "ArrowUp", 38, CTRL), "<Ctrl+Up>"),
    "ctrl+Down": (("ArrowDown", "ArrowDown", 40, CTRL), "<Ctrl+Down>"),
    "KP_Add": (("+", "NumpadAdd", 107, 0), "+"),
    "KP_Subtract": (("-", "NumpadSubtract", 109, 0), "-"),
    "plus": (("+", "Equal", 187, SHIFT), "+"),
    "minus": (("-", "Minus", 189, 0), "-"),
    "ctrl+z": (("z", "KeyZ", 90, CTRL), "<Ctrl+Z>"),
    "ctrl+shift+z": (("Z", "KeyZ", 90, CTRL | SHIFT), "<Ctrl+Y>"),
    "meta+z": (("z", "KeyZ", 90, META), "<Ctrl+Z>"),
    "meta+shift+z": (("Z", "KeyZ", 90, META | SHIFT), "<Ctrl+Y>"),
    "meta+y": (("y", "KeyY", 89, META), "<Ctrl+Y>"),
}


def key_of(name):
    if name in NAMED_KEYS:
        return NAMED_KEYS[name]
    shifted = name.startswith("shift+")
    char = name[len("shift+"):] if shifted else name
    if len(char) != 1 or not char.isalnum():
        fail(f"no key for \"{name}\"")
    code = f"Key{char.upper()}" if char.isalpha() else f"Digit{char}"
    typed = char.upper() if shifted else char
    return (typed, code, ord(char.upper()), SHIFT if shifted else 0), typed


# [mouse] "click:X,Y", "doubleclick:X,Y", "wheelup:X,Y" or "wheeldown:X,Y" at a position of
# the 640x480 screen, and its key-script token.
MOUSE_TOKENS = {"click": "Click", "doubleclick": "DoubleClick", "wheelup": "WheelUp", "wheeldown": "WheelDown"}


def mouse_of(name):
    """(action, x, y) of a mouse name; None for a key name."""
    action, _, at = name.partition(":")
    if action not in MOUSE_TOKENS:
        return None
    x, y = (int(n) for n in at.split(","))
    return action, x, y


def token_of(name):
    mouse = mouse_of(name)
    if mouse:
        return f"<{MOUSE_TOKENS[mouse[0]]}:{mouse[1]},{mouse[2]}>"
    return key_of(name)[1]


def script_of(keys):
    """The key script of a list of key and mouse names."""
    return " ".join(token_of(name) for name in keys) + "\n"


# [page]

class Page:
    """The page in headless Chromium, served from `site` on 127.0.0.1."""

    def __init__(self, site, work):
        self.work = work
        self.downloads = os.path.join(work, "downloads")
        os.makedirs(self.downloads, exist_ok=True)
        handler = functools.partial(_QuietHandler, directory=site)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                         "--window-size=1500,1000", f"--user-data-dir={os.path.join(work, 'profile')}"):
            options.add_argument(argument)
        options.add_experimental_option("prefs", {
            "download.default_directory": self.downloads,
            "download.prompt_for_download": False,
            "profile.default_content_setting_values.automatic_downloads": 1,
        })
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.set_script_timeout(60)
        self.driver.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": self.downloads})

    def close(self):
        try:
            self.driver.quit()
        finally:
            self.server.shutdown()

    def open(self, first_screen_seconds=60):
        """Loads the page and waits, at most the given time, for its first screen."""
        self.driver.get(self.url)
        if not retry_for(first_screen_seconds, lambda: self.script("return window.Module && Module.page.frames > 0")):
            message = self.script("return document.getElementById('message').textContent")
            fail(f"no screen within {first_screen_seconds} s of loading the page: {message}")

    def script(self, code, *arguments):
        return self.driver.execute_script(code, *arguments)

    def run_async(self, body, *arguments):
        """Runs the body of an async function (its arguments as `args`) and gives its result."""
        return self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1]; const args = [...arguments].slice(0, -1);"
            f"(async () => {{ {body} }})().then(done, (error) => done('error: ' + error));", *arguments)

    def leave(self, stay):
        """Leaves the page as closing the tab does: the page's beforeunload handler runs, and
        the user stays when it holds the close back (stay; the browser's "Leave site?"
        answered Cancel) or leaves (a reload that WebDriver lets through). False when the
        page does not hold the close back. (ChromeDriver answers the browser's own dialog
        itself, so staying is the handler's cancelled event.)"""
        held = self.script("const e = new Event('beforeunload', {cancelable: true}); dispatchEvent(e); return e.defaultPrevented")
        if held and not stay:
            self.driver.get(self.url)
        return held

    def wait_loaded(self, seconds=60):
        """After a reload: waits for the new page's first screen."""
        if not retry_for(seconds, lambda: self.script("return !!(window.Module && Module.page && Module.page.frames > 0)")):
            fail(f"no screen within {seconds} s of the reload")

    def give_files(self, paths):
        """The files, chosen in the page's file picker."""
        self.driver.find_element(By.ID, "open-files").send_keys("\n".join(paths))
        names = [os.path.basename(path) for path in paths]
        if not retry_for(30, lambda: all(self.script("return Module.FS.analyzePath(arguments[0]).exists", "/teams/" + n) for n in names)):
            fail("the chosen files did not reach the editor's directory")

    def press(self, names):
        """Types the keys into the canvas, one press and release each, and uses the mouse
        on it for the mouse names."""
        self.script("document.getElementById('screen').focus()")
        for name in names:
            mouse = mouse_of(name)
            if mouse:
                self.use_mouse(*mouse)
                continue
            (key, code, vk, modifiers), _ = key_of(name)
            self.dispatch(key, code, vk, modifiers)

    def use_mouse(self, action, x, y):
        """Clicks, double-clicks or turns the wheel one notch with the pointer on the first
        CSS pixel of screen pixel (x, y), wherever and however large the canvas is."""
        left, top, width, height = self.script(
            "const b = document.getElementById('screen').getBoundingClientRect(); return [b.left, b.top, b.width, b.height]")
        at = {"x": left + x * width / SCREEN[0], "y": top + y * height / SCREEN[1]}
        if action.startswith("wheel"):
            delta = -100 if action == "wheelup" else 100
            self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", dict(at, type="mouseWheel", deltaX=0, deltaY=delta))
            return
        for count in range(1, 3 if action == "doubleclick" else 2):
            for kind in ("mousePressed", "mouseReleased"):
                self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", dict(at, type=kind, button="left", clickCount=count))

    def dispatch(self, key, code, vk, modifiers=0):
        press = {"key": key, "code": code, "windowsVirtualKeyCode": vk, "modifiers": modifiers}
        if len(key) == 1 and not modifiers & (CTRL | ALT | META):
            press["text"] = key
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", dict(press, type="keyDown"))
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", dict(press, type="keyUp"))

    # The canvas and PNG files are compared in the page: Chromium decodes the PNGs.
    _PIXELS = """
        async function pixels(png) {
          if (!png) return document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data;
          const bytes = Uint8Array.from(atob(png), c => c.charCodeAt(0));
          const image = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
          const canvas = new OffscreenCanvas(image.width, image.height);
          canvas.getContext('2d').drawImage(image, 0, 0);
          return canvas.getContext('2d').getImageData(0, 0, image.width, image.height).data;
        }"""

    def differing_pixels(self, png, other=None):
        """How many pixels of the PNG differ from the canvas (or from the other PNG); -1 for
        images of different sizes."""
        return self.driver.execute_async_script(self._PIXELS + """
            const done = arguments[arguments.length - 1];
            Promise.all([pixels(arguments[0]), pixels(arguments[1])]).then(([a, b]) => {
              if (a.length != b.length) return done(-1);
              let differ = 0;
              for (let i = 0; i < a.length; i += 4)
                if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] || a[i + 3] != b[i + 3]) differ++;
              done(differ);
            }, error => done('error: ' + error));""", base64.b64encode(png).decode(), other and base64.b64encode(other).decode())

    def wait_for_screen(self, png, what, seconds=30):
        """Waits until the canvas shows exactly the pixels of the PNG."""
        if retry_for(seconds, lambda: self.differing_pixels(png) == 0):
            return
        self.driver.save_screenshot(os.path.join(self.work, "failed.png"))
        fail(f"the canvas did not show {what} within {seconds} s: {self.differing_pixels(png)} pixels differ from the replay's")

    def downloaded(self, name, seconds=30):
        """The bytes of a finished download of that name."""
        path = os.path.join(self.downloads, name)
        if not retry_for(seconds, lambda: os.path.exists(path) and not os.path.exists(path + ".crdownload")):
            fail(f"no download of {name}; downloads: {sorted(os.listdir(self.downloads))}")
        return open(path, "rb").read()


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **{".wasm": "application/wasm", ".js": "text/javascript",
                                                                                    ".webmanifest": "application/manifest+json"})

    def log_message(self, *arguments):
        pass


def session(site, replay_program, run):
    """Runs `run(page, replay, work)` in a fresh work folder; prints PASS or the failure."""
    work = tempfile.mkdtemp(prefix="pitchora-web-")
    page = None
    try:
        page = Page(site, work)
        run(page, Replay(replay_program, work), work)
        print("PASS")
        return 0
    except Failure as failure:
        print(f"FAIL: {failure} (work folder {work})")
        for entry in page.driver.get_log("browser") if page else []:
            print(f"  page: {entry['message']}")
        return 1
    finally:
        if page:
            page.close()
