"""The desktop window driven from Python through torvo-view: the geometry the
registration carries, window attributes that change the real window (read
back through the client's test hook), the window events that come back, the
settled "resized"/"moved" after a burst of changes, and the page services."""

import json
import os
import tempfile
import time
import unittest
from pathlib import Path
from unittest import mock

import torvo_e2e as e2e


def main(page):
    import torvo

    page.title = "window test"
    page.add(torvo.Text("window test", key="test:label"))


def window_events(run) -> list[str]:
    return [e["eventData"] for e in run.trace.events("window_event", "page")]


def wait_quiet(run, quiet=0.6):
    """Waits until the Python side has received nothing new for `quiet` seconds."""
    last, since = -1, time.monotonic()
    deadline = since + e2e.TIMEOUT
    while time.monotonic() < deadline:
        count = len(run.trace.received())
        if count != last:
            last, since = count, time.monotonic()
        elif time.monotonic() - since >= quiet:
            return
        time.sleep(0.05)
    raise AssertionError("the client kept sending")


class WindowTest(unittest.TestCase):
    def setUp(self):
        # Window states need a platform that carries them out without a window manager; client
        # storage goes to a folder of its own.
        config = Path(tempfile.mkdtemp(prefix="torvo-config-"))
        patch = mock.patch.dict(os.environ, {"QT_QPA_PLATFORM": "offscreen",
                                             "XDG_CONFIG_HOME": str(config)})
        patch.start()
        self.addCleanup(patch.stop)

    def window_when(self, run, predicate, what):
        """The hook's "window" once `predicate` holds for it."""
        def check():
            window = run.driver.window()
            return window if predicate(window) else None

        return e2e.wait_until(check, what=what)

    def test_registration_carries_the_window_geometry(self):
        with e2e.Run(main) as run:
            request = run.wait_registered()
            run.driver.idle()
            window = run.driver.window()
            self.assertTrue(window["visible"])
            reported = {k: float(request[k]) for k in
                        ("windowWidth", "windowHeight", "windowLeft", "windowTop",
                         "pageWidth", "pageHeight")}
            self.assertEqual(reported, {
                "windowWidth": window["width"], "windowHeight": window["height"],
                "windowLeft": window["frameX"], "windowTop": window["frameY"],
                "pageWidth": window["width"], "pageHeight": window["height"],
            })
            # the Python side's page knows them
            self.assertEqual(run.page.window.width, window["width"])
            self.assertEqual(run.page.width, window["width"])

    def test_window_attributes_change_the_real_window(self):
        with e2e.Run(main) as run:
            run.wait_rendered()
            page = run.page
            page.title = "changed from Python"
            page.window.width = 700
            page.window.height = 500
            page.update()
            window = self.window_when(run, lambda w: w["title"] == "changed from Python"
                                      and (w["width"], w["height"]) == (700, 500),
                                      "the new title and size")
            self.assertFalse(window["minimized"] or window["maximized"] or window["fullScreen"])

            # Each state set from Python: what the hook sees on the real window, the window
            # event that comes back, and the state written back into the page.
            steps = [
                ({"minimized": True}, "minimized", True, "minimize", "windowminimized"),
                ({"minimized": False, "maximized": False}, "minimized", False, "restore",
                 "windowminimized"),
                ({"maximized": True}, "maximized", True, "maximize", "windowmaximized"),
                ({"maximized": False}, "maximized", False, "unmaximize", "windowmaximized"),
                ({"fullScreen": True}, "fullScreen", True, "enter-full-screen",
                 "windowfullscreen"),
                ({"fullScreen": False}, "fullScreen", False, "leave-full-screen",
                 "windowfullscreen"),
            ]
            for values, field, expected, event, attribute in steps:
                before = window_events(run).count(event)
                for name, value in values.items():
                    setattr(page.window, name, value)
                page.update()
                self.window_when(run, lambda w: w[field] == expected, f"{field} {expected}")
                e2e.wait_until(lambda: window_events(run).count(event) > before,
                               what=f"window_event {event}")
                # Once the client's reports have all arrived, the page holds the real state.
                wait_quiet(run, quiet=0.4)
                self.assertEqual(page.get(attribute), "true" if expected else "false")
            # back to the size set before
            window = self.window_when(run, lambda w: (w["width"], w["height"]) == (700, 500),
                                      "the normal size again")
            e2e.wait_until(lambda: float(page.get("windowwidth")) == 700,
                           what="the normal width written back")

    def test_a_resize_burst_gives_one_resized(self):
        with e2e.Run(main) as run:
            run.wait_rendered()
            wait_quiet(run)
            resized_before = len(run.trace.events("resized", "page"))
            events_before = len(window_events(run))

            # A user dragging the window's edge: twelve sizes in quick succession (5 ms apart,
            # far inside the quiet time even on a loaded machine).
            steps = [[600 + 10 * i, 400 + 5 * i] for i in range(12)]
            run.driver.request("resize", steps=steps, interval=5)
            e2e.wait_until(lambda: len(run.trace.events("resized", "page")) > resized_before,
                           what="resized")
            e2e.wait_until(lambda: "resized" in window_events(run)[events_before:],
                           what="window_event resized")
            wait_quiet(run, quiet=1.0)  # well beyond the 250 ms debounce

            resized = run.trace.events("resized", "page")[resized_before:]
            self.assertEqual(len(resized), 1)
            self.assertEqual(json.loads(resized[0]["eventData"]), {"width": 710, "height": 455})
            self.assertEqual((run.page.width, run.page.height), (710, 455))
            new_events = window_events(run)[events_before:]
            self.assertEqual(new_events.count("resized"), 1)
            self.assertNotIn("resize", new_events)

            # Moving the window: one "moved" once it stops, nothing for the move itself.
            run.driver.request("move", steps=[[40 + 5 * i, 30 + 3 * i] for i in range(8)],
                               interval=5)
            e2e.wait_until(lambda: "moved" in window_events(run)[events_before:],
                           what="window_event moved")
            wait_quiet(run)
            new_events = window_events(run)[events_before:]
            self.assertEqual(new_events.count("moved"), 1)
            self.assertNotIn("move", new_events)
            window = run.driver.window()
            self.assertEqual((window["frameX"], window["frameY"]), (75, 51))
            e2e.wait_until(lambda: run.page.window.left == 75 and run.page.window.top == 51,
                           what="the position written back")

    def test_prevent_close_keeps_the_window_and_reports_close(self):
        with e2e.Run(main) as run:
            run.wait_rendered()
            run.page.window.preventClose = True
            run.page.update()
            wait_quiet(run, quiet=0.3)
            run.page.window.close()
            run.page.update()
            e2e.wait_until(lambda: "close" in window_events(run), what="window_event close")
            self.assertTrue(run.driver.window()["visible"])
            self.assertIsNone(run.client.process.poll())

    def test_page_services_answer(self):
        with e2e.Run(main) as run:
            run.wait_rendered()
            page = run.page
            storage = page.client_storage
            self.assertTrue(storage.clear())
            self.assertIsNone(storage.get("app.missing"))
            self.assertTrue(storage.set("app.name", "abc"))
            self.assertTrue(storage.set("other.key", "x"))
            self.assertEqual(storage.get("app.name"), "abc")
            self.assertTrue(storage.contains_key("app.name"))
            self.assertEqual(storage.get_keys("app."), ["app.name"])
            self.assertTrue(storage.remove("app.name"))
            self.assertFalse(storage.contains_key("app.name"))
            self.assertEqual(storage.get_keys(""), ["other.key"])
            # kept in a file of the app's own, readable only by the user
            files = list(Path(os.environ["XDG_CONFIG_HOME"]).glob("*/client_storage.json"))
            self.assertEqual(len(files), 1)
            self.assertEqual(files[0].stat().st_mode & 0o077, 0)

            page.set_clipboard("copied from Python")
            e2e.wait_until(lambda: page.get_clipboard() == "copied from Python",
                           what="the clipboard's text")
            self.assertFalse(page.can_launch_url("no-such-scheme-e2e://x"))


