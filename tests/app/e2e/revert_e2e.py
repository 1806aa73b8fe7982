"""Going back one version from an app's page in the running window: an app updated from the
command line shows "Revert to <version>" with the size kept beside it; a click puts that version
back (the toast says so), and the page then offers the version it replaced. Pictures before and
after.

Run by window_e2e.sh (as its SCRIPT) with the system python3. Pictures go to E2E_PICTURES.
"""

import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import (application, click, control, fail, find, picture, pyatspi, reactivate, texts,  # noqa: E402
                          wait_for)

CLIENT = os.environ["E2E_CLIENT"]
BUTTON = pyatspi.ROLE_PUSH_BUTTON
HEADING = pyatspi.ROLE_HEADING


def quorvane(*arguments):
    run = subprocess.run([CLIENT, *arguments], capture_output=True, text=True, timeout=120)
    if run.returncode != 0:
        fail("quorvane %s: %s" % (" ".join(arguments), run.stderr.strip()))
    return run.stdout


def shown(slug):
    return json.loads(quorvane("show", slug, "--json"))


def main():
    wait_for("the window", application, 60)
    wait_for("the apps shelf", lambda: find(HEADING, "Quorvane Apps"), 60)
    click(wait_for("the trial chip", lambda: find(BUTTON, "7-day trial"), 60))
    wait_for("the member chip", lambda: find(BUTTON, "Membership active"), 60)

    # Installed and updated from the command line, signed in by the window's sign-in.
    quorvane("install", "focus-flow")
    first = shown("focus-flow")["installedVersion"]
    second = control("bump-version", {"slug": "focus-flow"})["version"]
    quorvane("update", "focus-flow")
    if shown("focus-flow").get("keptVersion") != first:
        fail("the update kept no earlier version: %s" % shown("focus-flow"))
    # The install folder did not exist when the window started: it reads it again when it is
    # active again.
    reactivate()

    # The page, from a link handed to the running window.
    subprocess.run([CLIENT, "quorvane://app/focus-flow"], check=True, timeout=30)
    wait_for("the page", lambda: find(HEADING, "Focus Flow") and find(BUTTON, "Back"), 20)
    revert = wait_for("the revert button", lambda: find(BUTTON, "Revert to " + first), 20)
    if not any(t.endswith(" kept") for t in texts()):
        fail("the page does not say what the kept version takes: %s" % texts())
    picture("page-revert")

    click(revert)
    wait_for("the toast", lambda: "Reverted Focus Flow to %s." % first in texts(), 20)
    wait_for("the way back", lambda: find(BUTTON, "Revert to " + second), 20)
    picture("page-reverted")
    state = shown("focus-flow")
    if state["installedVersion"] != first or state.get("keptVersion") != second:
        fail("after the revert: %s" % state)

    # And back again.
    click(find(BUTTON, "Revert to " + second))
    wait_for("the second toast", lambda: "Reverted Focus Flow to %s." % second in texts(), 20)
    wait_for("the first way back again", lambda: find(BUTTON, "Revert to " + first), 20)
    if shown("focus-flow")["installedVersion"] != second:
        fail("the second revert did not bring %s back" % second)


if __name__ == "__main__":
    main()
