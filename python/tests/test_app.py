"""A real app process started the way the client starts it."""

import os
import socket
import subprocess
import sys
import tempfile
import textwrap
import time
import unittest

from torvo.testing import StubClient

HERE = os.path.dirname(os.path.abspath(__file__))
LIBRARY = os.path.dirname(HERE)

APP = textwrap.dedent(
    """
    import sys
    import torvo

    def main(page):
        print("to the console log")
        def quit(e):
            page.exit(int(sys.argv[-1]))
        page.add(torvo.ElevatedButton("Quit", on_click=quit))

    torvo.app(main)
    """
)

# The client's own start-up script, printed by its torvo-bootstrap helper
# (TORVO_BOOTSTRAP_BIN; the build's test of this file sets it).
BOOTSTRAP_BIN = os.environ.get("TORVO_BOOTSTRAP_BIN")


def bootstrap(log, *args):
    return subprocess.run(
        [BOOTSTRAP_BIN, log, *args], check=True, capture_output=True, text=True
    ).stdout


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


@unittest.skipUnless(BOOTSTRAP_BIN, "TORVO_BOOTSTRAP_BIN names no start-up script helper")
class AppProcessTest(unittest.TestCase):
    def test_runs_under_the_start_up_script_and_reports_its_exit_code(self):
        work = tempfile.mkdtemp()
        with open(os.path.join(work, "main.py"), "w") as f:
            f.write(APP)
        log = os.path.join(work, "console.log")
        callback = socket.create_server(("127.0.0.1", 0))
        self.addCleanup(callback.close)
        port = free_port()
        env = dict(
            os.environ,
            PYTHONPATH=os.pathsep.join([work, LIBRARY]),
            TORVO_SERVER_PORT=str(port),
            TORVO_PYTHON_CALLBACK_SOCKET_ADDR=f"127.0.0.1:{callback.getsockname()[1]}",
            TORVO_PLATFORM="linux",
        )
        process = subprocess.Popen(
            [sys.executable, "-c", bootstrap(log, "7")],
            cwd=work, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
        )
        self.addCleanup(process.kill)
        callback.settimeout(10)
        reporter, _ = callback.accept()
        self.addCleanup(reporter.close)

        client = None
        for _ in range(200):  # the app opens its port a moment after start
            try:
                client = StubClient(port)
                break
            except OSError:
                time.sleep(0.05)
        self.assertIsNotNone(client, "the app never listened")
        self.addCleanup(client.close)
        client.register()
        while True:
            try:
                button = client.find("elevatedbutton")
                break
            except KeyError:
                client.receive()
        client.event(button, "click")

        reporter.settimeout(10)
        code = b""
        while chunk := reporter.recv(16):
            code += chunk
        self.assertEqual(code, b"7")
        stdout, stderr = process.communicate(timeout=10)
        self.assertEqual(process.returncode, 7)
        self.assertEqual((stdout, stderr), (b"", b""))
        with open(log) as f:
            self.assertIn("to the console log", f.read())


if __name__ == "__main__":
    unittest.main()
