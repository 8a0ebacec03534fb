# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader finds of familiar over AT-SPI, read through pyatspi.

Usage: accessible_tree.py SECONDS COMMAND [ARGS]
  app NAME            waits until the registry lists the application NAME with its window Form1
  form                checks every control of Form1: role, name, the label beside it
  entry SUFFIX        prints how many Down presses from none pick the first voice ending so
  voice SUFFIX        waits until the voice box holds an entry ending so
  balloon TEXT        presses Читать текст and waits until the character's balloon shows TEXT,
                      told by text-changed events
Every wait ends within SECONDS; a failure prints FAIL and exits 1.
"""
import sys
import time

import pyatspi
from gi.repository import GLib

APPLICATION = "familiar"

# Form1's controls as a screen reader finds them: role, name, the label beside it (by its name),
# and whether the control names its label too. Qt names a combo box by the entry it holds (name
# None), and what it is for by its label; where none is shown, one the user does not see stands
# in. Qt's list reports no labelled-by relation of its own; its label's label-for names it.
CONTROLS = [
    ("push button", "Открыть новый персонаж", None, False),
    ("text", "X:", "X:", True),
    ("text", "Y:", "Y:", True),
    ("push button", "Переместить", None, False),
    ("list", "Список анимаций:", "Список анимаций:", False),
    ("combo box", None, "Voice", True),
    ("text", "Text to read", None, False),
    ("push button", "Читать текст", None, False),
]


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == APPLICATION:
            return app
    return None


def window(app, role, name=None):
    for i in range(app.childCount):
        child = app.getChildAtIndex(i)
        if child is not None and child.getRoleName() == role and name in (None, child.name):
            return child
    return None


def form():
    app = application()
    frame = window(app, "frame", "Form1") if app else None
    if frame is None:
        fail("the registry lists no frame Form1 of " + APPLICATION)
    return app, frame


def find(root, role, name):
    found = [n for n in descendants(root) if n.getRoleName() == role and n.name == name]
    if len(found) != 1:
        fail(f"Form1 holds {len(found)} {role} named {name!r}, not one")
    return found[0]


def related(node, relation):
    found = []
    for each in node.getRelationSet():
        if each.getRelationType() == relation:
            found += [each.getTarget(i) for i in range(each.getNTargets())]
    return found


def labelled(root, role, label):
    """The one control of that role that the label of that name is the label of."""
    targets = [t for t in related(find(root, "label", label), pyatspi.RELATION_LABEL_FOR)
               if t.getRoleName() == role]
    if len(targets) != 1:
        fail(f"the label {label!r} is the label of {len(targets)} {role}, not one")
    return targets[0]


def wait_app(seconds, name):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        app = application()
        if app is not None and window(app, "frame", "Form1") is not None:
            print(f"ok: the registry lists {name} with its window Form1")
            return
        time.sleep(0.2)
    fail(f"the registry did not list {name} with a frame Form1 within {seconds} s")


def check_form():
    app, frame = form()
    for role, name, label, back in CONTROLS:
        control = find(frame, role, name) if name is not None else labelled(frame, role, label)
        shown = f"the {role} {name or 'labelled ' + repr(label)}"
        if not showing(control):
            fail(shown + " is not showing")
        if label is None:
            continue
        if labelled(frame, role, label) != control:
            fail(f"the label {label!r} is not the label of {shown}")
        if back and find(frame, "label", label) not in related(control, pyatspi.RELATION_LABELLED_BY):
            fail(f"{shown} does not name {label!r} as its label")
    unnamed = [n.getRoleName() for n in descendants(frame)
               if showing(n) and n.getRoleName() != "filler" and not n.name]
    if unnamed:
        fail("showing objects of Form1 without a name: " + ", ".join(unnamed))
    character = window(app, "frame", "Genie")
    if character is None:
        roles = [(c.getRoleName(), c.name) for c in map(app.getChildAtIndex, range(app.childCount))]
        fail(f"no frame named Genie among the windows {roles}")
    print(f"ok: Form1 is a frame whose {len(CONTROLS)} controls are found by role and name, "
          "the labels beside them related; the character's window is the frame Genie")


def voice_entries():
    _, frame = form()
    box = labelled(frame, "combo box", "Voice")
    lists = [n for n in descendants(box) if n.getRoleName() == "list"]
    if not lists:
        fail("the voice box holds no list")
    return box, [n.name for n in descendants(lists[0]) if n.getRoleName() == "list item"]


def entry(suffix):
    _, entries = voice_entries()
    for index, name in enumerate(entries):
        if name.endswith(suffix):
            print(index + 1)
            return
    fail(f"no voice ends with {suffix!r} among {len(entries)}")


def voice(seconds, suffix):
    box, _ = voice_entries()
    field = [n for n in descendants(box) if n.getRoleName() == "text"]
    if not field:
        fail("the voice box has no edit field")
    deadline = time.monotonic() + seconds
    while True:
        text = field[0].queryText().getText(0, -1)
        if text.endswith(suffix):
            print(f"ok: the voice box holds {text}")
            return
        if time.monotonic() > deadline:
            fail(f"the voice box holds {text!r}, not a voice ending with {suffix!r}")
        time.sleep(0.2)


def balloon(seconds, expected):
    app, frame = form()
    heard = {"object:text-changed:insert": [], "object:property-change:accessible-name": []}

    def hear(event):
        source = event.source
        if source.getRoleName() == "notification" and source.getApplication().name == APPLICATION:
            heard[event.type].append(event.any_data)

    pyatspi.Registry.registerEventListener(hear, *heard)
    inserted = heard["object:text-changed:insert"]
    renamed = heard["object:property-change:accessible-name"]
    button = find(frame, "push button", "Читать текст").queryAction()
    presses = [i for i in range(button.nActions) if button.getName(i) == "Press"]
    if not presses:
        fail("Читать текст has no Press action")
    button.doAction(presses[0])

    deadline = time.monotonic() + seconds
    seen = {}

    def look():
        notification = window(app, "notification")
        if notification is not None and showing(notification):
            seen["text"] = notification.queryText().getText(0, -1)
            seen["name"] = notification.name
            # The name is read apart from the text, and may be a word behind it for a moment.
            if (" ".join(seen["text"].split()) == expected and len(inserted) >= 2 and renamed
                    and seen["name"] == seen["text"]):
                pyatspi.Registry.stop()
                return False
        if time.monotonic() > deadline:
            pyatspi.Registry.stop()
            return False
        return True

    GLib.timeout_add(100, look)
    pyatspi.Registry.start()
    if "text" not in seen:
        fail(f"no showing notification of {APPLICATION} within {seconds} s of Читать текст")
    if " ".join(seen["text"].split()) != expected or len(inserted) < 2:
        fail(f"the balloon showed {seen['text']!r} after {len(inserted)} text-changed events "
             f"{inserted}, not {expected!r} as the words came")
    if seen["name"] != seen["text"] or not renamed:
        fail(f"the balloon is named {seen['name']!r} after {len(renamed)} name changes, "
             f"its text is {seen['text']!r}")
    print(f"ok: the balloon, a notification, showed {expected!r} as it was spoken, told by "
          f"{len(inserted)} text-changed and {len(renamed)} name-changed events")


def main():
    if len(sys.argv) < 3:
        fail(__doc__)
    seconds = float(sys.argv[1])
    command, args = sys.argv[2], sys.argv[3:]
    if command == "app":
        wait_app(seconds, *args)
    elif command == "form":
        check_form()
    elif command == "entry":
        entry(*args)
    elif command == "voice":
        voice(seconds, *args)
    elif command == "balloon":
        balloon(seconds, *args)
    else:
        fail(__doc__)


main()
