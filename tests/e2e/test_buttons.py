"""Buttons and text fields through the real client, acting as a user: keystrokes reach
the Python side as "value" before "change", echoes keep the caret, new values replace the
text, Enter submits, disabled buttons send nothing, a chip writes "selected" back, and
adaptive controls take their iOS-style form on an iOS page."""

import unittest

import torvo
import torvo_e2e as e2e


def received_in_order(run, target):
    """What the Python side received for one control: ("value", v) and (event, data)."""
    out = []
    for record in run.trace.records():
        if record["dir"] != "in":
            continue
        action, payload = record["message"]["action"], record["message"]["payload"]
        if action == "updateControlProps":
            out += [("value", p["value"]) for p in payload["props"]
                    if p["i"] == target and "value" in p]
        elif action == "pageEventFromWeb" and payload["eventTarget"] == target:
            if payload["eventName"] in ("change", "submit", "click", "select"):
                out.append((payload["eventName"], payload["eventData"]))
    return out


class ButtonsTest(unittest.TestCase):
    def test_text_field_typing_echo_and_submit(self):
        held = {}

        def main(page):
            held["field"] = torvo.TextField(key="test:field", on_change=lambda e: None,
                                            on_submit=lambda e: None)
            page.add(held["field"])

        with e2e.Run(main) as run:
            run.wait_rendered()
            field = run.control(key="test:field")
            run.driver.type_text(field, "ab")
            e2e.wait_until(lambda: ("change", "ab") in received_in_order(run, field),
                           what="the second change")
            self.assertEqual(received_in_order(run, field),
                             [("value", "a"), ("change", "a"), ("value", "ab"), ("change", "ab")])
            # An echo of the same value leaves the text; typing goes on after it.
            held["field"].value = "ab"
            run.page.update()
            run.driver.idle()
            run.driver.key("c")
            e2e.wait_until(lambda: ("change", "abc") in received_in_order(run, field),
                           what="the change after the echo")
            # A new value from the Python side replaces the text; Enter submits it.
            held["field"].value = "xyz"
            run.page.update()
            run.driver.idle()
            run.driver.key("Return")
            run.driver.key("Enter")
            e2e.wait_until(lambda: received_in_order(run, field).count(("submit", "xyz")) == 2,
                           what="two submits")

    def test_buttons_disabled_url_and_chip(self):
        def main(page):
            page.add(
                torvo.ElevatedButton("On", key="test:on", on_click=lambda e: None),
                torvo.FilledButton("Off", key="test:off", disabled=True, on_click=lambda e: None),
                torvo.Control("chip", label=torvo.Text("Tag"), key="test:chip",
                              on_select=lambda e: None),
            )

        with e2e.Run(main) as run:
            run.wait_rendered()
            on, off, chip = (run.control(key=f"test:{k}") for k in ("on", "off", "chip"))
            run.driver.click(off)
            run.driver.click(on)
            run.wait_event("click", on)
            self.assertEqual(run.trace.events("click", off), [])
            run.driver.click(chip)
            run.wait_event("select", chip)
            self.assertEqual(received_in_order(run, chip), [("select", "true")])
            e2e.wait_until(lambda: any(p.get("selected") == "true"
                                       for m in run.trace.received("updateControlProps")
                                       for p in m["props"] if p["i"] == chip),
                           what="selected written back")

    def test_adaptive_button_on_ios(self):
        def main(page):
            page.platform = "iOS"
            page.add(torvo.ElevatedButton("Go", key="test:go", adaptive=True,
                                          on_click=lambda e: None))

        with e2e.Run(main) as run:
            run.wait_rendered()
            go = run.control(key="test:go")
            self.assertGreaterEqual(run.driver.find(go)["height"], 44)  # the iOS minimum size
            run.driver.click(go)
            run.wait_event("click", go)


if __name__ == "__main__":
    unittest.main()
