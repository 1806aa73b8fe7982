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
from atspi_driver import (Events, application, enclosing_list, fail, find, find_bell, keys, picture,  # noqa: E402
                          place_older_focus_flow, pyatspi, screen, texts, type_text, wait_for, walk)

BUTTON = pyatspi.ROLE_PUSH_BUTTON
# What the install buttons say, before the app's name.
ACTIONS = ("Install ", "Open ", "Update ", "Cancel installing ", "Coming soon")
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


def focused_others(node):
    """The nodes other than `node` that report the focus: none, not even the list or dialog around
    it."""
    app = application()
    return [stop(n) for n in walk(app) if n.getState().contains(pyatspi.STATE_FOCUSED) and n != node]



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


def is_search(node):
    return node.getRole() == pyatspi.ROLE_TEXT and node.name == "Search"


def tab_cycle(is_start=is_search):
    """Tabs once round from the stop `is_start` knows back to it; each stop is checked on screen
    and named as it is reached. The stops after the start, in order."""
    stops = []
    for _ in range(60):
        press("Tab")
        node = wait_for("a focused control", focused_node, 5)
        if not inside_window(node):
            picture("keyboard-off-screen")
            fail("Tab stop %s lies outside the window: %s" % (stop(node), box_of(node)))
        if not heard(node):
            fail("Tab stop without a name a person would hear: %s" % (stop(node),))
        others = focused_others(node)
        if others:
            fail("besides %s, these report the focus too: %s" % (stop(node), others))
        if is_start(node):
            return stops
        stops.append(stop(node))
    fail("Tab never comes back to where it started: " + describe(stops))


def tab_to_named(name):
    for _ in range(60):
        press("Tab")
        node = focused_node()
        if node is not None and node.name == name:
            return node
    fail("Tab never reaches " + name)


def screen_stops(stops):
    """The stops of the screen: those after the chips (the bell is the last of the frame)."""
    names = [name for _, name, _ in stops]
    bells = [i for i, name in enumerate(names) if name == "Notifications" or name.endswith((" unread notifications", " unread notification"))]
    if not bells:
        fail("the bell is not a Tab stop: " + describe(stops))
    return stops[bells[0] + 1:]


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


def other_screens():
    """A category, the updates screen and the notifications panel from the keyboard."""
    # A category: its shelf is one stop, named after the category.
    focus_search()
    tab_to_named("Focus")
    press("Return")
    wait_for("the Focus category", lambda: find(pyatspi.ROLE_HEADING, "Focus") and find(BUTTON, prefix="Install "), 30)
    focus_search()
    stops = screen_stops(tab_cycle())
    if [lst for _, _, lst in stops] != ["Focus"] or not stops[0][1].startswith(ACTIONS):
        fail("the category's stops are not its one shelf: " + describe(stops))
    picture("keyboard-category")

    # The updates screen: "Check Now", then the rows as one stop, on the row's update button.
    tab_to_named("Updates")
    press("Return")
    wait_for("the updates screen", lambda: "1 update available." in texts(), 60)
    focus_search()
    stops = screen_stops(tab_cycle())
    if [name for _, name, _ in stops] != ["Check Now", "Update Focus Flow"] or stops[1][2] != "Updates":
        fail("the updates screen's stops are not its one list: " + describe(stops))
    tab_into("Updates")
    press("End")
    press("Home")
    if focused_node().name != "Update Focus Flow" or not inside_window(focused_node()):
        fail("Home/End in the updates list lost the row's button")
    picture("keyboard-updates")

    # The notifications panel: Return on the bell opens it with the focus inside; its list is one stop,
    # Up/Down and Home/End move between the notifications; Escape closes it.
    tab_to_named(wait_for("the bell", find_bell).name)
    press("Return")
    wait_for("the panel", lambda: find(BUTTON, "Close"), 30)
    for _ in range(10):
        press("Tab")
        node = focused_node()
        if node is not None and node.name == "Close":
            break
    else:
        fail("Tab never reaches the panel's Close button")
    stops = tab_cycle(lambda n: n.name == "Close")
    lists = [lst for _, _, lst in stops]
    if lists.count("Notifications") != 1 or lists[0] != "Notifications":
        fail("the panel's stops are not its buttons and one list: " + describe(stops))
    first_row = tab_into("Notifications")
    rows = [first_row.name]
    press("End")
    rows.append(focused_node().name)
    press("Up")
    rows.append(focused_node().name)
    press("Home")
    if focused_node().name != first_row.name or not inside_window(focused_node()):
        fail("Home in the notifications did not come back to the first: %s" % rows)
    if enclosing_list(focused_node()) != "Notifications" or any(not name for name in rows):
        fail("the notifications' focus left the list: %s" % rows)
    picture("keyboard-notifications")
    press("Escape")
    wait_for("the panel to close", lambda: find(BUTTON, "Close") is None, 10)


