"""The browser edition in Debian's headless Chromium, one scenario per run:
    web_test.py SITE REPLAY SCENARIO [TEAMS]
SITE is the folder tools/build_web.sh made, REPLAY the pitchora-replay program (and TEAMS
pitchora-teams, for the companion's scenario, whose exports and imports are its); each
scenario types keys into the page's canvas (and uses the mouse on it) and checks the canvas
and the downloads against what pitchora-replay shows and saves after the same keys."""

import base64
import gzip
import io
import os
import re
import shutil
import subprocess
import sys
import time
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import SHIFT, fail, mouse_of, retry_for, script_of, session  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

# One whole visit to a country, as a person types it and uses the mouse: each step is a
# burst of keys (or mouse events) and the still screen the editor waits on once it has
# taken them. A burst stays at ten keys or
# fewer and the next one waits for its screen, so the editor's buffer of 15 typed-ahead
# keystrokes never overflows.
CYCLE = [
    ("space", "the country menu"),
    ("Return", "the club list of team.000"),
    ("Down Return", "the team screen of the second club"),
    ("Right ctrl+Up Down KP_Add Left Left Left KP_Subtract", "two shootings raised, a position lowered"),
    ("Left minus Left plus Down ctrl+Down", "a shirt number lowered, two nationalities stepped"),
    ("Up Up Up plus Up Up", "the formation raised, the cursor on the club name"),
    ("Return shift+n o r d space", "the club name being typed"),
    ("shift+s t a r s Return", "the club name NORD STARS"),
    ("Down Down Down Down Down c", "the first player of a swap chosen"),
    ("Escape", "the club list again"),
    ("Down Down Return", "the team screen of the third club"),
    ("Down Down Down c", "the player swapped in from the second club"),
    ("p", "the text team sheet"),
    ("space", "the team screen drawn again after the sheet"),
    # Each on a field's corner pixel, so that a position off by one lands beside the field.
    ("click:487,177", "the cursor on player 5's tackling after a click"),
    ("wheelup:469,229", "player 7's heading raised by a notch of the wheel"),
    ("Escape", "the club list after the edits"),
    ("doubleclick:0,30", "the team screen of the fourth club, opened by a double click"),
    ("Escape", "the club list again"),
    ("Escape", "the leave-country question"),
    ("y", "the saved-file screen"),
    ("space", "the country menu after the save"),
]


def walk(page, replay, files, steps, keys_before=()):
    """Types each step's keys and waits for the screen the replay shows after the same keys
    (from the start); returns every key typed."""
    typed = list(keys_before)
    before = None
    for keys, what in steps:
        typed += keys.split()
        _, png, _ = replay.run(script_of(typed), files, png=True)
        if png == before and any(mouse_of(name) for name in keys.split()):
            fail(f"the replay shows the mouse change nothing at {what} (after {keys})")
        page.press(keys.split())
        page.wait_for_screen(png, f"{what} (after {keys})")
        before = png
    return typed


def open_with(page, work, names):
    """Loads the page and chooses copies of its demo files in the file picker, under the
    names given (name: demo name); returns the folder of the copies."""
    folder = os.path.join(work, "files")
    os.makedirs(folder, exist_ok=True)
    for name, demo in names.items():
        shutil.copy(os.path.join(SITE, "demo", demo), os.path.join(folder, name))
    page.open()
    if names:
        page.give_files([os.path.join(folder, name) for name in sorted(names)])
    return folder


def cycle(page, replay, work):
    # The canvas at scale 2 on a display of 1.5 device pixels per CSS pixel: the mouse's
    # positions are taken out of both.
    page.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                {"width": 1800, "height": 1100, "deviceScaleFactor": 1.5, "mobile": False})
    files = open_with(page, work, {n: n for n in ("team.000", "team.008", "team.013", "team.033")})
    shown = page.script("return [document.getElementById('screen').getBoundingClientRect().width, devicePixelRatio]")
    if shown != [1280, 1.5]:
        fail(f"the canvas is not at scale 2 on a display of ratio 1.5: width and ratio {shown}")
    typed = walk(page, replay, files, CYCLE)
    folder, _, _ = replay.run(script_of(typed), files)
    expected = open(os.path.join(folder, "team.x00"), "rb").read()
    if b"NORD STARS" not in expected:
        fail("the typed club name is not in the replay's team.x00")
    if page.downloaded("team.x00") != expected:
        fail("the downloaded team.x00 differs from the one pitchora-replay saves after the same keys")
    # The wheel over the canvas never scrolls the page (a turn off the screen is nothing).
    if not page.script("""const e = new WheelEvent('wheel', {deltaY: 100, cancelable: true, clientX: 1, clientY: 1});
                          document.getElementById('screen').dispatchEvent(e); return e.defaultPrevented"""):
        fail("the wheel over the canvas scrolls the page")
    listed = page.script("return document.getElementById('saved-files').textContent")
    if "team.x00" not in listed:
        fail(f"the page does not list team.x00 among the saved files: {listed!r}")
    # Escape in the menu ends the editor: its farewell stays until a key starts it again.
    _, farewell, _ = replay.run(script_of(typed + ["Escape"]), files, png=True)
    page.press(["Escape"])
    page.wait_for_screen(farewell, "the farewell lines")
    if not retry_for(10, lambda: "ended" in page.script("return document.getElementById('status').textContent")):
        fail("the page does not say that the editor has ended")
    page.press(["space"])
    if not retry_for(30, lambda: page.script("return Module.page.running") and page.differing_pixels(farewell) > 0):
        fail("a key after the end does not start the editor again")


