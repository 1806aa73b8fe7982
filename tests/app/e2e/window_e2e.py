"""Drives the Quorvane window through the accessibility tree and real input events.

Run by window_e2e.sh with the system python3 (which has the AT-SPI bindings). Saves a picture of
each state under E2E_PICTURES.
"""

from atspi_driver import (application, click, fail, find, find_bell, keys, picture, pyatspi,  # noqa: F401
                          texts, type_text, wait_for)


def main():
    wait_for("the window", application, 60)
    button = pyatspi.ROLE_PUSH_BUTTON

    # Signed out once the start-up check is done: the chip offers the trial and a sign-in.
    chip = wait_for("the trial chip",
                    lambda: (lambda c: c if c and c.description == "Sign in to start your free trial" else None)(
                        find(button, "7-day trial")), 60)
    picture("01-signed-out")

    # Sign in from the chip; the service approves at once and the chip turns to the member look.
    click(chip)
    wait_for("the member chip", lambda: find(button, "Membership active"), 60)
    wait_for("the unlocked count", lambda: any(t.endswith("apps unlocked") for t in texts()), 30)
    picture("02-member")

    # The bell opens the panel; "Mark all read" reads everything.
    bell = wait_for("the bell", find_bell)
    click(bell)
    wait_for("the panel", lambda: "Notifications" in texts())
    picture("03-notifications")
    mark = find(button, "Mark all read")
    if mark is not None:
        click(mark)
        wait_for("everything read", lambda: any(t.startswith("All caught up") for t in texts()))
        if find(button, "Mark all read") is not None:
            fail("\u201cMark all read\u201d is still shown")
    elif not any(t.startswith("All caught up") or t == "You\u2019re up to date" for t in texts()):
        fail("no \u201cMark all read\u201d with unread notifications")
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

    # The sidebar collapses and comes back.
    click(wait_for("the sidebar button", lambda: find(button, "Hide Sidebar")))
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
    print("window end to end: all states reached")


main()