def focused_as(what, check, timeout=10):
    """Waits until the focused control is the one `check` accepts; returns it."""
    return wait_for(what, lambda: (lambda n: n if n is not None and check(n) else None)(focused_node()), timeout)


def on_page():
    return find(BUTTON, "Back") is not None


def focus_follows_the_work():
    """Focus goes where the work goes: into an app's page and back to where it was opened, from the
    search field to its results, to the neighbouring control after a removal; Escape and Alt+Left
    leave the page from anywhere; Ctrl+F shows the hidden sidebar."""
    focus_search()
    tab_to_named("Explore")
    press("Return")
    wait_for("the explore screen", lambda: find(pyatspi.ROLE_HEADING, "Quorvane Apps"), 30)
    # A shelf cell opens its page with the focus on the page's first control, Back; the header
    # stays while the page scrolls; Escape gives the focus back to the cell.
    cell = tab_into("Quorvane Apps")
    name = cell.name
    press("Return")
    back = focused_as("the page's Back", lambda n: n.name == "Back")
    top = box_of(back).y
    press("Tab")
    if focused_node() is None or focused_node().name == "Search" or not inside_window(focused_node()):
        fail("Tab after Back left the page: %s" % (stop(focused_node()),))
    press("Next")
    if not inside_window(back) or box_of(back).y != top:
        fail("Back scrolled away with the page's content (%d, then %d)" % (top, box_of(back).y))
    picture("keyboard-page-scrolled")
    press("Escape")
    wait_for("the explore screen", lambda: not on_page(), 10)
    focused_as("the focus back on the cell", lambda n: n.name == name)

    # Escape and Alt+Left from the sidebar: the search field, a sidebar row.
    for leave, where in (("Escape", "the Explore row"), ("alt+Left", "the search field")):
        cell = tab_into("Quorvane Apps")
        press("Return")
        focused_as("the page's Back", lambda n: n.name == "Back")
        press("ctrl+f")
        focused_as("the search field", is_search)
        if where == "the Explore row":
            press("Tab")
            focused_as("the Explore row", lambda n: n.name == "Explore")
        press(leave)
        wait_for("the page to close after %s from %s" % (leave, where), lambda: not on_page(), 10)
        focused_as("the focus back on the cell", lambda n: n.name == cell.name)

    # The search field: Down takes the focus to the first result, Return there opens its page.
    press("ctrl+f")
    focused_as("the search field", is_search)
    type_text("focus flow")
    wait_for("the results", lambda: find(pyatspi.ROLE_HEADING, "Search results"), 30)
    press("Down")
    result = focused_as("the first result", lambda n: enclosing_list(n) == "Search results")
    if not result.name.startswith(ACTIONS) or not result.name.endswith("Focus Flow"):
        fail("Down in the search field did not reach Focus Flow: %s" % (stop(result),))
    press("Return")
    focused_as("Focus Flow's page", lambda n: n.name == "Back")
    if find(pyatspi.ROLE_HEADING, "Focus Flow") is None:
        fail("Return on the result did not open Focus Flow's page")

    # Remove: the focus moves to the install button beside the actions that went, and the removal's
    # toast is announced once, as an alert.
    heard = Events("object:state-changed:showing")
    tab_to_named("Remove…")
    press("Return")
    wait_for("the removal question", lambda: find(pyatspi.ROLE_DIALOG, "Remove Focus Flow?"), 10)
    # The first answer has the focus as the sheet opens; the trash may refuse, then "Delete" asks.
    confirm = focused_as("Move to Trash", lambda n: n.name == "Move to Trash")
    press("Return")
    if wait_for("the removal's end", lambda: "delete" if find(BUTTON, "Delete") else
                "done" if find(pyatspi.ROLE_DIALOG, "Remove Focus Flow?") is None else None, 30) == "delete":
        confirm = focused_as("Delete", lambda n: n.name == "Delete")
        press("Return")
    after = focused_as("the install button after the removal", lambda n: n.name == "Install Focus Flow", 30)
    if not inside_window(after):
        fail("the focus after the removal is off screen")
    alerts = heard.wait("the removal's toast as an alert", lambda seen: [
        s for s in seen if s[1] == pyatspi.ROLE_ALERT and s[3] == 1 and "Focus Flow" in s[2]])
    heard.pump(1.0)
    again = [s for s in heard.seen if s[1] == pyatspi.ROLE_ALERT and s[3] == 1 and s[2] == alerts[0][2]]
    heard.close()
    if len(again) != 1:
        fail("the toast %r was announced %d times" % (alerts[0][2], len(again)))
    print("removed with %r; the toast %r announced once" % (confirm.name, alerts[0][2]))
    picture("keyboard-after-remove")

    # Return in the search field opens the first result's page; leaving it gives the focus back to
    # the field.
    press("Escape")
    wait_for("the results again", lambda: not on_page(), 10)
    press("ctrl+f")
    focused_as("the search field", is_search)
    press("Return")
    focused_as("the first result's page", lambda n: n.name == "Back")
    press("Escape")
    focused_as("the search field again", is_search)
    press("ctrl+a")
    press("BackSpace")
    wait_for("the explore screen", lambda: find(pyatspi.ROLE_HEADING, "Quorvane Apps"), 30)

    # Ctrl+F with the sidebar hidden shows it, with the focus in the search field.
    press("ctrl+alt+s")
    wait_for("the sidebar to hide", lambda: find(pyatspi.ROLE_TEXT, "Search") is None, 10)
    press("ctrl+f")
    field = focused_as("the shown search field", is_search)
    if not inside_window(field):
        fail("Ctrl+F focused a search field off screen")
    picture("keyboard-ctrl-f")


