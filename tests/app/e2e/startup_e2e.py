"""A member signed in before starts the window while the service takes connections and never
answers (the service stopped with SIGSTOP): the member shows at once, nothing offers a sign-in, the
bar says the service isn't answering within seconds, and the member is confirmed when the service
wakes, without a restart.

Run by window_e2e.sh with the system python3 (which has the AT-SPI bindings).
"""

import os
import signal
import time

from atspi_driver import (application, click, fail, find, picture, pyatspi, quit_client, showing, start_client, texts,
                          walk, wait_for)

BUTTON = pyatspi.ROLE_PUSH_BUTTON
SERVICE = int(os.environ["E2E_SERVICE_PID"])
MEMBER = "Mara Lindqvist"
HANGING = "Quorvane\u2019s service isn\u2019t answering right now."


def says_sign_in():
    """Every showing node whose name or text offers a sign-in."""
    found = []
    try:
        for node in walk(application()):
            if not showing(node):
                continue
            name = node.name or ""
            if name.lower().startswith("sign in") or (node.description or "").startswith("Sign in"):
                found.append("%s %r" % (node.getRoleName(), name))
    except Exception:  # the tree changes under us
        pass
    return found


def main():
    wait_for("the window", application, 60)
    chip = wait_for("the trial chip", lambda: find(BUTTON, "7-day trial"), 60)
    click(chip)
    wait_for("the member's name", lambda: MEMBER in texts(), 60)
    wait_for("the unlocked count", lambda: any(t.endswith("apps unlocked") for t in texts()), 30)
    quit_client()

    # The service takes connections and answers nothing.
    os.kill(SERVICE, signal.SIGSTOP)
    try:
        started = time.monotonic()
        start_client()
        wait_for("the member's name at once", lambda: MEMBER in texts(), 5)
        shown = time.monotonic() - started
        picture("startup-01-hanging-member")
        # Until the service says otherwise, nothing looks signed out.
        deadline = time.monotonic() + 3
        while time.monotonic() < deadline:
            offers = says_sign_in()
            if offers:
                fail("a signed-in member is offered a sign-in while the service hangs: %s" % offers)
            time.sleep(0.3)
        wait_for("the bar saying the service isn't answering", lambda: HANGING in texts(), 12 - (time.monotonic() - started))
        barred = time.monotonic() - started
        if MEMBER not in texts() or says_sign_in():
            fail("the bar came over a signed-out look: %s" % texts())
        picture("startup-02-hanging-bar")
    finally:
        os.kill(SERVICE, signal.SIGCONT)

    # The service wakes: the member is confirmed and the bar goes, without a restart.
    wait_for("the bar to go", lambda: HANGING not in texts(), 40)
    wait_for("the unlocked count", lambda: any(t.endswith("apps unlocked") for t in texts()), 30)
    if MEMBER not in texts():
        fail("the member is gone after the service came back: %s" % texts())
    picture("startup-03-confirmed")
    print("member shown after %.1f s, bar after %.1f s" % (shown, barred))


if __name__ == "__main__":
    main()
