"""The Quorvane window in German: started with LANGUAGE=de and German number forms (LANG=de_DE),
its sidebar rows, the membership chip, the bell and its panel, the updates screen and a toast speak
German, at the smallest window width and at the first start's, with no text over another or out of
the window.

Run by window_e2e.sh (as its SCRIPT). Pictures go to E2E_PICTURES (de-*.png).
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import (TEXT_ROLES, application, box, click, control, fail, find, inside, keys,  # noqa: E402
                          overlap, picture, pyatspi, showing, texts, type_text, wait_for, walk)

BUTTON = pyatspi.ROLE_PUSH_BUTTON
WIDTHS = [(980, 640), (1180, 760)]
SIDEBAR_ROWS = ["Entdecken", "Aktualisierungen", "Fokus", "Datenschutz", "Gestalten", "Entwickeln", "KI-Werkzeuge"]

OLDER_FOCUS_FLOW = """<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>CFBundleShortVersionString</key><string>0.9.0</string>
  <key>CFBundleExecutable</key><string>FocusFlow</string>
</dict></plist>
"""


def frame():
    app = application()
    return box(app[0]) if app is not None and app.childCount > 0 else None


def resize(width, height):
    ids = wait_for("the main window", lambda: subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", "^Quorvane$"], capture_output=True, text=True).stdout.split())
    subprocess.run(["xdotool", "windowmove", ids[0], "0", "0"], check=True)
    subprocess.run(["xdotool", "windowsize", ids[0], str(width), str(height)], check=True)
    wait_for("the window at %dx%d" % (width, height),
             lambda: (lambda f: f is not None and f[2] == width and f[3] == height)(frame()), 20)
    time.sleep(1.0)  # the layout settles


def sidebar_row(title):
    for node in walk(application()):
        if node.name == title and node.getRole() not in TEXT_ROLES and showing(node):
            return node
    return None


def check_layout(where, area=None):
    """The texts and buttons in view (in `area` of the window, else all of it) lie inside the window
    and never over one another; a text that does not fit is cut short, not drawn over its neighbour."""
    window = frame()
    area = area or window
    parts = []
    for node in walk(application()):
        if node.getRole() not in TEXT_ROLES + (BUTTON,) or not showing(node) or not node.name:
            continue
        b = box(node)
        if b[2] > 0 and b[3] > 0 and overlap(b, area, 0):
            parts.append(node)
    if not parts:
        fail("%s: nothing in view" % where)
    for node in parts:
        if not inside(box(node), window):
            fail("%s: \u201c%s\u201d at %s is not wholly in the window %s" % (where, node.name, box(node), window))
    texts_only = [n for n in parts if n.getRole() in TEXT_ROLES]
    for i, a in enumerate(texts_only):
        for b in texts_only[i + 1:]:
            if overlap(box(a), box(b)) and not (inside(box(a), box(b)) or inside(box(b), box(a))):
                fail("%s: \u201c%s\u201d %s overlaps \u201c%s\u201d %s" % (where, a.name, box(a), b.name, box(b)))


def picture_of_window(name):
    """The window as it is, the pointer out of the way of its texts."""
    subprocess.run(["xdotool", "mousemove", str(frame()[2] - 2), str(frame()[3] - 2)], check=True)
    picture(name, frame())


def main():
    contents = os.path.join(os.environ["QUORVANE_INSTALL_ROOT"], "Focus Flow.app", "Contents")
    os.makedirs(contents, exist_ok=True)
    with open(os.path.join(contents, "Info.plist"), "w") as f:
        f.write(OLDER_FOCUS_FLOW)
    wait_for("the window", application, 60)
    resize(*WIDTHS[0])

    # Signed out: the chip offers the trial, the sidebar lists the destinations, all in German.
    chip = wait_for("the trial chip",
                    lambda: (lambda c: c if c and c.description == "Anmelden und kostenlos testen" else None)(
                        find(BUTTON, "7-Tage-Testphase")), 60)
    for row in SIDEBAR_ROWS:
        wait_for("the sidebar row \u201c%s\u201d" % row, lambda: sidebar_row(row), 30)
    wait_for("the search field", lambda: find(pyatspi.ROLE_TEXT, "Suchen"))
    picture_of_window("de-signed-out-980")

    # Signed in from the chip: the member's chip and the unlocked apps' count.
    click(chip)
    wait_for("the member chip", lambda: find(BUTTON, "Mitgliedschaft aktiv"), 60)
    wait_for("the unlocked count", lambda: any(t.endswith(" Apps freigeschaltet") for t in texts()), 30)
    wait_for("the apps shelf", lambda: find(pyatspi.ROLE_HEADING, "Quorvane-Apps"), 30)

    # The explore screen at both widths.
    for width, height in WIDTHS:
        resize(width, height)
        check_layout("explore at %d" % width, (frame()[0], frame()[1], frame()[2], 120))
        picture_of_window("de-explore-%d" % width)

    # The bell counts the older Focus Flow's update; its panel reads in German.
    bell = wait_for("the bell", lambda: find(BUTTON, "1 ungelesene Benachrichtigung"), 60)
    click(bell)
    wait_for("the panel", lambda: "Benachrichtigungen" in texts())
    wait_for("the update notice",
             lambda: any(t.startswith("Sie haben 0.9.0. Öffnen Sie \u201eAktualisierungen\u201c") for t in texts()))
    wait_for("\u201cAlle gelesen\u201d", lambda: find(BUTTON, "Alle gelesen"))
    picture_of_window("de-notifications-1180")
    click(wait_for("the close button", lambda: find(BUTTON, "Schließen")))
    wait_for("the panel to close", lambda: find(BUTTON, "Schließen") is None)

    # The updates screen: its title, the count, the app's button, at both widths.
    click(wait_for("the updates row", lambda: sidebar_row("Aktualisierungen")))
    wait_for("the count", lambda: "1 Aktualisierung verfügbar." in texts(), 30)
    wait_for("the app's update button", lambda: find(BUTTON, "Aktualisieren: Focus Flow"), 30)
    for width, height in reversed(WIDTHS):
        resize(width, height)
        check_layout("updates at %d" % width)
        picture_of_window("de-updates-%d" % width)

    # Search, a category, the account menu and the question before a removal, at the smallest width.
    resize(*WIDTHS[0])
    field = wait_for("the search field", lambda: find(pyatspi.ROLE_TEXT, "Suchen"))
    click(field)
    type_text("focus")
    wait_for("the search title", lambda: "Suchergebnisse" in texts())
    wait_for("the search subtitle", lambda: "Treffer für \u201efocus\u201c" in texts())
    check_layout("search at 980")
    picture_of_window("de-search-980")
    keys("ctrl+a", "BackSpace")
    click(wait_for("the category row", lambda: sidebar_row("Fokus")))
    wait_for("the category's apps", lambda: find(pyatspi.ROLE_LIST, "Fokus"), 30)
    picture_of_window("de-category-980")
    click(wait_for("the account button", lambda: find(BUTTON, "Konto")))
    wait_for("the account menu", lambda: "Abmelden" in texts() or find(BUTTON, "Abmelden"), 10)
    wait_for("its update command", lambda: find(BUTTON, "Nach Aktualisierungen suchen \u2026"), 10)
    picture_of_window("de-account-980")
    keys("Escape")
    wait_for("the menu to close", lambda: find(BUTTON, "Abmelden") is None, 10)
    click(wait_for("the explore row", lambda: sidebar_row("Entdecken")))
    row_name = wait_for("the installed app's row", lambda: find(pyatspi.ROLE_STATIC, "Focus Flow")
                        or find(pyatspi.ROLE_LABEL, "Focus Flow"), 30)
    click(row_name, button=3)
    click(wait_for("the Remove command", lambda: find(pyatspi.ROLE_MENU_ITEM, "Entfernen")))
    wait_for("the question", lambda: "Focus Flow entfernen?" in texts())
    wait_for("its button", lambda: find(BUTTON, "In den Papierkorb"))
    picture_of_window("de-remove-980")
    keys("Escape")
    wait_for("the question to go", lambda: "Focus Flow entfernen?" not in texts())

    # The updater's own window, with a newer version published.
    control("client-version", {"shortVersion": "99.0", "build": "99000000"})
    keys("ctrl+u")
    wait_for("the updater's offer",
             lambda: any(t.startswith("Quorvane 99.0 ") and t.endswith(" ist verfügbar") for t in texts()), 30)
    # This copy is not installed, so it cannot update itself: the window says so and offers no
    # install button.
    wait_for("how it is updated", lambda: any(t.startswith("Sie haben Version 1.0.0. ")
                                              and "nicht selbst aktualisieren" in t for t in texts()))
    if find(BUTTON, "Aktualisierung installieren") is not None:
        fail("a copy that cannot update itself is offered \u201eAktualisierung installieren\u201c")
    picture("de-updater")
    click(wait_for("the updater's close button", lambda: find(BUTTON, "OK") or find(BUTTON, "Später")))
    wait_for("the updater to close", lambda: find(BUTTON, "OK") is None and find(BUTTON, "Später") is None, 15)

    # A link to an app the shelf does not have: the toast says so in German.
    subprocess.run([os.environ["E2E_CLIENT"], "quorvane://app/no-such-app"], check=True, timeout=30)
    toast = wait_for("the toast", lambda: find(pyatspi.ROLE_ALERT, "Diese App ist nicht im Sortiment."), 30)
    # The toast lies over the screen by design: it only has to fit in the window.
    if not inside(box(toast), frame()):
        fail("the toast %s is not wholly in the window %s" % (box(toast), frame()))
    picture_of_window("de-toast-980")
    print("language end to end: the window speaks German at %s" % ", ".join(str(w) for w, _ in WIDTHS))


main()
