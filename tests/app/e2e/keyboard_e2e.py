"""The Quorvane window from the keyboard alone, at its smallest size: the Tab order, what each stop is
called, that each stop is on screen, the arrow keys in the carousel and the shelves, Home/End,
Page Up/Page Down, and a focus ring that stands out from a light capsule and what is around it.

Run by window_e2e.sh (as its SCRIPT) with the system python3. Pictures go to E2E_PICTURES.
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import (application, fail, find, keys, picture, pyatspi, screen, texts,  # noqa: E402
                          wait_for)

BUTTON = pyatspi.ROLE_PUSH_BUTTON
# What the install buttons say, before the app's name.
ACTIONS = ("Get ", "Open ", "Update ", "Cancel installation", "Coming soon")
SIZE = (980, 640)


def window_id():
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Quorvane$"],
                         capture_output=True, text=True).stdout.split()
    return ids[0] if ids else None


def window_box():
    return application()[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


def box_of(node):
    return node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


def inside_window(node):
    box, window = box_of(node), window_box()
    return (box.width > 0 and box.height > 0 and box.x >= window.x and box.y >= window.y
            and box.x + box.width <= window.x + window.width and box.y + box.height <= window.y + window.height)


def focused_node():
    """The one control the accessibility tree reports as focused: the deepest focused node (a list
    that holds the focus reports it too)."""
    app = application()
    if app is None:
        return None
    found = None

    def visit(node):
        nonlocal found
        for child in node:
            if child is None or not child.getState().contains(pyatspi.STATE_SHOWING):
                continue
            if child.getState().contains(pyatspi.STATE_FOCUSED):
                found = child
            visit(child)

    visit(app)
    return found


def enclosing_list(node):
    """The name of the list around `node`, or None."""
    parent = node.parent
    while parent is not None:
        if parent.getRole() == pyatspi.ROLE_LIST:
            return parent.name
        parent = parent.parent
    return None


def stop(node):
    return (node.getRoleName(), node.name, enclosing_list(node))


def describe(stops):
    return ", ".join("%s %r%s" % (role, name, " in " + lst if lst else "") for role, name, lst in stops)


def press(*names):
    keys(*names)
    time.sleep(0.35)


def heard(node):
    """The name a person hears is a real one: words, not empty, not a page or an object's name."""
    name = node.name or ""
    return name.strip() != "" and not name.startswith("Page ") and "_" not in name and name == name.strip()


def tab_cycle():
    """Tabs once round the window from the search field back to it; each stop is checked on screen
    and named as it is reached."""
    stops = []
    for _ in range(60):
        press("Tab")
        node = wait_for("a focused control", focused_node, 5)
        if not inside_window(node):
            picture("keyboard-off-screen")
            fail("Tab stop %s lies outside the window: %s" % (stop(node), box_of(node)))
        if not heard(node):
            fail("Tab stop without a name a person would hear: %s" % (stop(node),))
        if node.getRole() == pyatspi.ROLE_TEXT and node.name == "Search":
            return stops
        stops.append(stop(node))
    fail("Tab never comes back to the search field: " + describe(stops))


def focus_search():
    for _ in range(60):
        node = focused_node()
        if node is not None and node.getRole() == pyatspi.ROLE_TEXT and node.name == "Search":
            return
        press("Tab")
    fail("Tab never reaches the search field")


def tab_into(list_name):
    """Tabs until the focus is inside the list `list_name`; returns the focused node."""
    for _ in range(40):
        press("Tab")
        node = focused_node()
        if node is not None and enclosing_list(node) == list_name:
            return node
    fail("Tab never reaches the list " + list_name)


def selected_dot():
    for number in range(1, 20):
        dot = find(BUTTON, prefix="Banner %d of " % number)
        if dot is not None and dot.getState().contains(pyatspi.STATE_SELECTED):
            return number
    return None


def banner_count():
    dot = wait_for("a banner dot", lambda: find(BUTTON, prefix="Banner 1 of "))
    return int(dot.name.split(" of ")[1].split()[0])


