"""Drives the Quorvane window through the accessibility tree and real input events.

Run by window_e2e.sh with the system python3 (which has the AT-SPI bindings). Saves a picture of
each state under E2E_PICTURES.
"""

import os
import struct
import subprocess
import sys
import time
import zlib

import pyatspi

PICTURES = os.environ["E2E_PICTURES"]
FRAMEBUFFER = os.environ["E2E_FRAMEBUFFER"]
# Qt exposes static text as a label.
TEXT_ROLES = (pyatspi.ROLE_STATIC, pyatspi.ROLE_LABEL)


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(what, probe, timeout=30.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            found = probe()
        except Exception:  # the tree changes under us; ask again
            found = None
        if found:
            return found
        time.sleep(0.2)
    picture("failed")
    fail("timed out waiting for %s; texts on screen: %s" % (what, texts()))


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and "quorvane" in (app.name or "").lower():
            return app
    return None


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def find(role, name=None, prefix=None):
    app = application()
    if app is None:
        return None
    for node in walk(app):
        if node.getRole() != role or not showing(node):
            continue
        if name is not None and node.name != name:
            continue
        if prefix is not None and not (node.name or "").startswith(prefix):
            continue
        return node
    return None


def find_bell():
    for node in walk(application()):
        name = node.name or ""
        if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and showing(node) and (
                name == "Notifications" or name.endswith(" unread notifications")):
            return node
    return None


def texts():
    app = application()
    return [n.name for n in walk(app) if n.getRole() in TEXT_ROLES and showing(n)] if app else []


def centre(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x + box.width // 2, box.y + box.height // 2


def click(node):
    x, y = centre(node)
    subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)
    time.sleep(0.15)
    subprocess.run(["xdotool", "click", "1"], check=True)


def keys(*names):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *names], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)


def picture(name):
    """The virtual screen as a PNG, read from the display's frame-buffer file (XWD)."""
    time.sleep(0.6)  # let the last frame land
    with open(FRAMEBUFFER, "rb") as f:
        data = f.read()
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bpp, stride, ncolors = fields[7], fields[11], fields[12], fields[19]
    if bpp != 32:
        fail("unexpected frame-buffer format: %d bits per pixel" % bpp)
    pixels = data[header_size + 12 * ncolors:]
    rows = bytearray()
    for y in range(height):
        line = pixels[y * stride:y * stride + width * 4]
        rows.append(0)
        if byte_order == 0:  # least significant byte first: B G R X
            rgb = bytearray(width * 3)
            rgb[0::3] = line[2::4]
            rgb[1::3] = line[1::4]
            rgb[2::3] = line[0::4]
        else:  # X R G B
            rgb = bytearray(width * 3)
            rgb[0::3] = line[1::4]
            rgb[1::3] = line[2::4]
            rgb[2::3] = line[3::4]
        rows += rgb

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 6)) + chunk(b"IEND", b"")
    with open(os.path.join(PICTURES, name + ".png"), "wb") as f:
        f.write(png)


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

    # The explore screen: the carousel's controls by their names and the service's apps shelf.
    wait_for("the banner dots", lambda: find(button, prefix="Banner 1 of "), 30)
    wait_for("the apps shelf", lambda: find(pyatspi.ROLE_HEADING, "Quorvane Apps"), 30)
    click(wait_for("the next banner button", lambda: find(button, "Next banner")))
    wait_for("the second banner", lambda: find(button, "Previous banner"))
    wait_for("the second dot selected", lambda: (lambda d: d if d and d.getState().contains(pyatspi.STATE_SELECTED)
                                                 else None)(find(button, prefix="Banner 2 of ")))
    picture("02-explore")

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