def england(page, replay, work):
    # Saved by the game under a capital name: the menu finds it as team.008.
    files = open_with(page, work, {"TEAM.008": "team.008"})
    walk(page, replay, files, [
        ("space", "the country menu"),
        ("Down Down Down Down Down Down Down Down Return", "the England choice"),
        ("Escape Return", "the club list of the first half"),
        ("Escape n", "the country menu after the first half"),
        ("Down Down Down Down Down Down Down Down Return", "the England choice again"),
        ("Down Return", "the club list of the second half"),
    ])


def missing_file(page, replay, work):
    empty = open_with(page, work, {})
    walk(page, replay, empty, [
        ("space", "the country menu"),
        ("Return", "the \"File not found:\" box for team.000"),
        ("space", "the menu with the box closed"),
    ])


def no_clubs(page, replay, work):
    # Entry 9 opens team.076, a country with no clubs.
    files = open_with(page, work, {"team.076": "team.076"})
    walk(page, replay, files, [
        ("space", "the country menu"),
        ("Down Down Down Down Down Down Down Down Down Return", "the empty club list of team.076"),
        ("Return", "the empty club list still, after Enter"),
        ("Escape", "the leave-country question"),
        ("n", "the country menu"),
    ])


def print_screen(page, replay, work):
    files = open_with(page, work, {"team.000": "team.000"})
    typed = walk(page, replay, files, [("space", "the country menu")])
    _, menu, _ = replay.run(script_of(typed), files, png=True)
    page.dispatch("PrintScreen", "PrintScreen", 44)
    shot = page.downloaded("pitchora-0001.png")
    if page.differing_pixels(shot, menu) != 0:
        fail("pitchora-0001.png is not the screen pitchora-replay shows")
    page.script("document.getElementById('print-screen').click()")
    if page.differing_pixels(page.downloaded("pitchora-0002.png"), menu) != 0:
        fail("the PrintScreen button's pitchora-0002.png is not the menu")
    page.press(["a"])  # a PrintScreen that reached the editor would be a key in the menu
    typed = walk(page, replay, files, [("a", "the menu, untouched by PrintScreen"),
                                       ("Return Return p", "the text team sheet")], typed)
    _, _, sheet = replay.run(script_of(typed), files, text=True)
    page.dispatch("PrintScreen", "PrintScreen", 44)
    if page.downloaded("pitchora-0003.txt") != sheet:
        fail("pitchora-0003.txt is not the text pitchora-replay gives for the team sheet")


def close_tab(page, replay, work):
    files = open_with(page, work, {"team.000": "team.000"})
    leave = "const e = new Event('beforeunload', {cancelable: true}); dispatchEvent(e); return e.defaultPrevented"
    walk(page, replay, files, [("space", "the country menu")])
    if page.script(leave):
        fail("closing the tab in the menu, with no country open, is held back")
    typed = walk(page, replay, files, [("Return", "the club list of team.000"), ("Return", "the team screen of the first club"),
                                       ("Right ctrl+Up", "a shooting raised")], ["space"])
    if not page.script(leave):
        fail("closing the tab with a country open is not held back")
    # Cancel in the browser's "Leave site?" keeps the editor where it was, every edit with it,
    # and no question comes.
    _, here, _ = replay.run(script_of(typed), files, png=True)
    if not page.leave(stay=True):
        fail("reloading with a country open does not ask \"Leave site?\"")
    time.sleep(1)
    page.wait_for_screen(here, "the team screen as it was, after staying")
    typed = walk(page, replay, files, [("Down KP_Add", "an edit after staying"), ("Escape Escape", "the leave-country question"),
                                       ("y", "the saved-file screen")], typed)
    folder, _, _ = replay.run(script_of(typed), files)
    if page.downloaded("team.x00") != open(os.path.join(folder, "team.x00"), "rb").read():
        fail("the save after staying is not the one pitchora-replay makes of every edit")
    # Saved and left, the country's edits need no recovery copy any more.
    walk(page, replay, files, [("space", "the country menu after the save")], typed)
    if retry_for(5, lambda: page.run_async(RECOVERY) is None) is not True:
        fail("the recovery copy is kept after the country was saved")


RECOVERY = """
    const db = await new Promise((resolve, reject) => {
      const request = indexedDB.open('pitchora', 2);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    if (!db.objectStoreNames.contains('recovery')) return null;
    const copy = await new Promise((resolve, reject) => {
      const request = db.transaction('recovery').objectStore('recovery').get('open');
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    db.close();
    if (!copy) return null;
    let text = '';
    for (const byte of copy.bytes) text += String.fromCharCode(byte);
    return [copy.sourceName, copy.name, btoa(text)];"""


