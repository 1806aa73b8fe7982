"""Drives the Quorvane window through the accessibility tree and real input events.

Run by window_e2e.sh with the system python3 (which has the AT-SPI bindings). Saves a picture of
each state under E2E_PICTURES.
"""

import os
import subprocess
import time

from atspi_driver import (TEXT_ROLES, application, centre, click, enclosing_list, fail, find, find_bell,  # noqa: F401
                          focused, keys, picture, place_older_focus_flow, pyatspi, showing, showing_nodes, tab_to,
                          texts, type_text, wait_for, walk)


def selected_dot(number):
    """The page dot of banner `number` when it is the selected one."""
    dot = find(pyatspi.ROLE_PUSH_BUTTON, prefix="Banner %d of " % number)
    return dot if dot is not None and dot.getState().contains(pyatspi.STATE_SELECTED) else None


def controls():
    """The named buttons and fields of the window's frame: the sidebar and the top bar (the catalog's
    own controls are checked by the catalog's end-to-end test)."""
    roles = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_CHECK_BOX)
    found = []
    for node in showing_nodes(application()):
        if node.getRole() not in roles:
            continue
        box = node.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        if box.x < 220 or box.y < 48:
            found.append(node)
    return found


def tab_reaches_every_control():
    """Tab walks the focus through every visible control, and each one has a name to read out."""
    wanted = controls()
    unnamed = [n.getRoleName() for n in wanted if not n.name]
    if unnamed:
        fail("controls without an accessible name: %s" % unnamed)
    seen = set()
    for _ in range(3 * len(wanted) + 4):
        keys("Tab")
        time.sleep(0.15)
        node = focused()
        if node is not None:
            seen.add((node.getRole(), node.name))
    missed = [n.name for n in wanted if (n.getRole(), n.name) not in seen]
    if missed:
        fail("Tab never reaches: %s" % missed)


def tooltip(text):
    """The tooltip on screen that reads `text`."""
    return find(pyatspi.ROLE_TOOL_TIP, text)


def hover(node):
    x, y = centre(node)
    subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)


def hover_nothing():
    """The pointer to the window's top left corner, away from every control with a tooltip."""
    subprocess.run(["xdotool", "mousemove", "2", "2"], check=True)


def enabled_and_sensitive(node):
    state = node.getState()
    return state.contains(pyatspi.STATE_ENABLED), state.contains(pyatspi.STATE_SENSITIVE)


def disabled_buttons_are_heard_as_such():
    """A screen reader hears what a button can do: the coming-soon app's button, which does nothing,
    reports neither enabled nor sensitive; a Get button beside it reports both. Both keep their names."""
    field = wait_for("the search field", lambda: find(pyatspi.ROLE_TEXT, "Search"))
    click(field)
    keys("ctrl+a", "BackSpace")
    type_text("mail")  # Quiet Inbox ("Batch your mail …") and the coming-soon Mask Mail
    get = wait_for("Install Quiet Inbox", lambda: find(pyatspi.ROLE_PUSH_BUTTON, "Install Quiet Inbox"))
    soon = wait_for("Coming soon Mask Mail", lambda: find(pyatspi.ROLE_PUSH_BUTTON, "Coming soon Mask Mail"))
    if enabled_and_sensitive(get) != (True, True):
        fail("\u201cInstall Quiet Inbox\u201d is not reported enabled and sensitive: %s" % get.getState().getStates())
    if enabled_and_sensitive(soon) != (False, False):
        fail("\u201cComing soon Mask Mail\u201d is reported enabled or sensitive: %s" % soon.getState().getStates())
    picture("05-search-coming-soon")


