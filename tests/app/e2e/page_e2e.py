"""An app's own page in the running window: a click on a shelf card opens it with its description
and screenshots, the larger view steps with the arrow keys, the app installs from the page with its
progress, "Show in Files" asks the file manager over D-Bus (a stand-in on the test bus records the
call), back returns to the same scroll position, a quorvane://app/ link opened with gio or by a
second start opens the page in the running window, and an unknown slug shows the toast. Pictures
of a page with everything and of one without the shelf's optional keys.

Run by window_e2e.sh (as its SCRIPT) with the system python3. Pictures go to E2E_PICTURES.
"""

import os
import subprocess
import sys
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_driver as driver  # noqa: E402
from atspi_driver import (application, click, control, enclosing_list, fail, find, keys, picture, pyatspi, texts,  # noqa: E402
                          wait_for)

CLIENT = os.environ["E2E_CLIENT"]
INSTALL_ROOT = os.environ["QUORVANE_INSTALL_ROOT"]
BUTTON = pyatspi.ROLE_PUSH_BUTTON
HEADING = pyatspi.ROLE_HEADING
HERE = os.path.dirname(os.path.abspath(__file__))
FILE_MANAGER_LOG = os.path.join(os.environ["HOME"], "filemanager.log")


def box(node):
    return node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


def headings():
    app = application()
    return [n.name for n in walk_showing(app) if n.getRole() == HEADING] if app else []


def walk_showing(node):
    for child in node:
        if child is not None and child.getState().contains(pyatspi.STATE_SHOWING):
            yield child
            yield from walk_showing(child)


def page_of(name):
    """The page of `name` shows: its heading and its back control."""
    return find(HEADING, name) is not None and find(BUTTON, "Back") is not None


def on_explore():
    return find(HEADING, "Quorvane Apps") is not None and find(BUTTON, "Back") is None


def file_manager_lines():
    try:
        with open(FILE_MANAGER_LOG) as f:
            return [line.strip() for line in f if line.strip()]
    except FileNotFoundError:
        return []


def register_link_handler():
    """This client as the desktop's handler of quorvane:// links, in the test's own data folders."""
    applications = os.path.join(os.environ["XDG_DATA_HOME"], "applications")
    os.makedirs(applications, exist_ok=True)
    with open(os.path.join(applications, "quorvane-e2e.desktop"), "w") as f:
        f.write("[Desktop Entry]\nType=Application\nName=Quorvane\nExec=%s %%u\n"
                "MimeType=x-scheme-handler/quorvane;\nNoDisplay=true\n" % CLIENT)
    with open(os.path.join(os.environ["XDG_CONFIG_HOME"], "mimeapps.list"), "w") as f:
        f.write("[Default Applications]\nx-scheme-handler/quorvane=quorvane-e2e.desktop\n")


def scroll_explore_down(notches):
    heading = wait_for("the apps shelf", lambda: find(HEADING, "Quorvane Apps"), 30)
    x, y = box(heading).x + 200, box(heading).y
    subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)
    for _ in range(notches):
        subprocess.run(["xdotool", "click", "5"], check=True)
        time.sleep(0.05)
    time.sleep(0.5)


def shelf_cell(name):
    """The cell of `name` in the service's apps shelf (not the banner card)."""
    app = application()
    for node in walk_showing(app):
        if node.getRole() == pyatspi.ROLE_LIST_ITEM and node.name == name and node.parent is not None:
            return node
    return None


def focused_in_window():
    app = application()
    found = None
    for node in walk_showing(app):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            found = node
    return found



def tab_into_list(name):
    """Tabs until the focus is inside the list `name`; the focused node."""
    for _ in range(60):
        keys("Tab")
        time.sleep(0.2)
        node = focused_in_window()
        if node is not None and enclosing_list(node) == name:
            return node
    fail("Tab never reaches the list " + name)


def scroll_explore_up():
    heading = wait_for("the apps shelf", lambda: find(HEADING, "Quorvane Apps"), 30)
    subprocess.run(["xdotool", "mousemove", str(box(heading).x + 200), str(box(heading).y)], check=True)
    for _ in range(15):
        subprocess.run(["xdotool", "click", "4"], check=True)
        time.sleep(0.03)
    time.sleep(0.5)


def open_page_from_cell(name):
    """A click on the cell of `name` in the apps shelf, away from its button: its page."""
    cell = wait_for(name + "'s cell", lambda: shelf_cell(name), 30)
    cell_box = box(cell)
    subprocess.run(["xdotool", "mousemove", str(cell_box.x + 100), str(cell_box.y + cell_box.height // 2)], check=True)
    time.sleep(0.2)
    subprocess.run(["xdotool", "click", "1"], check=True)
    wait_for(name + "'s page", lambda: page_of(name), 30)


def main():
    standin = subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "filemanager_standin.py"), FILE_MANAGER_LOG])
    try:
        run()
    finally:
        standin.kill()


