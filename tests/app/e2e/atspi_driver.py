"""What the end-to-end drivers share: finding controls in the accessibility tree, real input
events with xdotool and pictures of the virtual screen.
"""

import atexit
import json
import os
import signal
import struct
import subprocess
import sys
import time
import urllib.request
import zlib

import pyatspi

BASE = os.environ["QUORVANE_API_BASE_URL"].rstrip("/") + "/"
PICTURES = os.environ["E2E_PICTURES"]
FRAMEBUFFER = os.environ["E2E_FRAMEBUFFER"]
# Qt exposes static text as a label; a title is a heading; an alert (a toast, the offline bar) is
# named by its words.
TEXT_ROLES = (pyatspi.ROLE_STATIC, pyatspi.ROLE_LABEL, pyatspi.ROLE_HEADING, pyatspi.ROLE_ALERT)


OLDER_FOCUS_FLOW = """<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>CFBundleShortVersionString</key><string>0.9.0</string>
  <key>CFBundleExecutable</key><string>FocusFlow</string>
</dict></plist>
"""


def place_older_focus_flow():
    """An older Focus Flow in the install folder: the explore screen has its downloaded apps, the
    updates screen a row and the bell a notification."""
    contents = os.path.join(os.environ["QUORVANE_INSTALL_ROOT"], "Focus Flow.app", "Contents")
    os.makedirs(contents, exist_ok=True)
    with open(os.path.join(contents, "Info.plist"), "w") as f:
        f.write(OLDER_FOCUS_FLOW)


def reactivate():
    """Focus leaves the window for another one and comes back: the shell re-reads the shelf."""
    window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Quorvane"],
                            capture_output=True, text=True).stdout.split()
    other = subprocess.Popen(["xmessage", "-geometry", "+1200+800", "focus"], stderr=subprocess.DEVNULL)
    ids = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--classname", "xmessage"],
                         capture_output=True, text=True, timeout=20).stdout.split()
    for wid in ids:
        subprocess.run(["xdotool", "windowfocus", wid], check=False, stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    other.terminate()
    other.wait()
    for wid in window:
        subprocess.run(["xdotool", "windowfocus", wid], check=False, stderr=subprocess.DEVNULL)
    time.sleep(0.5)


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def control(action, body):
    """Asks the local service to change what it answers (see service/README.md)."""
    request = urllib.request.Request(BASE + "control/" + action, data=json.dumps(body).encode(),
                                     headers={"Content-Type": "application/json"}, method="POST")
    with urllib.request.urlopen(request, timeout=10) as answer:
        return json.load(answer)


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


def showing_nodes(node):
    """The node and what it shows, skipping whatever is off screen."""
    yield node
    for child in node:
        if child is not None and showing(child):
            yield from showing_nodes(child)


def focused():
    app = application()
    if app is None:
        return None
    for node in showing_nodes(app):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return node
    return None


def enclosing_list(node):
    """The name of the list around `node`, or None."""
    parent = node.parent
    while parent is not None:
        if parent.getRole() == pyatspi.ROLE_LIST:
            return parent.name
        parent = parent.parent
    return None


def tab_to(what, target, tries=80):
    """Presses Tab until the control that `target()` finds has the focus, as a keyboard user moves
    through the window."""
    for _ in range(tries):
        keys("Tab")
        time.sleep(0.15)
        try:
            node = target()
        except Exception:  # the tree changes under us; ask again
            node = None
        if node is not None and node.getState().contains(pyatspi.STATE_FOCUSED):
            return node
    picture("failed")
    fail("Tab never reached " + what)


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
                name == "Notifications" or name.endswith((" unread notifications", " unread notification"))):
            return node
    return None


# Boxes on the screen: (x, y, width, height).
def box(node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (e.x, e.y, e.width, e.height)


def inside(inner, outer, slack=1):
    return (inner[0] >= outer[0] - slack and inner[1] >= outer[1] - slack
            and inner[0] + inner[2] <= outer[0] + outer[2] + slack
            and inner[1] + inner[3] <= outer[1] + outer[3] + slack)


def overlap(a, b, slack=1):
    return (min(a[0] + a[2], b[0] + b[2]) - max(a[0], b[0]) > slack
            and min(a[1] + a[3], b[1] + b[3]) - max(a[1], b[1]) > slack)


def texts():
    app = application()
    return [n.name for n in walk(app) if n.getRole() in TEXT_ROLES and showing(n)] if app else []


def search(text):
    """Types `text` into the sidebar's search field, in place of what it held."""
    field = wait_for("the search field", lambda: find(pyatspi.ROLE_TEXT, "Search"))
    click(field)
    keys("ctrl+a", "BackSpace")
    type_text(text)


def centre(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x + box.width // 2, box.y + box.height // 2


def click(node, button=1):
    x, y = centre(node)
    subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)
    time.sleep(0.15)
    subprocess.run(["xdotool", "click", str(button)], check=True)


def keys(*names):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *names], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)