def main():
    place_older_focus_flow()
    wait_for("the window", application, 60)
    button = pyatspi.ROLE_PUSH_BUTTON

    # Signed out once the start-up check is done: the chip offers the trial and a sign-in.
    chip = wait_for("the trial chip",
                    lambda: (lambda c: c if c and c.description == "Sign in to start your free trial" else None)(
                        find(button, "7-day trial")), 60)
    picture("01-signed-out")

    # The chip's tooltip, in the window's colours, says what the chip does now.
    hover(chip)
    wait_for("the chip's tooltip", lambda: tooltip("Sign in to start your free trial"))
    picture("01-signed-out-tooltip")

    # Sign in from the chip; the service approves at once and the chip turns to the member look. The
    # pointer stays on the chip: its tooltip follows the new state.
    click(chip)
    member = wait_for("the member chip", lambda: find(button, "Membership active"), 60)
    wait_for("the chip's tooltip to follow", lambda: tooltip(member.description))
    if tooltip("Sign in to start your free trial") is not None:
        fail("the signed-out tooltip stays after signing in")
    picture("02-member-tooltip")
    hover_nothing()
    wait_for("the tooltip to go", lambda: find(pyatspi.ROLE_TOOL_TIP) is None)
    wait_for("the unlocked count", lambda: any(t.endswith("apps unlocked") for t in texts()), 30)
    picture("02-member")
    tab_reaches_every_control()

    # The explore screen: the carousel's controls by their names and the service's apps shelf.
    wait_for("the banner dots", lambda: find(button, prefix="Banner 1 of "), 30)
    wait_for("the apps shelf", lambda: find(pyatspi.ROLE_HEADING, "Quorvane Apps"), 30)
    click(wait_for("the next banner button", lambda: find(button, "Next banner")))
    wait_for("the second banner", lambda: find(button, "Previous banner"))
    wait_for("the second dot selected", lambda: selected_dot(2))
    picture("02-explore")

    # The same from the keyboard: the carousel is one Tab stop, Left and Right move between the banners.
    tab_to("the carousel", lambda: (lambda n: n if n is not None and enclosing_list(n) == "Featured apps" else None)(
        focused()))
    keys("Left")
    wait_for("the first dot selected", lambda: selected_dot(1))
    keys("Right", "Right")
    wait_for("the third dot selected", lambda: selected_dot(3))
    picture("02-explore-keyboard")

    # The older Focus Flow that the test put in the install folder is announced as an update: the
    # bell counts it, the panel lists it, "Mark all read" reads everything and the count goes.
    bell = wait_for("the bell with unread notifications",
                    lambda: (lambda b: b if b and b.name.endswith((" unread notifications", " unread notification")) else None)(find_bell()))
    click(bell)
    wait_for("the panel", lambda: "Notifications" in texts())
    wait_for("the update notice", lambda: any(t.startswith("You have 0.9.0. Open Updates to install ") for t in texts()))
    picture("03-notifications")
    mark = wait_for("\u201cMark all read\u201d", lambda: find(button, "Mark all read"))
    hover(mark)
    wait_for("its tooltip", lambda: tooltip("Mark every notification as read"))
    picture("03-mark-all-read-tooltip")
    click(mark)
    wait_for("everything read", lambda: any(t.startswith("All caught up") for t in texts()))
    if find(button, "Mark all read") is not None:
        fail("\u201cMark all read\u201d is still shown")
    # Its tooltip goes with it.
    wait_for("the tooltip to go with the button", lambda: find(pyatspi.ROLE_TOOL_TIP) is None, 5)
    hover_nothing()
    wait_for("the bell without a count", lambda: find(button, "Notifications"))
    picture("04-all-read")
    close = wait_for("the close button", lambda: find(button, "Close"))
    click(close)
    wait_for("the panel to close", lambda: find(button, "Close") is None)

    # Search as you type.
    field = wait_for("the search field", lambda: find(pyatspi.ROLE_TEXT, "Search"))
    click(field)
    type_text("focus")
    wait_for("the search title", lambda: "Search results" in texts())
    wait_for("the search subtitle", lambda: "Matching \u201cfocus\u201d" in texts())
    picture("05-search")
    disabled_buttons_are_heard_as_such()

    # The sidebar collapses from the keyboard (Tab to its button, Space) and comes back.
    wait_for("the sidebar button", lambda: find(button, "Hide Sidebar"))
    for _ in range(200):
        node = focused()
        if node is not None and node.name == "Hide Sidebar":
            break
        keys("Tab")
        time.sleep(0.1)
    else:
        fail("Tab never reaches \u201cHide Sidebar\u201d")
    keys("space")
    wait_for("the sidebar to go", lambda: find(pyatspi.ROLE_TEXT, "Search") is None)
    picture("06-sidebar-collapsed")
    keys("ctrl+alt+s")
    wait_for("the sidebar to return", lambda: find(pyatspi.ROLE_TEXT, "Search"))
    picture("07-sidebar-restored")

    # Ctrl+U opens the updater's own window.
    keys("ctrl+u")
    wait_for("the updater's window",
             lambda: any(t in ("Checking for updates\u2026", "Quorvane is up to date.") or t.startswith("Quorvane ")
                         and t.endswith(" is available") or t == "Update error" for t in texts()), 30)
    wait_for("the check to end", lambda: "Checking for updates\u2026" not in texts(), 30)
    picture("08-updater")

    # Its buttons work from the keyboard too: once a click has made the window active, Tab reaches
    # "OK" (or "Later") and Space closes the window.
    def updater_title():
        for node in walk(application()):
            name = node.name or ""
            if node.getRole() in TEXT_ROLES and showing(node) and (
                    name in ("Quorvane is up to date.", "Update error") or name.startswith("Quorvane ")
                    and name.endswith(" is available")):
                return node
        return None

    click(wait_for("the updater's title", updater_title))
    for _ in range(10):
        node = focused()
        if node is not None and node.getRole() == button and node.name in ("OK", "Later"):
            break
        keys("Tab")
        time.sleep(0.15)
    else:
        fail("Tab never reaches the updater\u2019s close button")
    keys("space")
    wait_for("the updater's window to close",
             lambda: not any(t == "Quorvane is up to date." or t.endswith(" is available") or t == "Update error"
                             for t in texts()), 15)
    print("window end to end: all states reached")


main()
