"""The Quorvane window as a screen reader hears it, screen by screen: every dialog has a name, the
screens' titles are headings, no text is focusable and none is nameless, one node has the focus;
an installation's progress has a value that changes, on a card and on the page; a toast and the
offline bar are alerts, each announced once.

Run by window_e2e.sh (as its SCRIPT) with the system python3. Pictures go to E2E_PICTURES.
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import (Events, application, click, control, fail, find, find_bell, keys, picture,  # noqa: E402
                          place_older_focus_flow, pyatspi, reactivate, search, showing_nodes, texts, wait_for)

BUTTON = pyatspi.ROLE_PUSH_BUTTON
HEADING = pyatspi.ROLE_HEADING
LABELS = (pyatspi.ROLE_STATIC, pyatspi.ROLE_LABEL, pyatspi.ROLE_HEADING)
CLIENT = os.environ["E2E_CLIENT"]

def describe(node):
    return "%s %r" % (node.getRoleName(), node.name)


def audit(screen, title=None, focus=True):
    """What a reader finds on the screen shown: `title` as a heading, every dialog named, no text
    focusable or nameless, and (with `focus`) exactly one focused node."""
    time.sleep(0.5)
    nodes = list(showing_nodes(application()))
    problems = []
    for node in nodes:
        role, state = node.getRole(), node.getState()
        if role == pyatspi.ROLE_DIALOG and not (node.name or "").strip():
            problems.append("a dialog without a name")
        if role in LABELS and state.contains(pyatspi.STATE_FOCUSABLE):
            problems.append("a focusable text: " + describe(node))
        if role in LABELS and not (node.name or "").strip():
            problems.append("a text without words (%s)" % node.getRoleName())
        if role in (BUTTON, pyatspi.ROLE_LINK, pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_IMAGE) \
                and not (node.name or "").strip():
            problems.append("a nameless " + node.getRoleName())
    focused = [describe(n) for n in nodes if n.getState().contains(pyatspi.STATE_FOCUSED)]
    if focus and len(focused) != 1:
        problems.append("%d focused nodes: %s" % (len(focused), focused))
    if title is not None and not any(n.getRole() == HEADING and n.name == title for n in nodes):
        problems.append("no heading %r; headings: %s" % (title, [n.name for n in nodes if n.getRole() == HEADING]))
    picture("a11y-" + screen)
    if problems:
        fail("%s: %s" % (screen, "; ".join(sorted(set(problems)))))
    print("%s: %d nodes, %s" % (screen, len(nodes), focused[0] if focused else "no focus"))


def sidebar_row(name):
    return find(BUTTON, name)


def search_for(text):
    search(text)
    wait_for("the results", lambda: find(HEADING, "Search results"), 30)


def progress_bars(name):
    app = application()
    return [n for n in showing_nodes(app) if n.getRole() == pyatspi.ROLE_PROGRESS_BAR and n.name == name]


def progress_heard(where, start, name):
    """Starts an installation slowly with `start()`; the bar named `name` has a value from 0 to 1
    that grows, and a reader hears it change."""
    heard = Events("object:property-change:accessible-value")
    control("fault", {"name": "download-throttle", "params": {"bytesPerSecond": 4096}})
    # The whole archive, slowly: an update's few changed files alone could arrive between two looks.
    control("fault", {"name": "download-ignore-range", "params": {}})
    start()
    bar = wait_for("the progress on " + where, lambda: (progress_bars(name) or [None])[0], 30)
    value = bar.queryValue()
    if value.minimumValue != 0 or value.maximumValue != 1:
        fail("%s: the progress runs from %s to %s" % (where, value.minimumValue, value.maximumValue))
    first = value.currentValue
    heard.wait("a value change of the progress on " + where,
               lambda seen: [s for s in seen if s[1] == pyatspi.ROLE_PROGRESS_BAR and s[2] == name], 60)
    heard.close()
    later = bar.queryValue().currentValue
    if not 0 <= first <= later <= 1:
        fail("%s: the progress went from %s to %s" % (where, first, later))
    picture("a11y-progress-" + where)
    print("%s: progress %.2f, then %.2f, changes heard" % (where, first, later))
    control("clear-faults", {})


def alert_heard(what, show, words, timeout=60):
    """`show()` brings an alert whose name starts with `words`; it is announced once."""
    heard = Events("object:state-changed:showing")
    show()

    def shown(seen):
        return [s for s in seen if s[1] == pyatspi.ROLE_ALERT and s[3] == 1 and s[2].startswith(words)]
    heard.wait(what + " announced as an alert", shown, timeout)
    heard.pump(1.5)
    count = len(shown(heard.seen))
    heard.close()
    if count != 1:
        fail("%s was announced %d times" % (what, count))
    print("%s: one alert" % what)


def main():
    place_older_focus_flow()
    wait_for("the window", application, 60)
    chip = wait_for("the trial chip", lambda: find(BUTTON, "7-day trial"), 60)
    # At start the focus is in the search field; signed out, the explore screen.
    wait_for("the first focus", lambda: any(n.getState().contains(pyatspi.STATE_FOCUSED)
                                            for n in showing_nodes(application())), 30)
    audit("explore-signed-out")
    click(chip)
    wait_for("the member chip", lambda: find(BUTTON, "Membership active"), 60)
    wait_for("the apps shelf", lambda: find(HEADING, "Quorvane Apps"), 30)
    click(wait_for("the search field", lambda: find(pyatspi.ROLE_TEXT, "Search")))
    audit("explore", "Quorvane Apps")

    # The account popover: a named dialog whose first control shows the focus.
    click(find(BUTTON, "Account"))
    wait_for("the account popover", lambda: find(pyatspi.ROLE_DIALOG, "Account"), 10)
    audit("account")
    keys("Escape")
    wait_for("the popover to close", lambda: find(pyatspi.ROLE_DIALOG, "Account") is None, 10)

    # A category and the search results, with their titles as headings.
    click(wait_for("the Focus row", lambda: sidebar_row("Focus")))
    wait_for("the Focus category", lambda: find(HEADING, "Focus"), 30)
    click(find(pyatspi.ROLE_TEXT, "Search"))
    audit("category", "Focus")
    search_for("focus")
    audit("search", "Search results")

    # The updates screen: its title a heading; the older Focus Flow its one row.
    keys("ctrl+a", "BackSpace")
    click(wait_for("the Updates row", lambda: sidebar_row("Updates")))
    wait_for("the update row", lambda: find(BUTTON, "Update Focus Flow"), 60)
    click(find(pyatspi.ROLE_TEXT, "Search"))
    audit("updates", "Updates")

    # The notifications panel: a named dialog; the bell's count in words.
    bell = wait_for("the bell", find_bell)
    if bell.name not in ("Notifications", "1 unread notification") and not bell.name.endswith(" unread notifications"):
        fail("the bell is called %r" % bell.name)
    click(bell)
    wait_for("the panel", lambda: find(pyatspi.ROLE_DIALOG, "Notifications"), 10)
    audit("notifications")
    keys("Escape")
    wait_for("the panel to close", lambda: find(pyatspi.ROLE_DIALOG, "Notifications") is None, 10)

    # An app's page, its remove sheet and its screenshots, each dialog named.
    search_for("focus flow")
    keys("Return")
    wait_for("Focus Flow's page", lambda: find(HEADING, "Focus Flow") and find(BUTTON, "Back"), 30)
    website = find(pyatspi.ROLE_LINK)
    if website is None:
        fail("the page's links are not links")
    audit("page", "Focus Flow")
    click(wait_for("Remove…", lambda: find(BUTTON, "Remove…"), 10))
    wait_for("the removal question", lambda: find(pyatspi.ROLE_DIALOG, "Remove Focus Flow?"), 10)
    audit("remove")
    keys("Escape")
    wait_for("the question to go", lambda: find(pyatspi.ROLE_DIALOG, "Remove Focus Flow?") is None, 10)
    tile = wait_for("a screenshot", lambda: find(pyatspi.ROLE_LIST_ITEM, prefix="Screenshot 1 of "), 30)
    click(tile)
    wait_for("the screenshot viewer", lambda: find(pyatspi.ROLE_DIALOG, prefix="Screenshot 1 of "), 10)
    audit("screenshot")
    keys("Escape")
    wait_for("the viewer to close", lambda: find(pyatspi.ROLE_DIALOG, prefix="Screenshot ") is None, 10)

    # Progress: on the page's filled button, then on a shelf card.
    progress_heard("the page",
                   lambda: click(wait_for("Update Focus Flow", lambda: find(BUTTON, "Update Focus Flow"), 10)),
                   "Installing Focus Flow")
    wait_for("Focus Flow updated", lambda: find(BUTTON, "Open Focus Flow"), 180)
    keys("Escape")
    # A large app, so that its download lasts.
    control("generated-app", {"slug": "big-app", "name": "Big App", "totalBytes": 1048576, "fileCount": 4})
    reactivate()
    search_for("big app")
    progress_heard("a card",
                   lambda: click(wait_for("Install Big App", lambda: find(BUTTON, "Install Big App"), 60)),
                   "Installing Big App")
    cancel = wait_for("the card's cancel", lambda: find(BUTTON, "Cancel installing Big App"), 10)
    click(cancel)
    wait_for("Install again", lambda: find(BUTTON, "Install Big App"), 30)

    # A toast and the offline bar: alerts, announced once.
    alert_heard("the toast", lambda: subprocess.run([CLIENT, "quorvane://app/no-such-app"], check=True, timeout=30),
                "This app isn")

    def go_offline():
        control("fault", {"name": "service-down", "params": {"seconds": 8}})
        reactivate()
    # The network is up and only the service is away, so the bar says that the service isn't answering.
    quiet = "Quorvane\u2019s service isn\u2019t answering"
    alert_heard("the offline bar", go_offline, quiet, 60)
    wait_for("the bar to go by itself", lambda: not any(t.startswith(quiet) for t in texts()), 90)
    print("screen reader end to end: passed")


if __name__ == "__main__":
    main()