def recovery(page, replay, work):
    files = open_with(page, work, {"team.000": "team.000"})
    steps = [("space", "the country menu"), ("Return", "the club list of team.000"), ("Return", "the team screen"),
             ("Right ctrl+Up Down KP_Add", "two edits")]
    typed = walk(page, replay, files, steps)
    saved, _, _ = replay.run(script_of(typed + ["Escape", "Escape", "y"]), files)
    expected = open(os.path.join(saved, "team.x00"), "rb").read()
    copy = retry_for(5, lambda: page.run_async(RECOVERY))
    if not copy or copy[:2] != ["team.000", "team.x00"] or base64.b64decode(copy[2]) != expected:
        fail(f"the recovery copy is not the save the edits would make: {copy and copy[:2]}")
    if not page.leave(stay=False):
        fail("leaving with a country open does not ask \"Leave site?\"")
    page.wait_loaded()
    question = page.script("return document.getElementById('recovery').hidden ? '' : document.getElementById('recovery-question').textContent")
    if not re.fullmatch(r"Recover unsaved edits of team\.000 \(\d{1,2} [A-Z][a-z]{2}, \d\d:\d\d\)\?", question):
        fail(f"the next visit does not offer the unsaved edits: {question!r}")
    page.script("document.getElementById('recovery-yes').click()")
    if page.downloaded("team.x00") != expected:
        fail("the recovered team.x00 is not the save the edits would have made")
    if retry_for(5, lambda: page.run_async(RECOVERY) is None) is not True:
        fail("the recovery copy is kept after it was recovered")
    # The recovered files are in the editor: the menu offers the recovered save, and the
    # edits go on from it. Leaving the country by either answer ends the copy.
    recovered = os.path.join(work, "recovered")
    os.makedirs(recovered)
    shutil.copy(os.path.join(files, "team.000"), recovered)
    shutil.copy(os.path.join(saved, "team.x00"), recovered)
    typed = walk(page, replay, recovered, [("space", "the country menu"), ("Return", "the saved-edits question of team.x00"),
                                           ("y", "the club list of the recovered team.x00"), ("Return", "the team screen"),
                                           ("Right ctrl+Up Down KP_Add", "two more edits")])
    if not retry_for(5, lambda: page.run_async(RECOVERY)):
        fail("no recovery copy of the edits after recovering")
    walk(page, replay, recovered, [("Escape Escape", "the leave-country question"), ("n", "the country menu")], typed)
    if retry_for(5, lambda: page.run_async(RECOVERY) is None) is not True:
        fail("the recovery copy is kept after the country was left without saving")

# team.000 edited and saved twice: the second visit goes on from the saved edits, and the
# second save replaces the first, which is kept as team.x00.bak beside it.
TWO_SAVES = [
    ("space", "the country menu"),
    ("Return", "the club list of team.000"),
    ("Return", "the team screen of the first club"),
    ("Right ctrl+Up", "a shooting raised"),
    ("Escape Escape", "the leave-country question"),
    ("y", "the saved-file screen"),
    ("space", "the country menu after the first save"),
    ("Return", "the saved-edits question of team.x00"),
    ("y", "the club list of the saved team.x00"),
    ("Down Return", "the team screen of the second club"),
    ("Right ctrl+Up", "a shooting raised"),
    ("Escape Escape", "the leave-country question"),
    ("y", "the saved-file screen of the second save"),
    ("space", "the country menu after the second save"),
]

FOLDER_FILES = """
    const folder = await navigator.storage.getDirectory();
    const files = {};
    for await (const [name, handle] of folder.entries()) {
      let text = '';
      for (const byte of new Uint8Array(await (await handle.getFile()).arrayBuffer())) text += String.fromCharCode(byte);
      files[name] = btoa(text);
    }
    return files;"""


def saves(page, replay, work):
    # Headless Chromium has no folder picker to answer: "Open game folder" gets a folder of
    # the page's own private file system, a real directory handle of the same API.
    page.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
        "source": "window.showDirectoryPicker = async () => navigator.storage.getDirectory();"})
    files = open_with(page, work, {"team.000": "team.000"})
    if page.script("return !document.getElementById('download-all').hidden"):
        fail("\"Download all saved\" is offered before anything was saved")
    typed = walk(page, replay, files, TWO_SAVES)
    folder, _, _ = replay.run(script_of(typed), files)
    expected = {name: open(os.path.join(folder, name), "rb").read() for name in ("team.x00", "team.x00.bak")}
    # Downloads: the saves, never the .bak (which would hold the next save behind the
    # browser's "Download multiple files").
    # (Chromium here writes the second download of a name over the first.)
    time.sleep(2)
    names = sorted(os.listdir(page.downloads))
    if names != ["team.x00"] or page.downloaded("team.x00") != expected["team.x00"]:
        fail(f"the downloads are not the saves alone: {names}")
    # One zip file of the saved files.
    page.script("document.getElementById('download-all').click()")
    with zipfile.ZipFile(io.BytesIO(page.downloaded("pitchora-saves.zip"))) as archive:
        if archive.testzip() is not None or archive.namelist() != ["team.x00"] or archive.read("team.x00") != expected["team.x00"]:
            fail(f"the zip of the saved files does not hold the last team.x00: {archive.namelist()}")

    # Kept in the browser, the saves come back in the "Saved files" list.
    page.script("document.getElementById('keep-files').click()")
    time.sleep(1)
    page.driver.get(page.url)
    page.wait_loaded()
    if not retry_for(10, lambda: "team.x00" in page.script("return document.getElementById('saved-files').textContent")) \
            or page.script("return document.getElementById('download-all').hidden"):
        fail("the kept saves are not back in the \"Saved files\" list after a reload")
    page.script("document.getElementById('keep-files').click()")
    time.sleep(1)

    # With the game folder open the saves go into it, the .bak beside them, and the game's
    # own files stay as they were.
    page.run_async("""const folder = await navigator.storage.getDirectory();
        const file = await (await folder.getFileHandle('team.000', {create: true})).createWritable();
        await file.write(Uint8Array.from(atob(args[0]), c => c.charCodeAt(0))); await file.close();""",
                   base64.b64encode(open(os.path.join(files, "team.000"), "rb").read()).decode())
    page.driver.get(page.url)
    page.wait_loaded()
    shutil.rmtree(page.downloads)
    os.makedirs(page.downloads)
    page.script("document.getElementById('open-folder').click()")
    if not retry_for(10, lambda: page.script("return Module.FS.analyzePath('/teams/team.000').exists")):
        fail("the game folder's team.000 did not reach the editor")
    walk(page, replay, files, TWO_SAVES)
    written = retry_for(10, lambda: (lambda f: f if len(f) == 3 else None)(page.run_async(FOLDER_FILES)))
    if not written or sorted(written) != ["team.000", "team.x00", "team.x00.bak"]:
        fail(f"the game folder does not hold team.000, team.x00 and team.x00.bak: {written and sorted(written)}")
    for name, bytes_ in dict(expected, **{"team.000": open(os.path.join(files, "team.000"), "rb").read()}).items():
        if base64.b64decode(written[name]) != bytes_:
            fail(f"{name} in the game folder is not the one pitchora-replay leaves")
    if os.listdir(page.downloads):
        fail(f"saves into the game folder are downloaded too: {os.listdir(page.downloads)}")