def screen(area=None):
    """The virtual screen now: (width, height, RGB bytes row by row), read from the display's
    frame-buffer file (XWD); `area`, an (x, y, width, height) box, keeps only that part of it."""
    time.sleep(0.6)  # let the last frame land
    with open(FRAMEBUFFER, "rb") as f:
        data = f.read()
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bpp, stride, ncolors = fields[7], fields[11], fields[12], fields[19]
    if bpp != 32:
        fail("unexpected frame-buffer format: %d bits per pixel" % bpp)
    pixels = data[header_size + 12 * ncolors:]
    left, top = 0, 0
    if area is not None:
        left, top = max(0, area[0]), max(0, area[1])
        width, height = min(width - left, area[2]), min(height - top, area[3])
    rgb = bytearray()
    for y in range(top, top + height):
        line = pixels[y * stride + left * 4:y * stride + (left + width) * 4]
        row = bytearray(width * 3)
        if byte_order == 0:  # least significant byte first: B G R X
            row[0::3] = line[2::4]
            row[1::3] = line[1::4]
            row[2::3] = line[0::4]
        else:  # X R G B
            row[0::3] = line[1::4]
            row[1::3] = line[2::4]
            row[2::3] = line[3::4]
        rgb += row
    return width, height, bytes(rgb)


def picture(name, area=None):
    """The virtual screen, or the `area` box of it, as a PNG."""
    width, height, rgb = screen(area)
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        rows += rgb[y * width * 3:(y + 1) * width * 3]

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 6)) + chunk(b"IEND", b"")
    with open(os.path.join(PICTURES, name + ".png"), "wb") as f:
        f.write(png)


class Events:
    """What the window announces to a screen reader: the events of the given kinds (such as
    "object:state-changed:showing"), recorded as (kind, role, name, detail1) while `pump` runs."""

    def __init__(self, *kinds):
        from gi.repository import GLib
        self.context = GLib.MainContext.default()
        self.kinds = kinds
        self.seen = []
        for kind in kinds:
            pyatspi.Registry.registerEventListener(self.record, kind)
        # The window learns of the listener over the bus.
        self.pump(1.0)

    def record(self, event):
        try:
            self.seen.append((event.type, event.source.getRole(), event.source.name or "", event.detail1))
        except Exception:  # the source went meanwhile
            pass

    def pump(self, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            while self.context.iteration(False):
                pass
            time.sleep(0.05)

    def wait(self, what, probe, timeout=20.0):
        """Pumps until `probe(seen)` finds something; returns it."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            self.pump(0.2)
            found = probe(self.seen)
            if found:
                return found
        fail("no %s; heard: %s" % (what, self.seen[-20:]))

    def close(self):
        for kind in self.kinds:
            pyatspi.Registry.deregisterEventListener(self.record, kind)


# The clients a driver started itself, besides the start script's own.
clients = []


def ended(pid):
    """The process has gone (a child of the start script stays a zombie until the script ends)."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] in ("Z", "X")
    except FileNotFoundError:
        return True


def quit_client():
    """Ends the running client as the system would at log-out, and waits until it has gone."""
    pid = application().get_process_id()
    os.kill(pid, signal.SIGTERM)
    wait_for("the client to end", lambda: ended(pid), 30)
    wait_for("the window to leave the tree", lambda: application() is None, 30)


def start_client():
    """Starts a client and waits for its window. Its output goes to client-N.log beside the first
    one's client.log (the start script looks in all of them for QML errors); it ends with the driver."""
    log = open(os.path.join(os.environ["HOME"], "client-%d.log" % (len(clients) + 1)), "w")
    clients.append(subprocess.Popen([os.environ["E2E_CLIENT"]], stdout=log, stderr=subprocess.STDOUT))
    wait_for("the window", application, 60)


def restart_client():
    """The client again, reading afresh whatever it reads as it starts."""
    quit_client()
    start_client()


@atexit.register
def end_clients():
    for client in clients:
        if client.poll() is None:
            client.terminate()
            client.wait(timeout=20)
