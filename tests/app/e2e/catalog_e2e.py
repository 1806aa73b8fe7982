"""Installs, opens, updates and cancels apps from the catalog screens of the Quorvane window.

Run by window_e2e.sh (as its SCRIPT) with the system python3. Pictures go to E2E_PICTURES.
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import (application, click, control, fail, find, keys, picture, pyatspi, reactivate,  # noqa: E402
                          search, showing, tab_to, texts, wait_for, walk)

LAUNCH_LOG = os.environ["QUORVANE_LAUNCH_LOG"]
BUTTON = pyatspi.ROLE_PUSH_BUTTON


def launches():
    try:
        with open(LAUNCH_LOG) as f:
            return len(f.read().splitlines())
    except FileNotFoundError:
        return 0


def button(name):
    return find(BUTTON, name)


def button_with_prefix(prefix):
    return find(BUTTON, prefix=prefix)


def whole_on_screen(role, name):
    """The node of that role and name that lies wholly inside the window (a carousel also holds
    its neighbours and a copy of the first card, partly or wholly out of view)."""
    window = application()[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    for node in walk(application()):
        if node.getRole() != role or node.name != name or not showing(node):
            continue
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if box.width > 0 and box.x >= window.x and box.x + box.width <= window.x + window.width:
            return node
    return None


def sidebar_row(title):
    app = application()
    for node in walk(app):
        if node.name == title and node.getRole() not in (pyatspi.ROLE_STATIC, pyatspi.ROLE_LABEL) and showing(node):
            return node
    return None


def updates_badge():
    row = sidebar_row("Updates")
    if row is None:
        return None
    for node in walk(row):
        if node is not row and node.getRole() in (pyatspi.ROLE_STATIC, pyatspi.ROLE_LABEL) and showing(node):
            return node.name
    return ""


def main():
    wait_for("the window", application, 60)

    # Signed in as a member from the chip.
    chip = wait_for("the trial chip", lambda: find(BUTTON, "7-day trial"), 60)
    click(chip)
    wait_for("the member chip", lambda: find(BUTTON, "Membership active"), 60)
    wait_for("the unlocked count", lambda: any(t.endswith("apps unlocked") for t in texts()), 30)

    # A category of the sidebar: its title and its apps, each with its own button.
    click(wait_for("the Focus category", lambda: sidebar_row("Focus")))
    wait_for("the category title", lambda: "Focus" in texts() and button("Install Focus Flow"))
    picture("catalog-category")

    # A search without matches.
    search("zzzz")
    wait_for("the empty search", lambda: "No apps match “zzzz”." in texts())
    if "Matching \u201czzzz\u201d" not in texts():
        fail("the empty search has no subtitle")
    picture("catalog-search-empty")

    # Get: the spinner (its button cancels), then Open.
    search("timebox")
    get = wait_for("Install Timebox", lambda: button("Install Timebox"))
    click(get)
    opened = wait_for("Open Timebox", lambda: button("Open Timebox") or (
        lambda b: b if b is not None and b.description != "" else None)(button("Install Timebox")), 120)
    if opened.name != "Open Timebox":
        fail("the installation failed: " + opened.description)

    # Open starts the app: the demo app writes a line to its launch log.
    before = launches()
    click(button("Open Timebox"))
    wait_for("the launch", lambda: launches() > before, 30)

    # A new version on the shelf: the badge, the updates screen and its row.
    version = control("bump-version", {"slug": "timebox"})["version"]
    reactivate()
    wait_for("the Updates badge", lambda: updates_badge() == "1", 60)
    click(sidebar_row("Updates"))
    wait_for("the summary", lambda: "1 update available." in texts())
    wait_for("the row's versions",
             lambda: any(t.endswith(" \u2192 " + version) and not t.startswith("\u2014") for t in texts()))
    picture("catalog-updates")
    click(wait_for("Update Timebox", lambda: button("Update Timebox")))
    # The row stays a moment with its "Updated" before it leaves.
    wait_for("Updated", lambda: "Updated" in texts(), 120)
    wait_for("the empty updates screen", lambda: "Nothing to update" in texts(), 30)
    wait_for("the badge to go", lambda: updates_badge() == "", 30)
    if not any(t.startswith("When a published shelf app has a newer version than the copy in ") for t in texts()):
        fail("the empty updates screen does not name the install folder")
    picture("catalog-updates-empty")

    # Update All: two pending updates, one click; each row's button shows its own installation.
    search("focus flow")
    click(wait_for("Install Focus Flow", lambda: button("Install Focus Flow")))
    wait_for("Open Focus Flow", lambda: button("Open Focus Flow"), 120)
    for slug in ("timebox", "focus-flow"):
        control("bump-version", {"slug": slug})
    reactivate()
    wait_for("two updates on the badge", lambda: updates_badge() == "2", 60)
    click(sidebar_row("Updates"))
    wait_for("Update All", lambda: button("Update All"))
    wait_for("the summary", lambda: "2 updates available." in texts())
    picture("catalog-updates-two")
    control("fault", {"name": "download-throttle", "params": {"bytesPerSecond": 16384}})
    # From the keyboard: Tab to "Update All", Space.
    tab_to("Update All", lambda: button("Update All"))
    keys("space")
    wait_for("a row's progress", lambda: button_with_prefix("Cancel installing "), 30)
    picture("catalog-update-all")
    wait_for("the outcome", lambda: "Updated 2 apps." in texts(), 120)
    control("clear-faults", {})
    wait_for("the empty updates screen", lambda: "Nothing to update" in texts(), 30)

    # An installed featured app's card has the same context menu: right click on the banner.
    click(sidebar_row("Explore"))
    click(wait_for("the first banner's dot", lambda: button_with_prefix("Banner 1 of ")))
    card = wait_for("Focus Flow's banner", lambda: whole_on_screen(pyatspi.ROLE_IMAGE, "Focus Flow"), 30)
    click(card, button=3)
    wait_for("the card's Remove command", lambda: find(pyatspi.ROLE_MENU_ITEM, "Remove"))
    picture("catalog-featured-menu")
    keys("Escape")
    wait_for("the menu to close", lambda: find(pyatspi.ROLE_MENU_ITEM, "Remove") is None)

    # Remove from the keyboard: Tab to the row's button, the Menu key, Return on "Remove"; Escape on the
    # question keeps the app.
    search("timebox")
    wait_for("Open Timebox", lambda: button("Open Timebox"))
    tab_to("Open Timebox", lambda: button("Open Timebox"))
    keys("Menu")
    wait_for("the Remove command", lambda: find(pyatspi.ROLE_MENU_ITEM, "Remove"))
    keys("Return")
    wait_for("the question", lambda: "Remove Timebox?" in texts())
    keys("Escape")
    wait_for("the question to go", lambda: "Remove Timebox?" not in texts())
    if not os.path.isdir(os.path.join(os.environ["QUORVANE_INSTALL_ROOT"], "Timebox.app")):
        fail("Escape on the question removed the app")

    # Remove with the mouse: the row's context menu (right click), the question, and the app goes to
    # the trash.
    click(wait_for("the row's name", lambda: find(pyatspi.ROLE_STATIC, "Timebox") or find(pyatspi.ROLE_LABEL, "Timebox")),
          button=3)
    remove = wait_for("the Remove command", lambda: find(pyatspi.ROLE_MENU_ITEM, "Remove"))
    picture("catalog-context-menu")
    click(remove)
    wait_for("the question", lambda: "Remove Timebox?" in texts())
    picture("catalog-remove-sheet")
    click(wait_for("Move to Trash", lambda: button("Move to Trash")))
    wait_for("the toast", lambda: "Moved Timebox to the Trash." in texts(), 30)
    wait_for("Install again", lambda: button("Install Timebox"), 30)
    trash = os.path.join(os.environ["XDG_DATA_HOME"], "Trash", "files", "Timebox.app")
    if not os.path.isdir(trash) or os.path.exists(os.path.join(os.environ["QUORVANE_INSTALL_ROOT"], "Timebox.app")):
        fail("Timebox did not move to the trash")

    # Cancel: a slow download, the spinner's button stops it and nothing is installed.
    control("generated-app", {"slug": "big-app", "name": "Big App", "totalBytes": 1048576, "fileCount": 4})
    control("fault", {"name": "download-throttle", "params": {"bytesPerSecond": 32768}})
    reactivate()
    search("big app")
    click(wait_for("Install Big App", lambda: button("Install Big App"), 60))
    cancel = wait_for("the spinner's cancel", lambda: button("Cancel installing Big App"), 30)
    time.sleep(1.0)
    picture("catalog-button-mid-install")
    click(cancel)
    wait_for("Install again", lambda: button("Install Big App"), 30)
    if os.path.exists(os.path.join(os.environ["QUORVANE_INSTALL_ROOT"], "Big App.app")):
        fail("a cancelled installation left the app installed")
    control("clear-faults", {})

    # The service goes away: the bar under the chips says so and offers Retry, an install started from
    # a shelf fails with a toast, and once the service is back the bar goes by itself (the retries
    # come 5 s, 20 s and 80 s after the failure). The service stays away long enough for the steps
    # below on a busy machine, and comes back before the third retry.
    control("fault", {"name": "service-down", "params": {"seconds": 40}})
    reactivate()
    # The network is up: only the service is away.
    offline = "Quorvane\u2019s service isn\u2019t answering right now."
    wait_for("the offline bar", lambda: offline in texts(), 60)
    wait_for("the bar's Retry", lambda: button("Retry"))
    picture("catalog-offline-bar")
    # Retry from the keyboard: Tab to it, Space; the service is still away, so the bar stays.
    tab_to("Retry", lambda: button("Retry"))
    keys("space")
    time.sleep(1.0)
    if offline not in texts():
        fail("Retry while the service is away took the offline bar away")
    search("quiet inbox")
    click(wait_for("Install Quiet Inbox", lambda: button("Install Quiet Inbox")))
    away = "Quiet Inbox wasn\u2019t installed: Quorvane\u2019s service couldn\u2019t be reached."
    # The toast, or the card's Retry that keeps the same words once the toast has gone.
    wait_for("the failure toast", lambda: away in texts() or (
        lambda b: b is not None and b.description == away)(button("Retry Quiet Inbox")), 60)
    picture("catalog-install-failed-toast")
    wait_for("the bar to go by itself", lambda: offline not in texts(), 90)
    # The card offers Retry until it is pressed.
    wait_for("Retry on the card", lambda: button("Retry Quiet Inbox"), 30)

    # Each archive and download fault in the member's words, in the toast and on the card's Retry.
    sentences = {
        "archive-tampered": "Quiet Inbox wasn\u2019t installed: its signature couldn\u2019t be checked.",
        "archive-dotdot": "Quiet Inbox wasn\u2019t installed: the archive holds files outside the app.",
        "archive-unsigned": "Quiet Inbox wasn\u2019t installed: its signature couldn\u2019t be checked.",
        "download-403-after-redirect": "Quiet Inbox wasn\u2019t installed: the service refused the download (403).",
        "download-truncated": "Quiet Inbox wasn\u2019t installed: the download was interrupted.",
    }
    for fault, sentence in sentences.items():
        control("fault", {"name": fault, "params": {}})
        click(wait_for("the card's button", lambda: button("Retry Quiet Inbox") or button("Install Quiet Inbox")))
        retry = wait_for("Retry with the sentence of " + fault,
                         lambda: (lambda b: b if b is not None and b.description == sentence else None)(
                             button("Retry Quiet Inbox")), 30)
        if fault == "archive-tampered":
            picture("catalog-install-failed-sentence")
        control("clear-faults", {})
    click(retry)
    wait_for("Open Quiet Inbox", lambda: button("Open Quiet Inbox"), 120)

    # A locked app: the membership lapses, the service refuses the download, the membership is read
    # again (the chip turns to the trial) and the toast says so.
    control("membership", {"account": "member", "membershipActive": False, "status": "inactive", "unlocked": []})
    search("pixel")
    click(wait_for("Install Pixel Forge", lambda: button("Install Pixel Forge")))
    wait_for("the membership toast", lambda: "Purchase a subscription to download apps." in texts(), 60)
    wait_for("the trial chip", lambda: find(BUTTON, "7-day trial"), 30)
    picture("catalog-membership-toast")
    print("catalog end to end: all states reached")


main()