def page_keys(page, replay, work):
    files = open_with(page, work, {"team.000": "team.000"})
    help_text = " ".join(page.script("return document.getElementById('keys-help').textContent").split())
    if "Ctrl+Z undoes" not in help_text or "Ctrl+Shift+Z redoes" not in help_text:
        fail(f"the page's keys do not list undo and redo: {help_text!r}")
    # Undo and redo, with Ctrl and with a Mac's Command.
    typed = walk(page, replay, files, [
        ("space", "the country menu"), ("Return", "the club list"), ("Return", "the team screen"),
        ("Right ctrl+Up", "a shooting raised"), ("ctrl+z", "the raise undone"), ("ctrl+shift+z", "the raise redone by Ctrl+Shift+Z"),
        ("meta+z", "the raise undone by Command+Z"), ("meta+shift+z", "the raise redone by Command+Shift+Z"),
        ("meta+z", "the raise undone again"), ("meta+y", "the raise redone by Command+Y"),
    ])
    _, here, _ = replay.run(script_of(typed), files, png=True)

    # Ctrl with the wheel (and a touchpad's pinch) is the browser's zoom, not a step.
    if page.script("""const e = new WheelEvent('wheel', {deltaY: -100, ctrlKey: true, cancelable: true, clientX: 300, clientY: 150});
                      document.getElementById('screen').dispatchEvent(e); return e.defaultPrevented"""):
        fail("Ctrl with the wheel over the canvas does not zoom the page")
    # The browser's shortcuts stay the browser's; the editor's keys are the editor's.
    shortcut = """const e = new KeyboardEvent('keydown', {key: arguments[0], ctrlKey: true, shiftKey: arguments[1], cancelable: true});
                  document.getElementById('screen').dispatchEvent(e); return e.defaultPrevented"""
    taken = [key for key in ("+", "-", "0", "l", "f", "r", "t", "n") if page.script(shortcut, key, False)]
    if taken or not page.script(shortcut, "z", False) or not page.script(shortcut, "Z", True):
        fail(f"the canvas takes the browser's shortcuts {taken}, or not undo and redo")
    time.sleep(1)
    page.wait_for_screen(here, "the team screen, untouched by Ctrl+wheel and the browser's shortcuts")

    # Tab and Shift+Tab move the focus out of the canvas, which is named for assistive
    # technology and described by the page's keys.
    described = page.script("""const s = document.getElementById('screen');
        return [s.getAttribute('role'), s.getAttribute('aria-label'), document.getElementById(s.getAttribute('aria-describedby')) !== null]""")
    if not described[0] or not described[1] or not described[2]:
        fail(f"the canvas has no role, label or description: {described}")
    for modifiers in (0, SHIFT):
        page.script("document.getElementById('screen').focus()")
        page.dispatch("Tab", "Tab", 9, modifiers)
        if page.script("return document.activeElement === document.getElementById('screen')"):
            fail(f"{'Shift+' if modifiers else ''}Tab keeps the focus in the canvas")

    # In fullscreen Escape is locked for the page, so that it reaches the editor.
    page.script("""window.lockedKeys = null;
        if (navigator.keyboard) navigator.keyboard.lock = (keys) => { window.lockedKeys = keys; return Promise.resolve(); };""")
    page.driver.find_element(By.ID, "fullscreen").click()
    if not retry_for(10, lambda: page.script("return document.fullscreenElement === document.getElementById('stage')")):
        fail("the Fullscreen button does not make the screen fullscreen")
    if retry_for(5, lambda: page.script("return window.lockedKeys")) != ["Escape"]:
        fail(f"fullscreen does not lock Escape for the page: {page.script('return window.lockedKeys')}")
    note = page.script("return document.getElementById('fullscreen-note').textContent")
    if "hold Esc" not in note:
        fail(f"the page does not say how to leave fullscreen: {note!r}")
    walk(page, replay, files, [("Escape", "the club list, Escape reaching the editor in fullscreen")], typed)


