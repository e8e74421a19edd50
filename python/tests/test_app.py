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
            page.exit(int(sys.argv[1]))
        page.add(torvo.ElevatedButton("Quit", on_click=quit))

    torvo.app(main)
    """
)

# What the client's start-up script does, less the certificate set-up:
# output to the console log, the exit code reported on the callback socket.
BOOTSTRAP = textwrap.dedent(
    """
    import os, runpy, socket, sys, traceback
    out_file = open({log!r}, "w+", buffering=1)
    addr, port = os.getenv("TORVO_PYTHON_CALLBACK_SOCKET_ADDR").split(":")
    callback_socket = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    callback_socket.connect((addr, int(port)))
    sys.stdout = sys.stderr = out_file
    def torvo_exit(code=0):
        callback_socket.sendall(str(code).encode())
        out_file.close()
        callback_socket.close()
    sys.exit = torvo_exit
    ex = None
    try:
        sys.argv = ["", "7"]
        runpy.run_module("main", run_name="__main__")
    except Exception as e:
        ex = e
        traceback.print_exception(e)
    sys.exit(0 if ex is None else 100)
    """
)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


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
            [sys.executable, "-c", BOOTSTRAP.format(log=log)],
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