def routes_main(page):
    """Views follow the route; back pops the top view."""
    import torvo

    page.views[0].route = "/"
    page.add(torvo.Text("home"))

    def route_change(e):
        page.views = page.views[:1]
        if page.route == "/store":
            page.views.append(torvo.View("/store", [torvo.Text("store", key="test:store")]))
        page.update()

    def view_pop(e):
        page.views = page.views[:-1]
        page.go(page.views[-1].route)

    page.on_route_change = route_change
    page.on_view_pop = view_pop


class RouteTest(unittest.TestCase):
    def setUp(self):
        patch = mock.patch.dict(os.environ, {"QT_QPA_PLATFORM": "offscreen"})
        patch.start()
        self.addCleanup(patch.stop)

    def test_routes_from_python_and_back(self):
        with e2e.Run(routes_main) as run:
            run.wait_rendered()
            routes = lambda: [e["eventData"] for e in run.trace.events("route_change", "page")]
            self.assertEqual(routes(), [])
            run.page.go("/store")
            e2e.wait_until(lambda: "store" in run.driver.texts(), what="the store view")
            self.assertEqual(routes(), ["/store"])

            # The platform's back action: "view_pop" with the top view's route.
            run.driver.key("Left", "alt")
            e2e.wait_until(lambda: run.trace.events("view_pop", "page"), what="view_pop")
            self.assertEqual([e["eventData"] for e in run.trace.events("view_pop", "page")],
                             ["/store"])
            e2e.wait_until(lambda: "store" not in run.driver.texts(), what="the store view gone")
            wait_quiet(run)
            self.assertEqual(routes(), ["/store", "/"])


if __name__ == "__main__":
    unittest.main()
