"""The Quorvane window at every size from its smallest to a 4K screen, the new-version prompt from
the keyboard, and a restart that brings the window back with the frame and sidebar it was left with.

Run by window_e2e.sh (as its SCRIPT) on a virtual screen large enough for the largest size
(E2E_SCREEN). Pictures go to E2E_PICTURES.
"""

import json
import os
import subprocess
import sys
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import (BASE, TEXT_ROLES, application, box, click, control, fail, find, focused, inside,  # noqa: E402
                          keys, overlap, picture, pyatspi, restart_client, showing, texts, wait_for, walk)

BUTTON = pyatspi.ROLE_PUSH_BUTTON
# The sizes a person meets: the smallest window, the first start, a large and a 4K screen.
SIZES = [(980, 640, "explore-980x640"), (1180, 760, "explore-1180x760"),
         (2560, 1440, "explore-2560x1440"), (3840, 2160, "explore-3840")]
# How far a shelf row's install button may sit from the start of its app's name.
NEAR = 400


def describe(node):
    return "%s \u201c%s\u201d at %s" % (node.getRoleName(), node.name, box(node))


def main_window():
    """The X window of the client's main window (not the updater's)."""
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Quorvane$"],
                         capture_output=True, text=True).stdout.split()
    if not ids:
        return None
    return ids[0]


def frame():
    """The main window's frame over AT-SPI."""
    app = application()
    return box(app[0]) if app is not None and app.childCount > 0 else None


def resize(width, height):
    wid = wait_for("the main window", main_window)
    subprocess.run(["xdotool", "windowmove", wid, "0", "0"], check=True)
    subprocess.run(["xdotool", "windowsize", wid, str(width), str(height)], check=True)
    wait_for("the window at %dx%d" % (width, height),
             lambda: (lambda f: f is not None and f[2] == width and f[3] == height)(frame()), 20)
    time.sleep(1.0)  # the layout settles


def leaves(node, roles):
    """The showing nodes of those roles under `node` with a size."""
    found = []
    for child in walk(node):
        if child is node or child.getRole() not in roles or not showing(child):
            continue
        b = box(child)
        if b[2] > 0 and b[3] > 0:
            found.append(child)
    return found


def check_banner(window, size_name):
    """The banner wholly in view: its texts and install button lie inside it and the window and
    never over one another."""
    cards = [n for n in walk(application()) if n.getRole() == pyatspi.ROLE_IMAGE and showing(n)
             and inside(box(n), window) and box(n)[2] > 300]
    if not cards:
        fail("%s: no banner wholly in the window" % size_name)
    for card in cards:
        card_box = box(card)
        if card_box[3] > 480:
            fail("%s: the banner %s is %d points tall" % (size_name, card.name, card_box[3]))
        parts = leaves(card, TEXT_ROLES + (BUTTON,))
        if not any(p.getRole() in TEXT_ROLES for p in parts):
            fail("%s: the banner %s shows no text" % (size_name, card.name))
        for part in parts:
            if not inside(box(part), card_box) or not inside(box(part), window):
                fail("%s: %s is not wholly inside its banner %s" % (size_name, describe(part), card_box))
        for i, a in enumerate(parts):
            for b in parts[i + 1:]:
                if overlap(box(a), box(b)):
                    fail("%s: %s overlaps %s" % (size_name, describe(a), describe(b)))


def check_shelf(window, size_name):
    """The shelf pages in view: their controls never overlap, each install button sits near its
    app's name, inside the window."""
    shelf = wait_for("the Quorvane Apps shelf", lambda: find(pyatspi.ROLE_LIST, "Quorvane Apps"), 30)
    shelf_box = box(shelf)
    checked = 0
    for page in shelf:
        if page is None or not showing(page) or not inside(box(page), (window[0], -10 ** 6, window[2], 10 ** 7)):
            continue
        parts = [p for p in leaves(page, TEXT_ROLES + (BUTTON,)) if inside(box(p), window)]
        for i, a in enumerate(parts):
            for b in parts[i + 1:]:
                if overlap(box(a), box(b)):
                    fail("%s: %s overlaps %s" % (size_name, describe(a), describe(b)))
        for button in (p for p in parts if p.getRole() == BUTTON):
            bb = box(button)
            if not inside(bb, shelf_box):
                fail("%s: %s is outside its shelf %s" % (size_name, describe(button), shelf_box))
            middle = bb[1] + bb[3] / 2
            names = [p for p in parts if p.getRole() in TEXT_ROLES and p.name and p.name in button.name
                     and box(p)[1] <= middle <= box(p)[1] + box(p)[3] + 30 and box(p)[0] < bb[0]]
            if not names:
                continue
            name = max(names, key=lambda p: box(p)[0])
            if bb[0] - box(name)[0] > NEAR:
                fail("%s: %s is %d points from %s" % (size_name, describe(button), bb[0] - box(name)[0],
                                                       describe(name)))
            checked += 1
    return checked


