"""The membership as it is: a payment issue, a trial with its days left, a non-member's locked apps
with a lock and "Join", and a change of membership read again when the account popover opens.

Run by window_e2e.sh with the system python3 (which has the AT-SPI bindings).
"""

import time

from atspi_driver import (application, click, control, find, keys, picture, pyatspi, restart_client, search, texts,
                          wait_for)

BUTTON = pyatspi.ROLE_PUSH_BUTTON
def chip(title, subtitle):
    """The membership chip when it reads `title` · `subtitle`."""
    found = find(BUTTON, title)
    return found if found is not None and subtitle in texts() else None


def main():
    wait_for("the window", application, 60)
    click(wait_for("the trial chip", lambda: find(BUTTON, "7-day trial"), 60))
    wait_for("the member chip", lambda: chip("Membership active", "26 apps unlocked") or find(BUTTON, "Membership active"),
             60)

    # A payment that did not go through: said so, in the chip and the popover.
    control("membership", {"account": "member", "status": "past_due", "membershipActive": True})
    restart_client()
    wait_for("the payment issue chip", lambda: chip("Payment issue", "Update billing"), 60)
    click(wait_for("the account entry", lambda: find(BUTTON, "Account")))
    wait_for("the popover's line", lambda: "Payment issue \u00b7 Update billing" in texts(), 30)
    picture("membership-past-due")
    keys("Escape")

    # Read again when the popover opens, a minute after the last read.
    control("membership", {"account": "member", "status": "active", "membershipActive": True})
    time.sleep(61)
    click(wait_for("the account entry", lambda: find(BUTTON, "Account")))
    wait_for("the active chip without a restart", lambda: find(BUTTON, "Membership active"), 30)
    keys("Escape")

    # A trial ending in two and a half days.
    control("membership", {"account": "member", "status": "trialing", "membershipActive": True,
                           "periodEndsInDays": 2.5})
    restart_client()
    wait_for("the trial chip with its days", lambda: chip("Trial", "2 days left"), 60)
    picture("membership-trial-ending")

    # Not a member: the apps outside the unlocked ones say "Join" with a lock, and locked.
    control("membership", {"account": "member", "status": "inactive", "membershipActive": False,
                           "unlocked": ["focus-flow", "quiet-inbox"]})
    restart_client()
    wait_for("the offer chip", lambda: find(BUTTON, "7-day trial"), 60)
    search("pixel")
    wait_for("Join Pixel Forge, locked", lambda: find(BUTTON, "Join Pixel Forge, locked"), 30)
    search("focus flow")
    wait_for("Install Focus Flow", lambda: find(BUTTON, "Install Focus Flow"), 30)
    search("pixel")
    wait_for("Join Pixel Forge, locked", lambda: find(BUTTON, "Join Pixel Forge, locked"), 30)
    picture("membership-locked")
    print("membership end to end: past due, trial, locked apps")


if __name__ == "__main__":
    main()
