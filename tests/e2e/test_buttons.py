"""Buttons and text fields in torvo-view, driven as a user would: typing,
Enter, clicks on buttons and chips, URL buttons and the iOS-style twins of
adaptive controls.

The apps run in this process (their main function is defined here), so the
tests can also play the Python side by hand: change a value and send it, or
send a message exactly as it stands."""

import os
import stat
import tempfile
import unittest
from pathlib import Path

import torvo_e2e as e2e

import torvo


class Run(e2e.Run):
    """An app run here and torvo-view on it, with extra environment for the
    client (a PATH with a recording URL opener, another platform plugin)."""

    def __init__(self, main, client_env=None):
        super().__init__(main)
        self.client_env = client_env or {}

    def __enter__(self):
        view = e2e.binary("TORVO_VIEW_BIN")
        self.app.start()
        self.client = e2e.Client([view, self.app.url, "--debug"], env=self.client_env).start()
        return self

    def send(self, action, payload):
        """Sends one message as the Python side, past the library's diffing
        (which never sends a value the client already has)."""
        self.app.server._active.send({"action": action, "payload": payload})

    def field_messages(self, control_id):
        """What the Python side received for a control, in order: ("value", text)
        for a written-back value, (event name, data) for an event."""
        out = []
        for record in self.trace.records():
            if record["dir"] != "in":
                continue
            action, payload = record["message"]["action"], record["message"]["payload"]
            if action == "updateControlProps":
                out += [("value", p["value"]) for p in payload["props"]
                        if p.get("i") == control_id and "value" in p]
            elif action == "pageEventFromWeb" and payload["eventTarget"] == control_id:
                out.append((payload["eventName"], payload["eventData"]))
        return out

    def written(self, control_id):
        return [data for name, data in self.field_messages(control_id) if name == "value"]

    def wait_written(self, control_id, value):
        e2e.wait_until(lambda: (self.written(control_id) or [None])[-1] == value,
                       what=f"{control_id} to write back {value!r}")


def single_field(**props):
    def main(page):
        page.add(torvo.TextField(key="test:field", **props))
    return main


class TextFieldTest(unittest.TestCase):
    def test_every_keystroke_is_written_back_before_its_change(self):
        seen = []
        main = single_field(on_change=lambda e: seen.append((e.data, e.control.value)))
        with Run(main) as run:
            run.wait_rendered()
            field = run.control(key="test:field")
            run.element(field)
            run.driver.type_text(field, "abc")
            e2e.wait_until(lambda: len(seen) == 3, what="three change events handled")
            self.assertEqual(
                [m for m in run.field_messages(field) if m[0] in ("value", "change")],
                [("value", "a"), ("change", "a"), ("value", "ab"), ("change", "ab"),
                 ("value", "abc"), ("change", "abc")])
            # each handler already sees the value its event was sent with
            self.assertEqual(seen, [("a", "a"), ("ab", "ab"), ("abc", "abc")])

    def test_echo_keeps_the_caret_and_a_new_value_replaces_the_text(self):
        with Run(single_field()) as run:
            run.wait_rendered()
            field = run.control(key="test:field")
            run.element(field)
            run.driver.type_text(field, "ac")
            run.wait_written(field, "ac")
            run.driver.key("Left")  # the caret between a and c
            # The Python side echoes what the field has (with another change)
            run.send("updateControlProps", {"props": [{"i": field, "value": "ac", "label": "Name"}]})
            run.driver.idle()
            self.assertIn("Name", run.driver.find(field)["text"])
            # the next key lands where the caret was, and nothing typed is lost
            run.driver.key("B")
            run.wait_written(field, "abc")
            # a value the field does not have replaces its text
            run.page.controls[0].value = "xyz"
            run.page.update()
            run.driver.idle()
            run.driver.key("End")
            run.driver.key("Q")
            run.wait_written(field, "xyzq")
            self.assertEqual(run.page.controls[0].value, "xyzq")

    def test_enter_submits_the_text(self):
        submitted = []
        with Run(single_field(on_submit=lambda e: submitted.append(e.data))) as run:
            run.wait_rendered()
            field = run.control(key="test:field")
            run.element(field)
            run.driver.type_text(field, "go")
            run.driver.key("Enter")
            run.wait_event("submit", field)
            e2e.wait_until(lambda: submitted == ["go"], what="the submit handled")
            # the value came first
            self.assertEqual(run.field_messages(field)[-2:], [("value", "go"), ("submit", "go")])

    def test_a_click_focuses_the_field(self):
        def main(page):
            page.add(torvo.TextField(key="test:a", on_focus=lambda e: None, on_blur=lambda e: None),
                     torvo.TextField(key="test:b", on_focus=lambda e: None))
        with Run(main) as run:
            run.wait_rendered()
            a, b = run.control(key="test:a"), run.control(key="test:b")
            run.element(a)
            run.driver.click(a)
            run.wait_event("focus", a)
            run.driver.click(b)
            run.wait_event("blur", a)
            run.wait_event("focus", b)
            # what is typed now goes to the clicked field
            run.driver.key("K")
            run.wait_written(b, "k")
            self.assertEqual(run.written(a), [])