def scroll_explore(window, notches):
    subprocess.run(["xdotool", "mousemove", str(window[0] + window[2] - 40), str(window[1] + window[3] // 2)],
                   check=True)
    for _ in range(abs(notches)):
        subprocess.run(["xdotool", "click", "5" if notches > 0 else "4"], check=True)
        time.sleep(0.05)
    time.sleep(0.5)


def check_size(width, height, name):
    resize(width, height)
    window = frame()
    wait_for("the banner dots", lambda: find(BUTTON, prefix="Banner 1 of "), 30)
    # Every banner in turn.
    dots = [n for n in walk(application()) if n.getRole() == BUTTON and showing(n)
            and (n.name or "").startswith("Banner ")]
    count = int(dots[0].name.split(" of ")[1]) if dots else 1
    for index in range(count):
        check_banner(window, "%s, banner %d" % (name, index + 1))
        if index == 0:
            picture(name, window)
        following = find(BUTTON, "Next banner")
        if following is None:
            break
        click(following)
        time.sleep(0.4)
    # The shelf rows in view, then further down the screen.
    checked = check_shelf(window, name)
    scroll_explore(window, 10)
    checked += check_shelf(window, name + ", scrolled")
    scroll_explore(window, -20)
    if checked == 0:
        fail("%s: no shelf row was in view" % name)


def focused_button(name):
    for node in walk(application()):
        if (node.getRole() == BUTTON and node.name == name and showing(node)
                and node.getState().contains(pyatspi.STATE_FOCUSED)):
            return node
    return None


def client_pid():
    app = application()
    return app.get_process_id() if app is not None else None


def give_keyboard():
    """Hands the client's windows the keyboard, as a window manager would; the virtual screen has none."""
    for wid in subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(client_pid())],
                              capture_output=True, text=True).stdout.split():
        subprocess.run(["xdotool", "windowfocus", "--sync", wid], check=False, stderr=subprocess.DEVNULL)


def drawn_banners_shown():
    for card in walk(application()):
        if card.getRole() == pyatspi.ROLE_IMAGE and showing(card) and any(
                n.getRole() in TEXT_ROLES for n in leaves(card, TEXT_ROLES)):
            return True
    return False


def main():
    wait_for("the window", application, 60)
    wait_for("the apps shelf", lambda: find(pyatspi.ROLE_HEADING, "Quorvane Apps"), 60)

    # The service's banners without their pictures: every card is drawn.
    with urllib.request.urlopen(BASE + "api/shelf", timeout=10) as answer:
        shelf = json.load(answer)
    for banner in shelf["banners"]:
        banner.pop("imageUrl", None)
    control("fault", {"name": "shelf-invalid", "params": {"body": json.dumps(shelf)}})
    restart_client()
    wait_for("the drawn banners", drawn_banners_shown, 60)
    wait_for("the apps shelf", lambda: find(pyatspi.ROLE_HEADING, "Quorvane Apps"), 60)

    for width, height, name in SIZES:
        check_size(width, height, name)

    # The service takes every connection and keeps quiet: the window still starts at its smallest
    # size with the shelf it kept, and the keyboard walks it, every Tab stop named and inside it.
    subprocess.run(["xdotool", "windowsize", main_window(), "980", "640"], check=True)
    wait_for("the smallest frame", lambda: frame() is not None and frame()[2:] == (980, 640), 10)
    time.sleep(1.5)  # the frame is written shortly after it changes
    control("fault", {"name": "api-hang", "params": {"ms": 120000}})
    restart_client()
    wait_for("the kept shelf with the service quiet", lambda: find(pyatspi.ROLE_HEADING, "Quorvane Apps"), 30)
    window = frame()
    give_keyboard()
    stops = []
    for _ in range(8):
        keys("Tab")
        time.sleep(0.3)
        node = focused()
        if node is None or not (node.name or "").strip():
            fail("with the service quiet a Tab stop has no named control; stops so far: %s" % stops)
        if not inside(box(node), window):
            fail("with the service quiet the Tab stop %s lies outside the window: %s" % (describe(node), box(node)))
        stops.append(node.name)
    picture("sizes-service-quiet-980", window)
    print("with the service quiet, Tab stops: " + " · ".join(stops))
    control("clear-faults", {})

    # Left at a place and size of its own, without its sidebar.
    wid = main_window()
    subprocess.run(["xdotool", "windowsize", wid, "1300", "820"], check=True)
    subprocess.run(["xdotool", "windowmove", wid, "150", "120"], check=True)
    click(wait_for("the sidebar button", lambda: find(BUTTON, "Hide Sidebar")))
    wait_for("the sidebar to go", lambda: find(pyatspi.ROLE_TEXT, "Search") is None)
    wait_for("the frame", lambda: frame() == (150, 120, 1300, 820), 10)
    time.sleep(1.5)  # the frame is written shortly after it changes

    # A new version is published; the next start finds it.
    control("client-version", {"shortVersion": "99.0", "build": "99000000"})
    restart_client()
    came_back = wait_for("the window where it was left",
                         lambda: (lambda f: f if f == (150, 120, 1300, 820) else None)(frame()), 30)
    if find(pyatspi.ROLE_TEXT, "Search") is not None or find(BUTTON, "Show Sidebar") is None:
        fail("the sidebar came back although it was hidden")
    print("the window came back at", came_back)

    # The prompt has the focus as it appears, Escape puts it off at once. This copy is not installed,
    # so it cannot update itself: the prompt says so and offers no "Install Update".
    wait_for("the new-version prompt", lambda: "Quorvane 99.0 (99000000) is available" in texts(), 60)
    give_keyboard()
    # The sheet and the button both hold the focus (a focus scope and the item in it): the button
    # is the deepest focused control.
    update = wait_for("the prompt's focused OK button", lambda: focused_button("OK"), 10)
    if find(BUTTON, "Install Update") is not None:
        fail("a copy that cannot update itself is offered \u201cInstall Update\u201d")
    if not any("can\u2019t update itself" in t for t in texts()):
        fail("the prompt does not say how this copy is updated")
    print("the focus is on", describe(update))
    picture("prompt-focus", frame())
    keys("Escape")
    wait_for("the prompt to close at once", lambda: "Quorvane 99.0 (99000000) is available" not in texts(), 3)
    print("sizes end to end: every size laid out, the prompt answered, the window remembered")


main()
