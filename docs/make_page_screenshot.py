"""Makes docs/web.png: the browser edition's page in headless Chromium, the demo files
opened and the team screen of a club shown.
    /usr/bin/python3 docs/make_page_screenshot.py [SITE]   (SITE: default build-web/)"""

import os
import sys
import tempfile
import time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(root, "tests", "web"))
from harness import Page, retry_for  # noqa: E402

site = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build-web"))
page = Page(site, tempfile.mkdtemp(prefix="pitchora-page-"))
try:
    page.driver.set_window_size(1180, 760)
    page.open()
    page.script("document.getElementById('demo-files').click()")
    retry_for(30, lambda: page.script("return Module.FS.analyzePath('/teams/team.013').exists"))
    page.press(["space"] + ["Down"] * 13 + ["Return"])
    time.sleep(1)
    page.press(["Down", "Down", "Return"])
    time.sleep(1)
    page.driver.save_screenshot(os.path.join(root, "docs", "web.png"))
finally:
    page.close()