def luminance(rgb):
    def channel(v):
        v /= 255.0
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = rgb
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def pixel(frame, x, y):
    width, _, rgb = frame
    at = (y * width + x) * 3
    return rgb[at], rgb[at + 1], rgb[at + 2]


def ring_check(box, focused_frame, plain_frame, what):
    """The ring around `box` (screen pixels): along the middle of its top and bottom edges, the
    ring's pixels differ from the same pixels without the focus by 3:1 or more, and the dark gap
    between ring and capsule differs from the capsule by 3:1 or more."""
    ring, gap = [], []
    left, right = box.x + box.width // 4, box.x + 3 * box.width // 4
    for x in range(left, right):
        # The accent stroke lies 3 to 4 pixels outside the edges, the gap 1 to 2 pixels outside.
        for y in (box.y - 4, box.y - 3, box.y + box.height + 2, box.y + box.height + 3):
            ring.append(contrast(pixel(focused_frame, x, y), pixel(plain_frame, x, y)))
        for y, inner in ((box.y - 1, box.y + 2), (box.y + box.height, box.y + box.height - 3)):
            gap.append(contrast(pixel(focused_frame, x, y), pixel(focused_frame, x, inner)))
    ring.sort()
    gap.sort()
    # The median, so that a pixel of antialiasing at the box's rounding does not decide.
    ring_median, gap_median = ring[len(ring) // 2], gap[len(gap) // 2]
    if ring_median < 3.0:
        fail("%s: the focus ring differs from the unfocused pixels by only %.2f:1" % (what, ring_median))
    if gap_median < 3.0:
        fail("%s: the ring's gap differs from the capsule by only %.2f:1" % (what, gap_median))
    print("%s: ring %.2f:1 against the unfocused pixels, gap %.2f:1 against the capsule"
          % (what, ring_median, gap_median))


def main():
    wait_for("the window", application, 60)
    wid = wait_for("the window's id", window_id, 30)
    subprocess.run(["xdotool", "windowsize", wid, str(SIZE[0]), str(SIZE[1])], check=True)
    subprocess.run(["xdotool", "windowfocus", "--sync", wid], check=False)
    wait_for("the smallest size", lambda: (window_box().width, window_box().height) == SIZE, 30)

    # Signed in from the keyboard: Tab to the trial chip, Return; the service approves at once.
    wait_for("the trial chip", lambda: find(BUTTON, "7-day trial"), 60)
    for _ in range(40):
        press("Tab")
        node = focused_node()
        if node is not None and node.name == "7-day trial":
            break
    else:
        fail("Tab never reaches the trial chip")
    press("Return")
    wait_for("the member chip", lambda: find(BUTTON, "Membership active"), 60)
    wait_for("the unlocked count", lambda: any(t.endswith("apps unlocked") for t in texts()), 30)
    wait_for("the apps shelf", lambda: find(pyatspi.ROLE_HEADING, "Quorvane Apps"), 30)

    # One whole round of Tab, then a second one: the same stops in the same order, each on screen.
    focus_search()
    first = tab_cycle()
    print("Tab order: Search, " + describe(first))
    second = tab_cycle()
    if second != first:
        fail("the second round differs:\n  %s\n  %s" % (describe(first), describe(second)))
    # Reading order: the sidebar's rows and account, the sidebar button, the chips, then the screen,
    # each list once.
    names = [name for _, name, _ in first]
    rows = [name for role, name, lst in first if role == "list item" and lst is None]
    frame = rows + ["Account", "Hide Sidebar", "Membership active"]
    if len(rows) != 7 or names[:len(frame)] != frame:
        fail("the window's frame is out of order: " + describe(first))
    bell = names[len(frame)]
    if bell != "Notifications" and not bell.endswith(" unread notifications"):
        fail("the bell does not follow the chip: " + describe(first))
    screen_stops = first[len(frame) + 1:]
    lists = [lst for _, _, lst in screen_stops]
    if lists != ["Featured apps", "Quorvane Apps"]:
        fail("the explore screen's stops are not one per list, in reading order: " + describe(screen_stops))
    for role, name, lst in screen_stops:
        if not name.startswith(ACTIONS) and role != "list item" and role != "image":
            fail("a list's stop is named %r" % name)

    # The carousel: Right and Left move between the banners, End and Home to the last and first; the
    # focus follows onto the banner shown and stays on screen.
    count = banner_count()
    node = tab_into("Featured apps")
    if selected_dot() != 1:
        fail("the carousel does not start at its first banner")
    start_name = node.name
    press("Right")
    wait_for("the second banner", lambda: selected_dot() == 2, 10)
    node = wait_for("the focus on the second banner", focused_node)
    if node.name == start_name or enclosing_list(node) != "Featured apps" or not inside_window(node):
        fail("Right did not take the focus to the second banner: %s" % (stop(node),))
    press("End")
    wait_for("the last banner", lambda: find(BUTTON, prefix="Banner %d of " % count) is not None
             and selected_dot() == count, 10)
    if not inside_window(focused_node()):
        fail("the last banner's focus is off screen")
    press("Right")
    if selected_dot() != count:
        fail("Right past the last banner moved on")
    press("Left")
    wait_for("the banner before the last", lambda: selected_dot() == count - 1, 10)
    press("Home")
    wait_for("the first banner again", lambda: find(BUTTON, prefix="Banner 1 of ") is not None
             and selected_dot() == 1, 10)
    if focused_node().name != start_name:
        fail("Home did not bring the focus back to the first banner's button")

    # The focused light capsule: its ring against the same pixels without the focus.
    capsule = focused_node()
    if not capsule.name.startswith("Get "):
        fail("the first banner's focus is not on its Get capsule: %s" % (stop(capsule),))
    capsule_box = box_of(capsule)
    focused_frame = screen()
    picture("keyboard-capsule-focused")
    press("shift+Tab")
    plain_frame = screen()
    ring_check(capsule_box, focused_frame, plain_frame, "the banner's " + capsule.name)
    press("Tab")

    # The apps shelf: Right moves across the columns and onto the next page, Down along a column,
    # Home and End to the first and last app; every cell with the focus lies on screen, and the
    # screen scrolled to show the shelf.
    node = tab_into("Quorvane Apps")
    if not inside_window(node):
        fail("the shelf's focus is off screen")
    first_app = node.name
    picture("keyboard-shelf-cell-focused")
    seen = [first_app]
    for key in ("Down", "Right", "Right", "Right"):
        press(key)
        node = wait_for("the shelf's focus", focused_node)
        if enclosing_list(node) != "Quorvane Apps" or not inside_window(node) or not heard(node):
            picture("keyboard-shelf-failed")
            fail("%s in the shelf left the focus at %s (%s)" % (key, stop(node), box_of(node)))
        seen.append(node.name)
    if len(set(seen)) != len(seen):
        fail("the arrows did not move to a new cell each time: %s" % seen)
    picture("keyboard-shelf-next-page")
    press("End")
    last = wait_for("the focus on the last app", focused_node)
    if last.name in seen or not inside_window(last):
        fail("End did not reach the last app on screen: %s" % (stop(last),))
    press("Home")
    if wait_for("the focus on the first app", focused_node).name != first_app:
        fail("Home did not come back to the first app")

    # Page Down and Page Up scroll the screen by a page: down as far as a page, or to the end.
    heading = wait_for("the shelf's title", lambda: find(pyatspi.ROLE_HEADING, "Quorvane Apps"))
    press("Prior")
    press("Prior")
    top = box_of(heading).y
    press("Next")
    step = top - box_of(heading).y
    press("Next")
    further = top - step - box_of(heading).y
    if step <= 0 or further < 0 or further > step:
        fail("Page Down scrolled by %d and then by %d pixels" % (step, further))
    if 0 < further and step < SIZE[1] // 2:
        fail("Page Down scrolled by %d pixels, less than half a page" % step)
    press("Prior")
    press("Prior")
    if box_of(heading).y != top:
        fail("Page Up did not scroll back to the top")
    print("keyboard end to end: %d Tab stops, carousel, shelf and page keys" % len(first))


main()