def run():
    wait_for("the file manager stand-in", lambda: "ready" in file_manager_lines(), 20)
    register_link_handler()
    wait_for("the window", application, 60)
    wait_for("the apps shelf", lambda: find(HEADING, "Quorvane Apps"), 60)

    # Signed in from the chip; the service approves at once.
    click(wait_for("the trial chip", lambda: find(BUTTON, "7-day trial"), 60))
    wait_for("the member chip", lambda: find(BUTTON, "Membership active"), 60)

    # Scrolled down, then a click on a shelf card away from its button opens the page.
    scroll_explore_down(3)
    reference = box(find(HEADING, "Quorvane Apps")).y
    open_page_from_cell("Focus Flow")
    wait_for("the description", lambda: any(t.startswith("Focus Flow turns your day") for t in texts()), 10)
    picture("page-focus-flow")
    for heading in ("Screenshots", "Description", "What's new"):
        if heading not in headings():
            fail("the page has no heading %r: %s" % (heading, headings()))
    shots = wait_for("the screenshots", lambda: find(pyatspi.ROLE_LIST_ITEM, "Screenshot 2 of 5 of Focus Flow"), 10)
    # The rest of the page, further down.
    keys("Next", "Next", "Next")
    wait_for("the information", lambda: "Information" in headings(), 10)
    picture("page-focus-flow-end")
    for fact in ("48.2 MB", "Northlight Labs", "northlight.example/focus-flow"):
        if fact not in texts() and not any(n.name == fact for n in walk_showing(application())):
            fail("the page does not show %r: %s" % (fact, texts()))
    if find(BUTTON, "Show in Files") is not None:
        fail("\"Show in Files\" shows for an app that is not installed")

    # The larger view: opened by a click, stepped with the arrow keys, closed with Escape. Back at
    # the top first: scrolled, the screenshots lie under the page's fixed header.
    keys("Prior", "Prior", "Prior")
    time.sleep(0.5)
    click(shots)
    wait_for("the larger view", lambda: find(pyatspi.ROLE_DIALOG, "Screenshot 2 of 5 of Focus Flow"), 10)
    keys("Right")
    wait_for("the next screenshot", lambda: find(pyatspi.ROLE_DIALOG, "Screenshot 3 of 5 of Focus Flow"), 10)
    picture("page-screenshot-viewer")
    keys("Escape")
    wait_for("the larger view to close", lambda: find(pyatspi.ROLE_DIALOG) is None, 10)
    if find(pyatspi.ROLE_LIST, "Screenshots") is None or on_explore():
        fail("Escape in the larger view left the page")

    # Back returns to the explore screen where it was.
    keys("Prior", "Prior", "Prior")
    click(wait_for("the back control", lambda: find(BUTTON, "Back"), 10))
    wait_for("the explore screen", on_explore, 10)
    after = box(find(HEADING, "Quorvane Apps")).y
    if after != reference:
        fail("back did not return to the same scroll position: shelf heading at %d, was %d" % (after, reference))

    # Escape and Alt+Left go back too.
    open_page_from_cell("Vault Keeper")
    keys("Escape")
    wait_for("the explore screen after Escape", on_explore, 10)
    open_page_from_cell("Vault Keeper")
    keys("alt+Left")
    wait_for("the explore screen after Alt+Left", on_explore, 10)
    if box(find(HEADING, "Quorvane Apps")).y != reference:
        fail("Escape or Alt+Left did not keep the scroll position")

    # From the keyboard: Return on a shelf cell's button opens the page; Escape gives the focus back.
    button = tab_into_list("Quorvane Apps")
    name = button.name
    keys("Return")
    wait_for("a page from the keyboard", lambda: find(BUTTON, "Back") is not None and not on_explore(), 10)
    keys("Escape")
    wait_for("the explore screen after the keyboard's page", on_explore, 10)
    wait_for("the focus back on the cell's button",
             lambda: (lambda node: node is not None and node.name == name)(focused_in_window()), 10)

    # A banner card, clicked away from its button and its words (bottom left).
    scroll_explore_up()
    banner = wait_for("a banner card", lambda: find(pyatspi.ROLE_IMAGE, prefix=""), 30)
    banner_box = box(banner)
    subprocess.run(["xdotool", "mousemove", str(banner_box.x + banner_box.width // 2), str(banner_box.y + 30)], check=True)
    time.sleep(0.2)
    subprocess.run(["xdotool", "click", "1"], check=True)
    wait_for("the banner's page", lambda: page_of(banner.name), 30)
    keys("Escape")
    wait_for("the explore screen after the banner's page", on_explore, 10)

    # Installed from the page, with its progress.
    open_page_from_cell("Focus Flow")
    control("fault", {"name": "download-throttle", "params": {"bytesPerSecond": 4096}})
    click(wait_for("the page's install button", lambda: find(BUTTON, "Install Focus Flow"), 30))
    wait_for("the installation's progress", lambda: find(BUTTON, "Cancel installing Focus Flow"), 30)
    picture("page-installing")
    control("clear-faults", {})
    wait_for("the installed app", lambda: find(BUTTON, prefix="Open "), 180)
    show = wait_for("Show in Files", lambda: find(BUTTON, "Show in Files"), 30)
    if find(BUTTON, "Remove…") is None:
        fail("an installed app's page has no \"Remove…\"")
    picture("page-installed")
    keys("Next", "Next", "Next")
    wait_for("the installed version", lambda: "Installed" in texts(), 30)
    picture("page-installed-end")
    keys("Prior", "Prior", "Prior")

    # At the window's smallest size the page still holds its header and actions.
    window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Quorvane$"],
                            capture_output=True, text=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowsize", window, "980", "640"], check=True)
    time.sleep(1)
    frame = box(application()[0])
    for control_name in ("Open Focus Flow", "Show in Files", "Remove…"):
        node = wait_for(control_name, lambda: find(BUTTON, control_name), 10)
        b = box(node)
        if b.x < frame.x or b.x + b.width > frame.x + frame.width:
            fail("%s lies outside the smallest window: %s" % (control_name, b))
    picture("page-installed-smallest")
    subprocess.run(["xdotool", "windowsize", window, "1180", "760"], check=True)
    time.sleep(1)

    # Keyboard only: Tab walks the page's controls, each one named and inside the window, and
    # Space on "Show in Files" asks the file manager for the bundle.
    frame = driver.box(application()[0])
    stops = []
    show = None
    for _ in range(40):
        keys("Tab")
        time.sleep(0.2)
        node = focused_in_window()
        if node is None:
            fail("a Tab stop of the page has no focused control; stops so far: %s" % stops)
        if not (node.name or "").strip():
            fail("a Tab stop of the page has no name (a %s); stops so far: %s" % (node.getRoleName(), stops))
        if not driver.inside(driver.box(node), frame, slack=0):
            fail("the Tab stop %r lies outside the window: %s" % (node.name, driver.box(node)))
        stops.append(node.name)
        if node.name == "Show in Files":
            show = node
            break
    if show is None:
        fail("Tab never reaches \"Show in Files\": %s" % stops)
    print("page Tab stops up to \"Show in Files\": " + " · ".join(stops))
    keys("space")
    bundle = "file://" + urllib.request.pathname2url(os.path.join(INSTALL_ROOT, "Focus Flow.app"))
    wait_for("the file manager's call", lambda: ("ShowItems " + bundle) in file_manager_lines(), 10)

    # "Remove…" asks first; Cancel keeps it.
    click(find(BUTTON, "Remove…"))
    wait_for("the removal question", lambda: "Remove Focus Flow?" in texts(), 10)
    click(wait_for("Cancel", lambda: find(BUTTON, "Cancel"), 10))
    wait_for("the question to go", lambda: "Remove Focus Flow?" not in texts(), 10)

    # A link opened by the desktop opens the page in the running window.
    subprocess.run(["gio", "open", "quorvane://app/pixel-forge"], check=True, timeout=30)
    wait_for("Pixel Forge's page from gio open", lambda: page_of("Pixel Forge"), 30)

    # A page without the shelf's optional keys: only what it has.
    subprocess.run([CLIENT, "quorvane://app/daily-ledger"], check=True, timeout=30)
    wait_for("Daily Ledger's page from a second start", lambda: page_of("Daily Ledger"), 30)
    for heading in ("Screenshots", "Description", "What's new"):
        if heading in headings():
            fail("the page without optional keys shows %r" % heading)
    picture("page-no-optional-keys")

    # An unknown slug: the explore screen under the toast.
    subprocess.run([CLIENT, "quorvane://app/no-such-app"], check=True, timeout=30)
    wait_for("the toast", lambda: "This app isn't on the shelf." in texts(), 30)
    wait_for("the explore screen after an unknown link", on_explore, 10)
    picture("page-unknown-link")
    print("page end to end: passed")


if __name__ == "__main__":
    main()
