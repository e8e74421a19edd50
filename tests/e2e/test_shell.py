"""torvo running a packed app bundle: the Python program it starts, and the
exit code it ends with."""

import tempfile
import unittest
from pathlib import Path

import torvo_e2e as e2e

APPS = Path(__file__).resolve().parent / "apps"


class ShellTest(unittest.TestCase):
    def run_bundle(self, app_dir, env):
        out = Path(tempfile.mkdtemp(prefix="torvo-bundle-"))
        e2e.pack_app(app_dir, out)
        trace = out / "trace.jsonl"
        client = e2e.Client([str(out / "torvo"), "--debug"],
                            env={"TORVO_TRACE_FILE": str(trace), **env}, cwd=out).start()
        self.addCleanup(client.stop)
        return client, e2e.Trace(trace)

    def test_ends_with_the_apps_exit_code(self):
        for code in (0, 3):
            with self.subTest(code=code):
                client, trace = self.run_bundle(APPS / "exit_code", {"E2E_EXIT_CODE": str(code)})
                self.assertEqual(client.wait(), code, client.output())
                request = trace.received("registerWebClient")[0]
                self.assertEqual(request["platform"], "linux")
                self.assertTrue(any(m["action"] == "addPageControls" for m in trace.sent()))

    def test_runs_an_example(self):
        client, trace = self.run_bundle(e2e.EXAMPLES / "counter", {})
        e2e.wait_until(lambda: trace.received("registerWebClient"), what="the registration")
        self.assertIsNone(client.process.poll())


if __name__ == "__main__":
    unittest.main()
