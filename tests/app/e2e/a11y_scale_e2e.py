"""At a scale of 2 (QT_SCALE_FACTOR=2), a screen reader finds the window and its controls where they
are on the display: the frame's box is the window's own in the display's pixels, the controls lie
inside it, and a click on the middle of a control's box presses that control.

Run by window_e2e.sh (as its SCRIPT) with the system python3. Pictures go to E2E_PICTURES.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import application, box, click, fail, find, inside, picture, pyatspi, wait_for  # noqa: E402


def window_geometry():
    """The window's place and size on the display, from the X server: (x, y, width, height)."""
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Quorvane$"],
                         capture_output=True, text=True).stdout.split()
    if not ids:
        return None
    out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", ids[0]], capture_output=True,
                         text=True).stdout
    fields = dict(line.split("=", 1) for line in out.split() if "=" in line)
    return int(fields["X"]), int(fields["Y"]), int(fields["WIDTH"]), int(fields["HEIGHT"])


def main():
    wait_for("the window", application, 60)
    hide = wait_for("the sidebar button", lambda: find(pyatspi.ROLE_PUSH_BUTTON, "Hide Sidebar"), 60)
    geometry = wait_for("the window's geometry", window_geometry, 30)
    frame = box(application()[0])
    if frame[2:] != geometry[2:]:
        fail("the frame is reported as %d × %d, the window is %d × %d" % (*frame[2:], *geometry[2:]))
    if abs(frame[0] - geometry[0]) > 2 or abs(frame[1] - geometry[1]) > 2:
        fail("the frame is reported at %d, %d, the window is at %d, %d" % (*frame[:2], *geometry[:2]))
    button = box(hide)
    if not inside(button, frame) or button[2] < 40:
        fail("the sidebar button's box %s is not a 2× control inside the frame %s" % (button, frame))
    picture("a11y-scale-2")
    click(hide)
    wait_for("the sidebar to hide after a click on the button's box",
             lambda: find(pyatspi.ROLE_PUSH_BUTTON, "Show Sidebar"), 10)
    print("scale 2: frame %d × %d at %d, %d; the sidebar button at %s" % (frame[2], frame[3], frame[0], frame[1],
                                                                         button))


if __name__ == "__main__":
    main()