class ButtonTest(unittest.TestCase):
    def test_a_disabled_button_sends_nothing(self):
        def main(page):
            page.add(torvo.ElevatedButton("Off", disabled=True, on_click=lambda e: None,
                                          on_hover=lambda e: None, key="test:off"),
                     torvo.ElevatedButton("On", on_click=lambda e: None, key="test:on"))
        with Run(main) as run:
            run.wait_rendered()
            off, on = run.control(key="test:off"), run.control(key="test:on")
            run.element(off)
            run.driver.click(off)
            run.driver.click(on)  # an event that surely arrives after any of the first
            run.wait_event("click", on)
            self.assertEqual(run.trace.events(target=off), [])

    def test_a_button_with_a_url_opens_it_and_sends_click(self):
        if not os.environ.get("DISPLAY"):
            # Qt's offscreen platform opens no URLs at all; xcb asks the desktop's xdg-open.
            self.skipTest("needs an X display (the README's test command provides one)")
        tools = Path(tempfile.mkdtemp(prefix="torvo-opener-"))
        log = tools / "opened.txt"
        opener = tools / "xdg-open"
        opener.write_text(f'#!/bin/sh\nprintf "%s\\n" "$@" >> "{log}"\n')
        opener.chmod(opener.stat().st_mode | stat.S_IXUSR)
        env = {"PATH": f"{tools}{os.pathsep}{os.environ['PATH']}", "QT_QPA_PLATFORM": "xcb"}
        url = "https://example.org/docs?q=torvo"

        def main(page):
            page.add(torvo.TextButton("Docs", url=url, on_click=lambda e: None, key="test:docs"),
                     torvo.TextButton("Plain", on_click=lambda e: None, key="test:plain"))
        with Run(main, env) as run:
            run.wait_rendered()
            docs, plain = run.control(key="test:docs"), run.control(key="test:plain")
            run.element(docs)
            run.driver.click(docs)
            run.wait_event("click", docs)
            e2e.wait_until(lambda: log.exists() and log.read_text().splitlines() == [url],
                           what="the URL opened")
            run.driver.click(plain)  # no "url": only the click
            run.wait_event("click", plain)
            run.driver.idle()
            self.assertEqual(log.read_text().splitlines(), [url])

    def test_a_chip_toggles_and_writes_back_selected(self):
        selections = []

        def main(page):
            page.add(torvo.create("chip", label=torvo.Text("Tag"), key="test:chip",
                                  on_select=lambda e: selections.append((e.data, e.control.selected))))
        with Run(main) as run:
            run.wait_rendered()
            chip = run.control(key="test:chip")
            run.element(chip)
            run.driver.click(chip)
            run.wait_event("select", chip)
            e2e.wait_until(lambda: len(selections) == 1, what="the selection handled")
            run.driver.click(chip)
            e2e.wait_until(lambda: len(selections) == 2, what="the second selection handled")
            # "selected" reached the Python side before each "select"
            self.assertEqual(selections, [("true", "true"), ("false", "false")])
            events = [(e["eventName"], e["eventData"]) for e in run.trace.events(target=chip)
                      if e["eventName"] != "focus"]
            self.assertEqual(events, [("select", "true"), ("select", "false")])

    def test_adaptive_controls_take_their_ios_form_on_ios(self):
        def main(page):
            page.add(torvo.ElevatedButton("Go", adaptive=True, on_click=lambda e: None, key="test:go"),
                     torvo.TextField(adaptive=True, key="test:field"),
                     torvo.ElevatedButton("Stay", on_click=lambda e: None, key="test:stay"))
        with Run(main) as run:
            run.wait_rendered()
            go, field, stay = (run.control(key=f"test:{k}") for k in ("go", "field", "stay"))
            material = run.element(go)
            self.assertIn(f"Button build: {go}", run.client.output())
            run.page.platform = "ios"
            run.page.update()
            e2e.wait_until(lambda: f"CupertinoButton build: {go}" in run.client.output(),
                           what="the iOS-style button")
            e2e.wait_until(lambda: f"CupertinoTextField build: {field}" in run.client.output(),
                           what="the iOS-style text field")
            run.driver.idle()
            ios = run.driver.find(go)
            self.assertEqual(ios["text"], material["text"])
            self.assertGreaterEqual(ios["height"], 44)  # the iOS minimum size
            self.assertNotIn(f"CupertinoButton build: {stay}", run.client.output())
            # the twins still work
            run.driver.click(go)
            run.wait_event("click", go)
            run.driver.type_text(field, "hi")
            run.wait_written(field, "hi")


if __name__ == "__main__":
    unittest.main()
