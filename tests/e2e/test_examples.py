"""The example apps as separate processes, driven by a client stand-in.

Checks the apps' own behaviour and the harness's view of the Python side
without the real client; test_viewer.py does the same through it."""

import json
import queue
import unittest

import torvo_e2e as e2e
from torvo.testing import StubClient


class ExampleCase(unittest.TestCase):
    def run_app(self, name):
        app = e2e.App(e2e.EXAMPLES / name).start()
        self.addCleanup(app.stop)
        client = StubClient(app.port)
        self.addCleanup(client.close)
        client.register()
        self.app, self.client = app, client
        return app, client

    def until(self, predicate, what):
        """Receives messages until predicate() holds."""

        def check():
            result = predicate()
            if not result:
                try:
                    self.client.receive(timeout=0.2)
                except queue.Empty:
                    pass
            return result

        return e2e.wait_until(check, what=what)

    def key(self, name):
        """Id of the control with key "test:<name>"."""

        def find():
            try:
                return self.client.find_key(name)
            except KeyError:
                return None

        return self.until(find, name)

    def attr(self, control_id, name, expected):
        self.until(lambda: self.client.tree.attrs(control_id).get(name) == expected,
                   f"{control_id}.{name} == {expected!r}")


class ExamplesTest(ExampleCase):
    def test_inline_app_trace(self):
        import torvo

        app = e2e.InlineApp(lambda page: page.add(torvo.Text("here", key="test:t"))).start()
        self.addCleanup(app.stop)
        self.client = StubClient(app.port)
        self.addCleanup(self.client.close)
        self.client.register()
        text = self.key("t")
        app.page.controls[0].value = "changed"
        app.page.update()
        self.attr(text, "value", "changed")
        self.assertEqual(app.trace.tree().shape(), self.client.tree.shape())

    def test_counter(self):
        app, client = self.run_app("counter")
        count, plus, minus = self.key("count"), self.key("plus"), self.key("minus")
        for button in (plus, plus, minus, plus):
            client.event(button, "click")
        self.attr(count, "value", "2")
        # the harness sees the same from the trace
        self.assertEqual(app.trace.tree().attrs(count)["value"], "2")
        self.assertEqual(len(app.trace.events("click")), 4)
        self.assertEqual(app.trace.received("registerWebClient")[0]["platform"], "linux")

    def test_todo(self):
        _, client = self.run_app("todo")
        new, add, tasks, status = self.key("new"), self.key("add"), self.key("tasks"), self.key("status")
        for text in ("milk", "bread"):
            client.set_props(new, value=text)
            client.event(new, "change", text)
            client.event(add, "click")
        self.attr(status, "value", "2 items left")
        self.assertNotIn("value", client.tree.attrs(new))  # the field was emptied
        boxes = [c for c in client.tree.controls.values() if c["t"] == "checkbox"]
        self.assertEqual([b["label"] for b in boxes], ["milk", "bread"])
        client.set_props(boxes[0]["i"], value="true")
        client.event(boxes[0]["i"], "change", "true")
        self.attr(status, "value", "1 item left")
        rows = client.tree.controls[tasks]["c"]
        delete = [c for c in client.tree.controls[rows[1]]["c"] if client.tree.controls[c]["t"] == "textbutton"]
        client.event(delete[0], "click")  # bread, not done
        self.attr(status, "value", "0 items left")
        self.until(lambda: len(client.tree.controls[tasks]["c"]) == 1, "one row left")

    def test_window(self):
        _, client = self.run_app("window")
        small, geometry = self.key("small"), self.key("geometry")
        self.attr("page", "windowminwidth", "400")
        client.event(small, "click")
        self.attr("page", "windowwidth", "640")
        # the client reports the new size; the app shows it
        client.set_props("page", windowwidth="640.0", windowheight="480.0", width="640.0", height="441.0")
        client.event("page", "resized", json.dumps({"width": 640.0, "height": 441.0}))
        self.attr(geometry, "value", "window 640 x 480 at 20, 10 · page 640 x 441")
        client.event("page", "window_event", "moved")
        self.until(
            lambda: any(c.get("value") == "window_event: moved" for c in client.tree.controls.values()),
            "the event in the list",
        )


if __name__ == "__main__":
    unittest.main()
