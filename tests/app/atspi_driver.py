"""Drives the running program through the accessibility bus, as a screen reader would.

Reads one command a line on standard input and answers one line on standard output:
  wait SECONDS      wait until the program is on the bus: "ok" or "error ..."
  press NAME        press the visible push button named NAME: "ok" or "error ..."
  centre NAME       the screen position of that button's centre: "X Y" or "error ..."
"""

import sys
import time

import pyatspi

APPLICATION = "Resonella"


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == APPLICATION:
            return app
    return None


def visible_button(node, name):
    if node is None:
        return None
    if (node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name == name
            and node.getState().contains(pyatspi.STATE_SHOWING)):
        return node
    for child in node:
        found = visible_button(child, name)
        if found is not None:
            return found
    return None


def button(name):
    found = visible_button(application(), name)
    if found is None:
        raise LookupError(f"no visible button named {name!r}")
    return found


def wait(seconds):
    deadline = time.monotonic() + float(seconds)
    while time.monotonic() < deadline:
        if application() is not None:
            return "ok"
        time.sleep(0.05)
    raise TimeoutError(f"{APPLICATION} did not appear on the accessibility bus")


def press(name):
    found = button(name)
    if not found.getState().contains(pyatspi.STATE_ENABLED):
        raise LookupError(f"button {name!r} is disabled")
    action = found.queryAction()
    for index in range(action.nActions):
        if action.getName(index) == "Press":
            action.doAction(index)
            return "ok"
    raise LookupError(f"button {name!r} has no press action")


def centre(name):
    box = button(name).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return f"{box.x + box.width // 2} {box.y + box.height // 2}"


COMMANDS = {"wait": wait, "press": press, "centre": centre}


def main():
    for line in sys.stdin:
        command, _, argument = line.strip().partition(" ")
        try:
            answer = COMMANDS[command](argument)
        except Exception as error:  # every failure is an answer, so the caller never hangs
            answer = f"error {command}: {error}"
        print(answer, flush=True)


if __name__ == "__main__":
    main()
