"""Driven by page-bench.sh through the window test's harness: opens app pages by clicking shelf
cells, icons cached (each app's icon has loaded before), and prints the time from the click sent to
the frame that shows the page with its texts, and from the page asked for to that frame.

Reads the client's frame reports ("page-changed <ns>", "page-frame <ns>") from its log.
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "app", "e2e"))
from atspi_driver import application, fail, find, keys, pyatspi, wait_for  # noqa: E402

ROUNDS = int(os.environ.get("PAGE_BENCH_ROUNDS", "10"))
LOG = os.path.join(os.environ["HOME"], "client.log")
APPS = ("Focus Flow", "Vault Keeper", "Pixel Forge", "Quiet Inbox")


def reports(name):
    with open(LOG) as f:
        return [int(line.split()[1]) for line in f if line.startswith(name + " ")]


def cell(name):
    for node in walk(application()):
        if node.getRole() == pyatspi.ROLE_LIST_ITEM and node.name == name:
            return node
    return None


def walk(node):
    for child in node:
        if child is not None and child.getState().contains(pyatspi.STATE_SHOWING):
            yield child
            yield from walk(child)


def median(values):
    ordered = sorted(values)
    middle = len(ordered) // 2
    return ordered[middle] if len(ordered) % 2 else (ordered[middle - 1] + ordered[middle]) / 2


def main():
    wait_for("the window", application, 60)
    wait_for("the apps shelf", lambda: find(pyatspi.ROLE_HEADING, "Quorvane Apps"), 60)
    # The icons load and land in the cache.
    time.sleep(6)
    clicks, frames, first = [], [], None
    for round_ in range(ROUNDS):
        name = APPS[round_ % len(APPS)]
        target = wait_for(name + "'s cell", lambda: cell(name), 30)
        box = target.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        subprocess.run(["xdotool", "mousemove", str(box.x + 100), str(box.y + box.height // 2)], check=True)
        time.sleep(0.3)
        before = len(reports("page-frame"))
        sent = time.time_ns()
        subprocess.run(["xdotool", "click", "1"], check=True)
        wait_for("the page's frame", lambda: len(reports("page-frame")) > before, 10)
        frame = reports("page-frame")[before]
        changed = reports("page-changed")[before]
        wait_for(name + "'s page", lambda: find(pyatspi.ROLE_HEADING, name) and find(pyatspi.ROLE_PUSH_BUTTON, "Back"), 10)
        click_ms, frame_ms = (frame - sent) / 1e6, (frame - changed) / 1e6
        if first is None:
            first = (click_ms, frame_ms)
        else:
            clicks.append(click_ms)
            frames.append(frame_ms)
        time.sleep(0.3)
        keys("Escape")
        wait_for("the explore screen", lambda: find(pyatspi.ROLE_PUSH_BUTTON, "Back") is None, 10)
        time.sleep(0.5)
    if not clicks:
        fail("no rounds")
    print("first page shown: click → frame %.1f ms · page asked for → frame %.1f ms" % first)
    print("later pages (%d): click → frame median %.1f ms, max %.1f ms · page asked for → frame median %.1f ms, max %.1f ms"
          % (len(clicks), median(clicks), max(clicks), median(frames), max(frames)))


if __name__ == "__main__":
    main()