def main():
    place_older_focus_flow()
    wait_for("the window", application, 60)
    wid = wait_for("the window's id", window_id, 30)
    subprocess.run(["xdotool", "windowsize", wid, str(SIZE[0]), str(SIZE[1])], check=True)
    subprocess.run(["xdotool", "windowfocus", "--sync", wid], check=False)
    wait_for("the smallest size", lambda: (window_box().width, window_box().height) == SIZE, 30)

    # The first focus: the search field, with its ring.
    focused_as("the search field at start", is_search, 30)
    picture("keyboard-first-focus")

    # Signed in from the keyboard: Tab to the trial chip, Return; the service approves at once.
    # Signed out once the start-up check is done.
    wait_for("the trial chip", lambda: (lambda c: c if c and c.description == "Sign in to start your free trial"
                                        else None)(find(BUTTON, "7-day trial")), 60)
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
    rows = names[:names.index("Account")] if "Account" in names else []
    frame = rows + ["Account", "Hide Sidebar", "Membership active"]
    if len(rows) != 7 or rows[0] != "Explore" or names[:len(frame)] != frame:
        fail("the window's frame is out of order: " + describe(first))
    bell = names[len(frame)]
    if bell != "Notifications" and not bell.endswith((" unread notifications", " unread notification")):
        fail("the bell does not follow the chip: " + describe(first))
    explore_stops = screen_stops(first)
    # The service's shelf has its "See All" after its title, before its apps.
    see_all = [i for i, (_, name, _) in enumerate(explore_stops) if name == "See All"]
    if len(see_all) != 1 or explore_stops[see_all[0] + 1][2] != "Quorvane Apps":
        fail("\u201cSee All\u201d is not one stop before the service\u2019s apps: " + describe(explore_stops))
    explore_stops = explore_stops[:see_all[0]] + explore_stops[see_all[0] + 1:]
    lists = [lst for _, _, lst in explore_stops]
    if lists != ["Featured apps", "Downloaded Apps", "Quorvane Apps"]:
        fail("the explore screen's stops are not one per list, in reading order: " + describe(explore_stops))
    for role, name, lst in explore_stops:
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
    if not capsule.name.startswith(("Install ", "Open ", "Update ")):
        fail("the first banner's focus is not on its capsule: %s" % (stop(capsule),))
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
    for key in ("Down", "Right", "Right"):
        press(key)
        node = wait_for("the shelf's focus", focused_node)
        if enclosing_list(node) != "Quorvane Apps" or not inside_window(node) or not heard(node):
            picture("keyboard-shelf-failed")
            fail("%s in the shelf left the focus at %s (%s)" % (key, stop(node), box_of(node)))
        seen.append(node.name)
    if len(set(seen)) != len(seen):
        fail("the arrows did not move to a new cell each time: %s" % seen)
    picture("keyboard-shelf-next-page")
    press("Home")
    if wait_for("the focus on the first app", focused_node).name != first_app:
        fail("Home did not come back to the first app")
    press("End")
    last = wait_for("the focus on the last app", focused_node)
    if last.name == first_app or enclosing_list(last) != "Quorvane Apps" or not inside_window(last):
        picture("keyboard-shelf-failed")
        fail("End did not reach the last app on screen: %s at %s" % (stop(last), box_of(last)))
    picture("keyboard-shelf-last")
    # Nothing lies after the last app.
    for key in ("Right", "Down"):
        press(key)
        if focused_node().name != last.name:
            fail("%s moved on from the last app" % key)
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
    other_screens()
    focus_follows_the_work()
    print("keyboard end to end: %d Tab stops, carousel, shelf and page keys" % len(first))


if __name__ == "__main__":
    main()
