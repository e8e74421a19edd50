"""torvo running packed app bundles: the exit code it ends with, and the error
screen it keeps open when the app fails."""

import tempfile
import unittest
from pathlib import Path

import torvo_e2e as e2e

APPS = Path(__file__).resolve().parent / "apps"


class ShellTest(unittest.TestCase):
    def run_bundle(self, app_dir, env=None):
        out = Path(tempfile.mkdtemp(prefix="torvo-bundle-"))
        e2e.pack_app(app_dir, out)
        trace = out / "trace.jsonl"
        # A home of its own: the console log and the unpacked app start afresh.
        home = {"HOME": str(out / "home"), "XDG_CACHE_HOME": str(out / "home" / ".cache")}
        client = e2e.Client([str(out / "torvo"), "--debug"],
                            env={"TORVO_TRACE_FILE": str(trace), **home, **(env or {})},
                            cwd=out).start()
        self.addCleanup(client.stop)
        return client, e2e.Trace(trace)

    def test_ends_with_the_apps_exit_code(self):
        client, trace = self.run_bundle(APPS / "exit_code", {"E2E_EXIT_CODE": "3"})
        request = e2e.wait_registered(trace, client)
        self.assertEqual(request["platform"], "linux")
        self.assertEqual(client.wait(), 3, client.output())
        self.assertTrue(any(m["action"] == "registerWebClient" and m["payload"]["session"]
                            for m in trace.sent()))

    def test_a_failed_app_leaves_its_output_on_screen(self):
        cases = {
            "raise": ["about to fail", "Traceback (most recent call last):",
                      "RuntimeError: the app gave up"],
            "killed": ["without reporting an exit code", "killed", "going down"],
        }
        for app, expected in cases.items():
            with self.subTest(app=app):
                client, _ = self.run_bundle(APPS / app)
                texts = e2e.wait_until(lambda: self.error_screen(client),
                                       what="the error screen")
                self.assertEqual(texts[0], "Error running app")
                for part in expected:
                    self.assertIn(part, texts[-1])
                self.assertIsNone(client.process.poll(), "the window stays open")

    def error_screen(self, client):
        texts = client.driver.texts()
        return texts if "Error running app" in texts else None

    def test_runs_an_example(self):
        client, trace = self.run_bundle(e2e.EXAMPLES / "counter")
        e2e.wait_registered(trace, client)
        client.driver.idle()
        self.assertNotIn("Error running app", client.driver.texts())
        self.assertIsNone(client.process.poll())


if __name__ == "__main__":
    unittest.main()
