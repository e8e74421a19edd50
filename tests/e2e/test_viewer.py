"""torvo-view on the example apps: registration, first render, screenshots,
and acting as a user through the client's test hook."""

import json
import tempfile
import unittest
from pathlib import Path

import torvo_e2e as e2e


class ViewerTest(unittest.TestCase):
    def test_registration_reports_the_client(self):
        with e2e.Run(e2e.EXAMPLES / "counter") as run:
            request = run.wait_registered()
            self.assertEqual(request["platform"], "linux")
            self.assertEqual(request["sessionId"], "")
            self.assertEqual((request["isWeb"], request["isPWA"]), ("false", "false"))
            self.assertGreater(float(request["pageWidth"]), 0)
            self.assertGreater(float(request["pageHeight"]), 0)
            json.loads(request["media"])
            run.wait_rendered()
            # the client stays connected and sends nothing malformed
            self.assertEqual(run.app.process.poll(), None)

    def test_screenshot_shows_the_first_page(self):
        shot = Path(tempfile.mkdtemp()) / "counter.png"
        with e2e.Run(e2e.EXAMPLES / "counter", "--screenshot", str(shot)) as run:
            run.wait_registered()
            self.assertEqual(run.client.wait(), 0, run.client.output())
        # written once the page had arrived and settled (else the exit code is 1)
        width, height, rows = e2e.read_png(shot)
        self.assertEqual((width, height), (1280, 800))
        # the page's texts and buttons make it more than one flat colour
        self.assertGreater(e2e.distinct_colors(rows, len(rows[0]) // width), 4)

    def test_screenshot_fails_without_a_page(self):
        shot = Path(tempfile.mkdtemp()) / "none.png"
        client = e2e.Client([e2e.binary("TORVO_VIEW_BIN"), "--screenshot", str(shot),
                             "--timeout", "1", f"tcp://127.0.0.1:{e2e.free_port()}"]).start()
        self.addCleanup(client.stop)
        self.assertEqual(client.wait(), 1)
        self.assertIn("nothing rendered", client.output())
        self.assertFalse(shot.exists())

    def test_counter_click(self):
        with e2e.Run(e2e.EXAMPLES / "counter") as run:
            run.wait_rendered()
            plus, count = run.control(key="test:plus"), run.control(key="test:count")
            box = run.element(plus)
            self.assertEqual(run.element(count)["text"], "0")
            self.assertTrue(box["visible"])
            self.assertGreater(box["width"], 0)
            run.driver.click(plus)
            run.driver.click(plus)
            run.wait_attr(count, "value", "2")
            self.assertEqual(len(run.trace.events("click", plus)), 2)
            run.driver.idle()
            self.assertEqual(run.driver.find(count)["text"], "2")

    def test_todo_typing(self):
        with e2e.Run(e2e.EXAMPLES / "todo") as run:
            run.wait_rendered()
            new, status = run.control(key="test:new"), run.control(key="test:status")
            run.element(new)
            run.driver.type_text(new, "milk")
            run.wait_attr(status, "value", "0 items left")
            # every edit was written back as "value"
            values = [p["props"][0].get("value") for p in run.trace.received("updateControlProps")
                      if p["props"][0]["i"] == new]
            self.assertEqual(values[-1], "milk")
            run.driver.key("Enter")
            run.wait_attr(status, "value", "1 item left")
            box = run.control(t="checkbox", label="milk")
            run.driver.idle()
            run.driver.click(box)
            run.wait_attr(status, "value", "0 items left")

    def test_changes_from_python_reach_the_screen(self):
        import torvo

        def main(page):
            page.add(torvo.Text("before", key="test:label"))

        with e2e.Run(main) as run:
            run.wait_rendered()
            label = run.control(key="test:label")
            before = run.element(label)
            run.page.controls[0].value = "a much longer text than before"
            run.page.controls[0].size = 30
            run.page.update()
            run.driver.idle()
            after = run.driver.find(label)
            self.assertGreater(after["width"], before["width"])
            self.assertGreater(after["height"], before["height"])

    def test_window_size_from_python(self):
        with e2e.Run(e2e.EXAMPLES / "window") as run:
            run.wait_rendered()
            small = run.control(key="test:small")
            run.element(small)
            run.driver.click(small)
            # the client applies the size and reports the window's new state
            e2e.wait_until(
                lambda: any(p["props"][0].get("windowwidth") == "640.0"
                            for p in run.trace.received("updateControlProps")
                            if p["props"][0]["i"] == "page"),
                what="the window width reported back",
            )
            self.assertEqual(run.driver.window()["width"], 640)


if __name__ == "__main__":
    unittest.main()