def dropped_folders(page, replay, work):
    demo = os.path.join(SITE, "demo")
    data = os.path.join(work, "data")
    os.makedirs(os.path.join(data, "backup"))
    shutil.copy(os.path.join(demo, "team.000"), data)
    shutil.copy(os.path.join(demo, "team.008"), os.path.join(data, "TEAM.008"))
    shutil.copy(os.path.join(demo, "team.013"), os.path.join(data, "backup", "team.000"))
    page.open()
    # A folder dropped on the page: its own files, not those of its subfolders.
    drop = {"items": [], "files": [data], "dragOperationsMask": 1}
    for kind in ("dragEnter", "dragOver", "drop"):
        page.driver.execute_cdp_cmd("Input.dispatchDragEvent", {"type": kind, "x": 100, "y": 100, "data": drop})
    if not retry_for(10, lambda: page.script("return Module.FS.analyzePath('/teams/TEAM.008').exists")):
        fail("the dropped folder's files did not reach the editor")
    listed = page.script("return Module.FS.readdir('/teams').filter(n => n[0] != '.').sort()")
    if listed != ["TEAM.008", "team.000"] or page.script("return btoa(String.fromCharCode(...Module.FS.readFile('/teams/team.000')))") \
            != base64.b64encode(open(os.path.join(demo, "team.000"), "rb").read()).decode():
        fail(f"a subfolder's file came in with the dropped folder's own: {listed}")
    message = page.script("return document.getElementById('message').textContent")
    if "data/backup/" not in message:
        fail(f"the page does not name the subfolder it skipped: {message!r}")
    # Two chosen files whose names differ only in case: the first stays, the page names both.
    for folder, name, demo_name in (("a", "team.013", "team.013"), ("b", "TEAM.013", "team.033")):
        os.makedirs(os.path.join(work, folder))
        shutil.copy(os.path.join(demo, demo_name), os.path.join(work, folder, name))
    page.driver.find_element(By.ID, "open-files").send_keys(os.path.join(work, "a", "team.013") + "\n" + os.path.join(work, "b", "TEAM.013"))
    retry_for(10, lambda: page.script("return Module.FS.analyzePath('/teams/team.013').exists"))
    message = page.script("return document.getElementById('message').textContent")
    if "team.013" not in message or "TEAM.013" not in message:
        fail(f"the clash of team.013 and TEAM.013 is not named: {message!r}")
    if page.script("return Module.FS.analyzePath('/teams/TEAM.013').exists"):
        fail("the second of two files of one name came in beside the first")
    walk(page, replay, os.path.join(work, "a"), [("space", "the country menu"), (" ".join(["Down"] * 10), "the menu on entry 10"),
                                                 ("Down Down Down Return", "the club list of the first team.013")])


def screen_box(page):
    return page.script("const b = document.getElementById('screen').getBoundingClientRect();"
                       "return [b.left, b.top, b.width, b.height, innerWidth, innerHeight, devicePixelRatio]")


def sizes(page, replay, work):
    # At pixel ratio 1.5 the scale is a whole number of device pixels: 2 where 3 does not fit.
    page.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                {"width": 1400, "height": 800, "deviceScaleFactor": 1.5, "mobile": False})
    files = open_with(page, work, {"team.000": "team.000"})
    walk(page, replay, files, [("space", "the country menu")])
    left, top, width, height, _, _, ratio = screen_box(page)
    if abs(width * ratio - 1280) > 0.01 or abs(height * ratio - 960) > 0.01:
        fail(f"at pixel ratio 1.5 the canvas is not 1280x960 device pixels: {width * ratio}x{height * ratio}")
    # Every screen pixel is shown as 2x2 device pixels of its colour.
    shot = page.driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png", "captureBeyondViewport": False})["data"]
    uneven = page.driver.execute_async_script(harness.Page._PIXELS + """
        const done = arguments[arguments.length - 1];
        const [left, top] = [arguments[1], arguments[2]];
        Promise.all([pixels(arguments[0]), pixels(null)]).then(([shot, screen]) => {
          const shotWidth = Math.round(innerWidth * devicePixelRatio);
          let uneven = 0;
          for (let y = 0; y < 960; y++) for (let x = 0; x < 1280; x++) {
            const s = ((top + y) * shotWidth + left + x) * 4, c = ((y >> 1) * 640 + (x >> 1)) * 4;
            if (shot[s] != screen[c] || shot[s + 1] != screen[c + 1] || shot[s + 2] != screen[c + 2]) uneven++;
          }
          done(uneven);
        }, error => done('error: ' + error));""", shot, round(left * ratio), round(top * ratio))
    if uneven != 0:
        fail(f"at pixel ratio 1.5, {uneven} device pixels of the canvas are not their screen pixel's colour")

    # An 800x600 window shows the whole canvas.
    page.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {"width": 800, "height": 600, "deviceScaleFactor": 1, "mobile": False})
    page.driver.get(page.url)
    page.wait_loaded()
    left, top, width, height, inner_width, inner_height, _ = screen_box(page)
    if top < 0 or left < 0 or top + height > inner_height or left + width > inner_width or width < 640:
        fail(f"at 800x600 the canvas is not whole in view at scale 1: {[left, top, width, height]}")


def phone(page, replay, work):
    # A 412-pixel phone with touch: the canvas fits its width, on-screen keys and the phone's
    # own keyboard (a text input) make the editor usable.
    page.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                {"width": 412, "height": 915, "deviceScaleFactor": 2.625, "mobile": True})
    page.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    files = open_with(page, work, {"team.000": "team.000"})
    left, top, width, height, inner_width, inner_height, _ = screen_box(page)
    if left < 0 or left + width > 412 or inner_width != 412 or abs(width / height - 4 / 3) > 0.01 or width < 360:
        fail(f"on a 412-pixel phone the canvas does not fit the width: {[left, top, width, height]}")
    if page.script("return document.getElementById('touch-keys').hidden"):
        fail("a touch screen gets no on-screen keys")

    def tap(label):
        x, y = page.script("""const b = [...document.querySelectorAll('#touch-keys button')].find(b => b.textContent === arguments[0])
                                .getBoundingClientRect(); return [b.left + b.width / 2, b.top + b.height / 2]""", label)
        for kind in ("touchStart", "touchEnd"):
            page.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": [] if kind == "touchEnd" else [{"x": x, "y": y}]})

    typed = []
    steps = [(["Enter"], ["Return"], "the country menu"), (["Enter"], ["Return"], "the club list"),
             (["Enter"], ["Return"], "the team screen"), (["\u2192", "+", "+"], ["Right", "plus", "plus"], "a value stepped by the + key"),
             (["\u2212"], ["minus"], "a value stepped back by the \u2212 key"), (["undo", "redo"], ["ctrl+z", "ctrl+shift+z"], "undo and redo"),
             (["\u2191", "\u2191", "Enter"], ["Up", "Up", "Return"], "a name being typed")]
    for taps, keys, what in steps:
        typed += keys
        _, png, _ = replay.run(script_of(typed), files, png=True)
        for label in taps:
            tap(label)
        page.wait_for_screen(png, what)
    if not retry_for(5, lambda: page.script("return document.activeElement === document.getElementById('typing')")):
        fail("typing a name on a touch screen does not bring up its keyboard")
    page.driver.execute_cdp_cmd("Input.insertText", {"text": "ZOLA"})
    typed += ["shift+z", "shift+o", "shift+l", "shift+a"]
    tap("Enter")
    typed += ["Return"]
    _, png, _ = replay.run(script_of(typed), files, png=True)
    page.wait_for_screen(png, "the name typed on the phone's keyboard")


