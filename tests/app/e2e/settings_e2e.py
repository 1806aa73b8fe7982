"""The settings screen and "Recently updated" in the running window: Ctrl+, and the profile menu
open the settings, Tab reaches each switch with its name, Space turns one and the command line reads
the same value, "Show in Files" asks the file manager (a stand-in on the test bus), the note says
that updates need the window open (there is no user service manager here), and Escape closes it. An
update run of the command line then installs a newer Focus Flow, and the updates screen lists it
under "Recently updated". Pictures of both.

Run by window_e2e.sh (as its SCRIPT) with the system python3. Pictures go to E2E_PICTURES.
"""

import os
import subprocess
import sys
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import (application, click, control, fail, find, keys, picture, pyatspi, showing_nodes,  # noqa: E402
                          texts, wait_for)

CLIENT = os.environ["E2E_CLIENT"]
HERE = os.path.dirname(os.path.abspath(__file__))
FILE_MANAGER_LOG = os.path.join(os.environ["HOME"], "filemanager.log")
SWITCHES = ["Update apps automatically", "Also on metered connections", "Notify me about updates",
            "Check for Quorvane updates automatically"]


def client(*arguments):
    return subprocess.run([CLIENT, *arguments], capture_output=True, text=True, timeout=120)


def settings_open():
    return find(pyatspi.ROLE_CHECK_BOX, SWITCHES[0])


def focused_name():
    """The control with the keyboard focus: the innermost focused node (the sheet around it is
    focused too)."""
    app = application()
    nodes = [n for n in showing_nodes(app) if n.getState().contains(pyatspi.STATE_FOCUSED)] if app else []
    return nodes[-1].name if nodes else None


def sign_in_on_the_command_line():
    """The command line's sign-in, its address followed as the browser would."""
    process = subprocess.Popen([CLIENT, "sign-in", "--no-browser"], stdout=subprocess.PIPE, text=True)
    address = process.stdout.readline().strip()
    urllib.request.urlopen(address, timeout=30).read()
    if process.wait(timeout=60) != 0:
        fail("the command line's sign-in failed")


def main():
    standin = subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "filemanager_standin.py"), FILE_MANAGER_LOG])
    try:
        run(standin)
    finally:
        standin.kill()


def window_id():
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Quorvane$"],
                         capture_output=True, text=True).stdout.split()
    return ids[0] if ids else None


def run(standin):
    wait_for("the file manager stand-in", lambda: os.path.exists(FILE_MANAGER_LOG))
    wait_for("the window", application, 60)
    wait_for("the explore screen", lambda: find(pyatspi.ROLE_PUSH_BUTTON, "Account"), 60)
    subprocess.run(["xdotool", "windowfocus", "--sync", wait_for("the window's id", window_id, 30)], check=False)

    # Ctrl+, opens the settings with the first switch focused; Tab walks through every switch.
    keys("ctrl+comma")
    wait_for("the settings", settings_open)
    wait_for("the first switch focused", lambda: focused_name() == SWITCHES[0])
    note = [t for t in texts() if "only while the Quorvane window is open" in (t or "")]
    if not note:
        fail("the settings do not say that updates need the window open: %s" % texts())
    picture("settings")
    seen = [focused_name()]
    for _ in range(len(SWITCHES) - 1):
        keys("Tab")
        time.sleep(0.2)
        seen.append(focused_name())
    if seen != SWITCHES:
        fail("Tab reaches %s, not the switches in order" % seen)

    # Space turns the focused switch ("Check for Quorvane updates automatically"); the command line
    # reads what the window stored.
    box = find(pyatspi.ROLE_CHECK_BOX, SWITCHES[3])
    if not box.getState().contains(pyatspi.STATE_CHECKED):
        fail("the client update checks are not on by default")
    keys("space")
    wait_for("the switch off", lambda: not find(pyatspi.ROLE_CHECK_BOX, SWITCHES[3]).getState().contains(
        pyatspi.STATE_CHECKED))
    answer = client("settings", "client-update-checks").stdout.strip()
    if answer != "off":
        fail("the command line reads client-update-checks as %r" % answer)
    keys("space")

    # "Show in Files" shows the install folder.
    click(wait_for("Show in Files", lambda: find(pyatspi.ROLE_PUSH_BUTTON, "Show in Files")))
    wait_for("the file manager's call",
             lambda: any("ShowItems file://" in line for line in open(FILE_MANAGER_LOG).read().splitlines()))
    keys("Escape")
    wait_for("the settings closed", lambda: settings_open() is None)

    # From the profile menu as well.
    click(find(pyatspi.ROLE_PUSH_BUTTON, "Account"))
    click(wait_for("the menu's Settings", lambda: find(pyatspi.ROLE_PUSH_BUTTON, "Settings")))
    wait_for("the settings again", settings_open)
    keys("Escape")
    wait_for("the settings closed again", lambda: settings_open() is None)

    # An update run of the command line installs the shelf's newer Focus Flow.
    sign_in_on_the_command_line()
    if client("install", "focus-flow").returncode != 0:
        fail("Focus Flow did not install")
    version = control("bump-version", {"slug": "focus-flow"})["version"]
    run = client("auto-update", "--now")
    if run.returncode != 0 or ": updated" not in run.stdout:
        fail("the update run did not update Focus Flow: %s %s" % (run.stdout, run.stderr))

    click(wait_for("the Updates row", lambda: find(pyatspi.ROLE_LIST_ITEM, "Updates")
                   or find(pyatspi.ROLE_PUSH_BUTTON, "Updates")))
    wait_for("Recently updated", lambda: find(pyatspi.ROLE_HEADING, "Recently updated"))
    wait_for("Focus Flow's new version under it", lambda: any(version in (t or "") for t in texts()))
    picture("updates-recently-updated")


main()
