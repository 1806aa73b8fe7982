"""A first run (no shelf kept) while the shelf is slow, and while it fails: placeholders until the
real shelf arrives, or the failure's sentence with Retry; never one of the built-in sample apps.

Run by window_e2e.sh with the system python3 (which has the AT-SPI bindings).
"""

import os
import shutil
import time

from atspi_driver import (application, box, click, control, fail, picture, pyatspi, quit_client, showing, start_client,
                          texts, walk, wait_for)

BUTTON = pyatspi.ROLE_PUSH_BUTTON
SAMPLES = ("Tidewater", "Lumenvault", "Forgeshell", "Quietdesk", "Brushline", "Shieldwall")
LOADING = "Loading the shelf\u2026"
def first_run():
    """Starts the client as on a first run: nothing kept of a shelf."""
    for folder in (os.environ["XDG_CACHE_HOME"], os.environ["XDG_CONFIG_HOME"]):
        shutil.rmtree(os.path.join(folder, "Quorvane"), ignore_errors=True)
    start_client()


def samples_shown():
    """Any sample app's name anywhere in the accessibility tree, shown or not."""
    app = application()
    if app is None:
        return []
    return sorted({n.name for n in walk(app) for s in SAMPLES if n.name and s in n.name})


def placeholder_shown():
    return any(n.name == LOADING for n in walk(application()) if showing(n))


def watch_until(what, probe, timeout):
    """Waits for `probe` while checking at every turn that no sample app shows."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        seen = samples_shown()
        if seen:
            picture("firstrun-failed")
            fail("a sample app reached the window: %s" % seen)
        try:
            if probe():
                return
        except Exception:
            pass
        time.sleep(0.3)
    picture("firstrun-failed")
    fail("timed out waiting for %s; texts on screen: %s" % (what, texts()))


def main():
    wait_for("the window", application, 60)
    quit_client()

    # Slow: placeholders, then the real shelf.
    control("fault", {"name": "shelf-delay", "params": {"ms": 9000}})
    first_run()
    watch_until("the placeholders", placeholder_shown, 5)
    picture("firstrun-01-placeholders")
    watch_until("the real shelf", lambda: "Focus Flow" in texts() and not placeholder_shown(), 30)
    picture("firstrun-02-shelf")
    control("clear-faults", {})
    quit_client()

    # Failing: the failure's sentence and Retry, then the shelf once the service answers.
    control("fault", {"name": "shelf-500", "params": {}})
    first_run()
    sentence = "The shelf couldn\u2019t be loaded: the service answered 500."
    watch_until("the failure's sentence", lambda: sentence in texts(), 30)
    picture("firstrun-03-failed")
    control("clear-faults", {})
    # The lowest Retry on the screen is the one where the shelves would be (the other is the bar's).
    retries = [n for n in walk(application()) if n.getRole() == BUTTON and n.name == "Retry" and showing(n)]
    if not retries:
        fail("no Retry beside the failure")
    click(max(retries, key=lambda n: box(n)[1]))
    watch_until("the real shelf after Retry", lambda: "Focus Flow" in texts() and sentence not in texts(), 30)
    picture("firstrun-04-retried")
    print("first run end to end: placeholders, failure and Retry, no sample app")


if __name__ == "__main__":
    main()