def offline(page, replay, work):
    # Installable: a manifest with a name, icons and display standalone.
    page.open()
    manifest = page.run_async("return await (await fetch(document.querySelector('link[rel=manifest]').href)).json()")
    if manifest.get("display") != "standalone" or not manifest.get("name") or not manifest.get("icons"):
        fail(f"the web app manifest lacks a name, icons or display standalone: {manifest}")
    for icon in manifest["icons"]:
        if not os.path.exists(os.path.join(SITE, icon["src"])):
            fail(f"the manifest's icon {icon['src']} is not on the site")
    # After the first visit the service worker holds the site; without a network (the
    # browser offline and the server stopped) the page loads and runs as before.
    if not retry_for(30, lambda: page.run_async("""const ready = await navigator.serviceWorker.ready;
            const cache = await caches.open('pitchora-site');
            return ready.active && (await cache.keys()).length >= 12 + (await (await fetch('demo.txt')).text()).split('\\n').filter(Boolean).length
                && !!(await cache.match('pitchora-teams.wasm'));""")):
        fail("the service worker did not keep the site's files after the first visit")
    page.driver.execute_cdp_cmd("Network.enable", {})
    page.driver.execute_cdp_cmd("Network.emulateNetworkConditions",
                                {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
    page.server.shutdown()
    page.server.server_close()
    page.driver.get(page.url)
    page.wait_loaded()
    page.script("document.getElementById('demo-files').click()")
    demo = os.path.join(SITE, "demo")
    if not retry_for(30, lambda: page.script("return Module.FS.readdir('/teams').filter(n => n[0] != '.').length") == len(os.listdir(demo))):
        fail("offline, the demo button does not give the demo files")
    walk(page, replay, demo, [("space", "the country menu, offline"), ("Return", "the club list of the demo team.000, offline")])
    # The companion, never fetched on the first visit, was kept too.
    page.driver.find_element(By.ID, "export-csv").click()
    if not page.downloaded("team.000.csv").startswith(b"club,club_name,slot,"):
        fail("offline, Export CSV does not give the open country's CSV")


def page_controls(page, replay, work):
    # Without WebAssembly the page says so and starts nothing.
    hidden = page.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": "delete window.WebAssembly;"})
    page.driver.get(page.url)
    message = page.script("return document.getElementById('message').textContent")
    if "WebAssembly" not in message or page.script("return typeof Module !== 'undefined'"):
        fail(f"a browser without WebAssembly gets no clear message: {message!r}")
    page.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": hidden["identifier"]})

    # A first visit says what to do, and names the countries of the files opened.
    page.open()
    status = "return document.getElementById('status').textContent"
    if page.script(status) != "Press any key or click the screen":
        fail(f"the intro's status does not say what to do: {page.script(status)!r}")
    page.script("document.getElementById('demo-files').click()")
    demo = os.path.join(SITE, "demo")
    names = sorted(os.listdir(demo))
    if not retry_for(30, lambda: page.script("return Module.FS.readdir('/teams').filter(n => n[0] != '.').sort()") == names):
        fail("the demo button did not put the demo files into the editor's directory")
    opened = "Opened: ALBANIE (team.000), ENGLAND (team.008), FRANCE (team.013), SCOTLAND (team.033), "
    if not page.script(status).startswith(opened):
        fail(f"the status does not list the countries opened by their menu labels: {page.script(status)!r}")
    walk(page, replay, demo, [("space", "the country menu"), ("Return", "the club list of the demo team.000")])

    # Files dropped on the page come in as chosen ones do, under their own names.
    page.script("""
        const data = new DataTransfer();
        data.items.add(new File([new Uint8Array([7, 0, 9])], 'MY.TEAM'));
        document.dispatchEvent(new DragEvent('drop', {dataTransfer: data, bubbles: true, cancelable: true}));""")
    dropped = "return Array.from(Module.FS.readFile('/teams/MY.TEAM'))"
    if not retry_for(10, lambda: page.script("return Module.FS.analyzePath('/teams/MY.TEAM').exists")) \
            or page.script(dropped) != [7, 0, 9]:
        fail("a file dropped on the page did not reach the editor's directory whole")

    # Kept in the browser only when asked: ticked, the files are back after a reload;
    # unticked, they are gone.
    present = "return Module.FS.analyzePath('/teams/team.000').exists"
    page.driver.get(page.url)
    page.open()
    if page.script(present):
        fail("files are kept between visits without the user asking for it")
    page.script("document.getElementById('demo-files').click()")
    retry_for(30, lambda: page.script(present))
    page.script("document.getElementById('keep-files').click()")
    time.sleep(1)
    page.driver.get(page.url)
    page.open()
    if not retry_for(30, lambda: page.script(present)):
        fail("the kept files are not back after a reload")
    page.script("document.getElementById('keep-files').click()")
    time.sleep(1)
    page.driver.get(page.url)
    page.open()
    time.sleep(1)
    if page.script(present):
        fail("the files are still kept after the user unticked keeping them")


def idle(page, replay, work):
    # The first screen within a bound of the clock (generous: a loaded 2-core machine).
    started = time.monotonic()
    page.open(first_screen_seconds=60)
    print(f"first screen after {time.monotonic() - started:.2f} s")
    # What a server that compresses (gzip -9) sends for the first screen: the page and every
    # file it asked for before the screen was drawn.
    fetched = page.script("""const first = performance.getEntriesByName('first-frame')[0].startTime;
        return [location.pathname, ...performance.getEntriesByType('resource').filter(e => e.startTime < first)
                                                                             .map(e => new URL(e.name).pathname)]""")
    names = sorted({"index.html" if path == "/" else path.lstrip("/") for path in fetched})
    sent = sum(len(gzip.compress(open(os.path.join(SITE, name), "rb").read(), 9)) for name in names)
    print(f"transfer to the first frame: {sent / 1000:.1f} KB gzip ({', '.join(names)})")
    if sent > 130_000:
        fail(f"the first frame needs {sent / 1000:.1f} KB gzip, more than 130 KB")
    empty = os.path.join(work, "empty")
    os.makedirs(empty)
    walk(page, replay, empty, [("space", "the country menu")])
    page.driver.execute_cdp_cmd("Performance.enable", {})

    def busy_seconds():
        metrics = page.driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]
        return next(m["value"] for m in metrics if m["name"] == "TaskDuration")

    def busy_share():
        time.sleep(1)
        before, clock = busy_seconds(), time.monotonic()
        time.sleep(5)
        return (busy_seconds() - before) / (time.monotonic() - clock)

    share = busy_share()
    print(f"main thread busy {100 * share:.3f} % of the time while waiting for a key")
    if share >= 0.01:
        fail(f"waiting for a key the page keeps its main thread busy {100 * share:.2f} % of the time")
    # An empty page in the same browser, for comparison.
    page.driver.get("about:blank")
    page.driver.execute_cdp_cmd("Performance.enable", {})
    empty = busy_share()
    print(f"an empty page: main thread busy {100 * empty:.3f} % of the time; the editor waiting {100 * (share - empty):+.3f} points")
    if share - empty > 0.002:
        fail(f"waiting for a key costs {100 * (share - empty):.2f} percentage points more than an empty page")



def companion_files(page):
    """The companion's files among what the page fetched."""
    return page.script("""return performance.getEntriesByType('resource').map(e => new URL(e.name).pathname)
                                  .filter(p => p.includes('pitchora-teams'))""")


def teams_run(folder, *arguments):
    """pitchora-teams run natively in the folder: its exit code, output and messages."""
    done = subprocess.run([TEAMS, *arguments], cwd=folder, capture_output=True)
    return done.returncode, done.stdout, done.stderr.decode().splitlines()


def teams_messages(page):
    return page.script("return [...document.querySelectorAll('#teams-messages li')].map(li => li.textContent)")


def choose_edits(page, path):
    page.driver.find_element(By.ID, "import-edits").send_keys(path)


def companion(page, replay, work):
    # The game folder as in the saves scenario: a folder of the page's private file system.
    page.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
        "source": "window.showDirectoryPicker = async () => navigator.storage.getDirectory();"})
    files = open_with(page, work, {n: n for n in ("team.000", "team.008")})
    # The companion is a module of its own: nothing of it comes with the first screen, nor
    # while the page waits.
    walk(page, replay, files, [("space", "the country menu")])
    time.sleep(2)
    if companion_files(page):
        fail(f"the page fetched the companion before a button asked for it: {companion_files(page)}")
    options = page.script("return [...document.getElementById('teams-file').options].map(o => [o.value, o.textContent])")
    if options != [["team.000", "ALBANIE (team.000)"], ["team.008", "ENGLAND (team.008)"]]:
        fail(f"the companion's chooser does not list the files opened: {options}")

    # With no country open, the chosen file; its exports equal pitchora-teams' own.
    page.script("document.getElementById('teams-file').value = 'team.008'")
    page.driver.find_element(By.ID, "export-csv").click()
    code, csv, _ = teams_run(files, "export", "team.008")
    if code != 0 or page.downloaded("team.008.csv") != csv:
        fail("Export CSV of team.008 is not pitchora-teams' export of it")
    if sorted(companion_files(page)) != ["/pitchora-teams.js", "/pitchora-teams.wasm"]:
        fail(f"the first button press did not fetch the companion's module: {companion_files(page)}")
    page.driver.find_element(By.ID, "export-json").click()
    code, json_export, _ = teams_run(files, "export", "team.008", "--format", "json")
    if code != 0 or page.downloaded("team.008.json") != json_export:
        fail("Export JSON of team.008 is not pitchora-teams' export of it")

    # With a country open, the buttons act on it.
    walk(page, replay, files, [("Return", "the club list of team.000")], ["space"])
    if not retry_for(5, lambda: page.script("const s = document.getElementById('teams-file'); return s.disabled && s.value === 'team.000'")):
        fail("the companion's chooser does not follow the country open in the editor")
    page.driver.find_element(By.ID, "export-json").click()
    code, json_export, _ = teams_run(files, "export", "team.000", "--format", "json")
    if page.downloaded("team.000.json") != json_export:
        fail("Export JSON of the open country is not pitchora-teams' export of team.000")
    walk(page, replay, files, [("Escape", "the leave-country question"), ("n", "the country menu")], ["space", "Return"])
    if page.script("return document.getElementById('teams-file').disabled"):
        fail("the companion's chooser stays on the country after it was left")

    # An import writes team.x00 as pitchora-teams does; a second keeps the first as its .bak,
    # which goes into the editor's directory but is never downloaded.
    native = os.path.join(work, "native")
    shutil.copytree(files, native)
    edits = os.path.join(work, "edits")
    os.makedirs(edits)
    for name, text in (("edits.csv", "club,slot,shooting,name\n0,1,14,S. TESTANI\n"),
                       ("more.csv", "club,slot,passing\n1,3,2\n2,0,15\n"),
                       ("bad.csv", "club,slot,shooting\n0,1,99\n0,x,3\n")):
        with open(os.path.join(edits, name), "w") as out:
            out.write(text)
        shutil.copy(os.path.join(edits, name), native)
    page.script("document.getElementById('teams-file').value = 'team.000'")
    for number, name in enumerate(("edits.csv", "more.csv")):
        code, _, messages = teams_run(native, "import", "team.000", name)
        expected = open(os.path.join(native, "team.x00"), "rb").read()
        if code != 0 or messages != ["Saved as team.x00"]:
            fail(f"pitchora-teams does not import {name}: {messages}")
        if os.path.exists(os.path.join(page.downloads, "team.x00")):
            os.remove(os.path.join(page.downloads, "team.x00"))
        choose_edits(page, os.path.join(edits, name))
        if not retry_for(30, lambda: teams_messages(page) == messages):
            fail(f"Import edits of {name} does not say what pitchora-teams says: {teams_messages(page)}")
        if not retry_for(10, lambda: "team.x00" in page.script("return document.getElementById('saved-files').textContent")):
            fail(f"the import of {name} is not among the saved files")
        if page.downloaded("team.x00") != expected:
            fail(f"the team.x00 that Import edits of {name} saved is not pitchora-teams' import")
        kept = "return Module.FS.analyzePath('/teams/team.x00.bak').exists && Array.from(Module.FS.readFile('/teams/team.x00.bak'))"
        if number == 1 and page.script(kept) != list(open(os.path.join(native, "team.x00.bak"), "rb").read()):
            fail("the second import did not keep the first save as team.x00.bak in the editor's directory")
    time.sleep(1)
    if sorted(os.listdir(page.downloads)) != ["team.000.json", "team.008.csv", "team.008.json", "team.x00"]:
        fail(f"the downloads are not the exports and the save alone: {sorted(os.listdir(page.downloads))}")
    # The editor takes the imported save as its own: the menu asks whether to load it.
    _, png, _ = replay.run(script_of(["space", "Return"]), native, png=True)
    page.press(["Return"])
    page.wait_for_screen(png, "the saved-edits question of the imported team.x00")

    # Faulty edits: pitchora-teams' messages, each with the line and column, and no save.
    code, _, messages = teams_run(native, "import", "team.000", "bad.csv")
    if code != 2 or len(messages) != 2 or not all(re.match(r"pitchora-teams: bad\.csv:\d+:\d+: ", line) for line in messages):
        fail(f"pitchora-teams' messages for bad.csv are not the ones expected: {messages}")
    page.press(["n"])
    choose_edits(page, os.path.join(edits, "bad.csv"))
    if not retry_for(30, lambda: teams_messages(page) == messages):
        fail(f"the faulty edits' errors are not listed with their lines and columns: {teams_messages(page)}")
    if page.script("return Array.from(Module.FS.readFile('/teams/team.x00'))") != list(open(os.path.join(native, "team.x00"), "rb").read()):
        fail("faulty edits changed the saved team.x00")

    # With the game folder open, an export is written into it, not downloaded.
    page.script("document.getElementById('open-folder').click()")
    if not retry_for(10, lambda: page.script("return document.getElementById('folder-note').textContent")):
        fail("the game folder did not open")
    shutil.rmtree(page.downloads)
    os.makedirs(page.downloads)
    page.press(["Escape", "n"])
    page.script("document.getElementById('teams-file').value = 'team.008'")
    page.driver.find_element(By.ID, "export-csv").click()
    written = retry_for(10, lambda: (lambda f: f if "team.008.csv" in f else None)(page.run_async(FOLDER_FILES)))
    if not written or base64.b64decode(written["team.008.csv"]) != csv:
        fail(f"Export CSV with the game folder open did not write team.008.csv into it: {written and sorted(written)}")
    time.sleep(1)
    if os.listdir(page.downloads):
        fail(f"an export into the game folder is downloaded too: {os.listdir(page.downloads)}")

SCENARIOS = {f.__name__: f for f in (cycle, england, missing_file, no_clubs, print_screen, close_tab,
                                     recovery, saves, page_keys, dropped_folders, sizes, phone, offline, page_controls, idle,
                                     companion)}

if __name__ == "__main__":
    if len(sys.argv) not in (4, 5) or sys.argv[3] not in SCENARIOS:
        sys.exit(f"usage: web_test.py SITE REPLAY {'|'.join(SCENARIOS)} [TEAMS]")
    SITE = os.path.abspath(sys.argv[1])
    TEAMS = os.path.abspath(sys.argv[4]) if len(sys.argv) == 5 else None
    sys.exit(session(SITE, sys.argv[2], SCENARIOS[sys.argv[3]]))
