"""End-to-end harness: real Python apps (written with python/torvo) shown by
the real client.

    with Run(APP_DIR) as run:            # the app on a free port, torvo-view on it
                                         # (or Run(main) for a main function run here)
        run.wait_registered()
        run.wait_rendered()
        button = run.control(key="test:plus")      # as the Python side sent it
        run.driver.click(button)                   # acts through the client's test hook
        run.wait_event("click", button)            # what the Python side received

The Python side is watched through the library's message trace
(TORVO_TRACE_FILE): every message it received or sent, one JSON line each.

Acting as a user needs the client's test hook: with TORVO_TEST_HOOK set to a
path, the client listens on a local socket there and takes one JSON object a
line, answering each with one JSON line ({"ok": true, ...} or {"ok": false,
"error": text}):

    {"cmd": "idle"}                          answers once the content has settled: no element
                                             rebuilt and no frame drawn for a moment, and a
                                             frame drawn after the last change ("settled")
    {"cmd": "find", "id": ID}                {"x", "y", "width", "height", "visible", "text",
                                             "errorMessage"}: the control's element in window
                                             coordinates, its visible texts, its error box
    {"cmd": "texts"}                         {"texts": [...]}: every visible text
    {"cmd": "click", "id": ID}               press and release the left button at its centre
    {"cmd": "click", "x": X, "y": Y}         the same at a point
    {"cmd": "type", "id": ID, "text": T}     click the control, then type T key by key
    {"cmd": "key", "key": NAME, "modifiers": ["shift", "ctrl", "alt", "meta"]}
    {"cmd": "screenshot", "file": PATH}      write the window's picture (PNG)
    {"cmd": "window"}                        {"x", "y", "width", "height", "visible", ...}

The hook exists only when TORVO_TEST_HOOK is set (the Client class sets it).
A control the client cannot render yet (its element shows "Unknown control:")
makes `Run.element` skip the test, so that cases wait for the controls they
need.

Binaries come from the environment (CTest passes them): TORVO_VIEW_BIN (torvo-view),
TORVO_BIN (torvo), TORVO_PACK (the packing script).
"""

from __future__ import annotations

import json
import os
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zlib
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
LIBRARY = REPO / "python"
EXAMPLES = REPO / "examples"
if str(LIBRARY) not in sys.path:
    sys.path.insert(0, str(LIBRARY))

from torvo.testing import ClientTree  # noqa: E402

TIMEOUT = float(os.environ.get("TORVO_E2E_TIMEOUT", "20"))


def free_port() -> int:
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_until(predicate, timeout=TIMEOUT, interval=0.05, what="condition"):
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


def end_process(process: subprocess.Popen | None):
    """Terminates a process we started, killing it when it does not end."""
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def binary(variable: str) -> str:
    path = os.environ.get(variable)
    if not path or not os.path.exists(path):
        raise unittest.SkipTest(f"{variable} is not set to a built program")
    return path


def python_env(extra: dict | None = None) -> dict:
    env = dict(os.environ)
    env["PYTHONPATH"] = os.pathsep.join(filter(None, [str(LIBRARY), env.get("PYTHONPATH")]))
    env.update(extra or {})
    return env


class Trace:
    """The messages the Python side received ("in") and sent ("out")."""

    def __init__(self, path: Path):
        self.path = path

    def records(self) -> list[dict]:
        if not self.path.exists():
            return []
        records = []
        for line in self.path.read_text(encoding="utf-8").splitlines():
            try:
                records.append(json.loads(line))
            except ValueError:
                break  # a line being written
        return records

    def received(self, action: str | None = None) -> list[dict]:
        """Payloads of received messages (of one action)."""
        return [
            r["message"]["payload"]
            for r in self.records()
            if r["dir"] == "in" and action in (None, r["message"]["action"])
        ]

    def sent(self) -> list[dict]:
        return [r["message"] for r in self.records() if r["dir"] == "out"]

    def events(self, name: str | None = None, target: str | None = None) -> list[dict]:
        return [
            e
            for e in self.received("pageEventFromWeb")
            if name in (None, e["eventName"]) and target in (None, e["eventTarget"])
        ]

    def tree(self) -> ClientTree:
        """The control tree as the Python side has sent it."""
        tree = ClientTree()
        for message in self.sent():
            action, payload = message["action"], message["payload"]
            if action == "registerWebClient":
                tree.replace(payload["session"]["controls"])
            elif action in ("addPageControls", "removeControl", "updateControlProps", "pageControlsBatch"):
                tree.apply(action, payload)
        return tree


class App:
    """A Python app (a folder with main.py) serving on a free port."""

    def __init__(self, app_dir: Path, env: dict | None = None):
        self.app_dir = Path(app_dir)
        self.port = free_port()
        self.work = Path(tempfile.mkdtemp(prefix="torvo-e2e-"))
        self.trace = Trace(self.work / "trace.jsonl")
        self.log = self.work / "app.log"
        self._env = env or {}
        self.process = None

    @property
    def url(self) -> str:
        return f"tcp://127.0.0.1:{self.port}"

    def start(self) -> "App":
        env = python_env(
            {"TORVO_SERVER_PORT": str(self.port), "TORVO_TRACE_FILE": str(self.trace.path), **self._env}
        )
        with open(self.log, "wb") as log:
            self.process = subprocess.Popen(
                [sys.executable, str(self.app_dir / "main.py")],
                cwd=self.app_dir, env=env, stdout=log, stderr=subprocess.STDOUT,
            )
        wait_until(self._listening, what=f"the app {self.app_dir.name} to listen")
        return self

    def _listening(self) -> bool:
        if self.process.poll() is not None:
            raise AssertionError(f"the app ended with {self.process.returncode}:\n{self.output()}")
        try:
            socket.create_connection(("127.0.0.1", self.port), timeout=1).close()
            return True
        except OSError:
            return False

    def output(self) -> str:
        return self.log.read_text(errors="replace") if self.log.exists() else ""

    def stop(self):
        end_process(self.process)


class InlineApp:
    """An app whose main function runs in the test's own process, so that the
    test can also change the page itself (`page`, then `page.update()`)."""

    def __init__(self, main):
        import torvo

        self.work = Path(tempfile.mkdtemp(prefix="torvo-e2e-"))
        self.trace = Trace(self.work / "trace.jsonl")
        self.server = torvo.Server(main, port=0, trace_file=str(self.trace.path))
        self.process = None

    @property
    def port(self) -> int:
        return self.server.port

    @property
    def url(self) -> str:
        return f"tcp://127.0.0.1:{self.server.port}"

    @property
    def page(self):
        return self.server.page

    def start(self) -> "InlineApp":
        self.server.start()
        return self

    def output(self) -> str:
        return "(in process)"

    def stop(self):
        self.server.stop()


class Driver:
    """Acts as a user through the client's test hook."""

    def __init__(self, path: Path, timeout: float = TIMEOUT):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.settimeout(timeout)
        self.sock.connect(str(path))
        self._buffer = b""

    def request(self, cmd: str, **arguments) -> dict:
        self.sock.sendall(json.dumps(dict(cmd=cmd, **arguments)).encode() + b"\n")
        while b"\n" not in self._buffer:
            chunk = self.sock.recv(65536)
            if not chunk:
                raise ConnectionError("the client closed its test hook")
            self._buffer += chunk
        line, self._buffer = self._buffer.split(b"\n", 1)
        answer = json.loads(line)
        if not answer.get("ok"):
            raise AssertionError(f"{cmd} failed: {answer.get('error')}")
        return answer

    def idle(self):
        return self.request("idle")

    def find(self, control_id: str) -> dict:
        return self.request("find", id=control_id)

    def texts(self) -> list[str]:
        return self.request("texts")["texts"]

    def click(self, control_id: str):
        return self.request("click", id=control_id)

    def click_at(self, x: float, y: float):
        return self.request("click", x=x, y=y)

    def type_text(self, control_id: str, text: str):
        return self.request("type", id=control_id, text=text)

    def key(self, name: str, *modifiers: str):
        return self.request("key", key=name, modifiers=list(modifiers))

    def screenshot(self, path: Path) -> Path:
        self.request("screenshot", file=str(path))
        return Path(path)

    def window(self) -> dict:
        return self.request("window")

    def close(self):
        self.sock.close()


class Client:
    """A client program (torvo-view URL, or torvo) with the test hook asked for."""

    def __init__(self, command: list[str], env: dict | None = None, cwd: Path | None = None):
        self.work = Path(tempfile.mkdtemp(prefix="torvo-client-"))
        self.hook = self.work / "hook.sock"
        self.log = self.work / "client.log"
        self.command = command
        self._env = env or {}
        self._cwd = cwd
        self.process = None
        self._driver = None

    def start(self) -> "Client":
        env = python_env({"TORVO_TEST_HOOK": str(self.hook), **self._env})
        env.setdefault("QT_QPA_PLATFORM", "offscreen")
        with open(self.log, "wb") as log:
            self.process = subprocess.Popen(
                self.command, env=env, cwd=self._cwd, stdout=log, stderr=subprocess.STDOUT
            )
        return self

    def output(self) -> str:
        return self.log.read_text(errors="replace") if self.log.exists() else ""

    def wait(self, timeout: float = TIMEOUT) -> int:
        return self.process.wait(timeout)

    @property
    def driver(self) -> Driver:
        if self._driver is None:
            deadline = time.monotonic() + TIMEOUT
            while not self.hook.exists():
                if time.monotonic() > deadline or self.process.poll() is not None:
                    raise AssertionError(f"the client opened no test hook:\n{self.output()}")
                time.sleep(0.05)
            self._driver = Driver(self.hook)
        return self._driver

    def stop(self):
        if self._driver is not None:
            self._driver.close()
        end_process(self.process)


def viewer(url: str, *flags: str) -> Client:
    return Client([binary("TORVO_VIEW_BIN"), url, "--debug", *flags])


class Run:
    """An app and torvo-view connected to it; stops both on exit.

    `app` is an app folder (run as its own process) or a main function (run
    in this process; `run.page` is then its page)."""

    def __init__(self, app, *viewer_flags: str, env: dict | None = None):
        self.app = InlineApp(app) if callable(app) else App(app, env)
        self.viewer_flags = viewer_flags
        self.client: Client | None = None

    def __enter__(self) -> "Run":
        view = binary("TORVO_VIEW_BIN")  # skip before starting anything
        self.app.start()
        self.client = Client([view, self.app.url, "--debug", *self.viewer_flags]).start()
        return self

    def __exit__(self, *exc):
        if exc[0] is not None and not isinstance(exc[1], unittest.SkipTest):
            sys.stderr.write(f"--- app output\n{self.app.output()}\n--- client output\n{self.client.output()}\n")
        self.client.stop()
        self.app.stop()

    @property
    def trace(self) -> Trace:
        return self.app.trace

    @property
    def page(self):
        """The page of an app run in this process."""
        return self.app.page

    @property
    def driver(self) -> Driver:
        return self.client.driver

    def wait_registered(self) -> dict:
        """The client's registration request, once the Python side answered it."""
        return wait_registered(self.trace, self.client)

    def wait_rendered(self):
        """Waits until the client drew what the Python side has sent so far."""
        self.wait_registered()
        self.driver.idle()

    def control(self, **attrs) -> str:
        """Id of the control the Python side sent with these attributes."""
        def find():
            for control_id, control in self.trace.tree().controls.items():
                if all(control.get(k) == v for k, v in attrs.items()):
                    return control_id
            return None

        return wait_until(find, what=f"a control with {attrs}")

    def attrs(self, control_id: str) -> dict:
        return self.trace.tree().attrs(control_id)

    def element(self, control_id: str) -> dict:
        """The control's element as the client shows it (the hook's "find");
        skips the test when the client does not render that control type yet."""
        self.driver.idle()
        found = wait_until(lambda: self._find(control_id), what=f"the element of {control_id}")
        skip_unless_rendered(found)
        return found

    def _find(self, control_id):
        try:
            return self.driver.find(control_id)
        except AssertionError:
            return None

    def wait_event(self, name: str, target: str | None = None) -> dict:
        return wait_until(lambda: (self.trace.events(name, target) or [None])[-1],
                          what=f"event {name!r} of {target}")

    def wait_attr(self, control_id: str, name: str, value: str):
        """Waits until the Python side has sent this attribute value."""
        wait_until(lambda: self.attrs(control_id).get(name) == value,
                   what=f"{control_id}.{name} == {value!r}")


def wait_registered(trace: Trace, client: Client) -> dict:
    """The client's registration request, once the Python side answered it.

    The page element starts the registration: a client that cannot render
    "page" yet never registers, and the test is skipped."""
    def registered():
        if any(m["action"] == "registerWebClient" for m in trace.sent()):
            return True
        try:
            skip_unless_rendered(client.driver.find("page"))
        except AssertionError:
            pass  # no element yet
        return False

    wait_until(registered, interval=0.2, what="the registration")
    return trace.received("registerWebClient")[-1]


def skip_unless_rendered(found: dict):
    message = found.get("errorMessage", "")
    if message.startswith("Unknown control:"):
        raise unittest.SkipTest(f"the client does not render this yet ({message})")


def read_png(path: Path) -> tuple[int, int, list[bytes]]:
    """(width, height, rows of RGBA or RGB pixels) of an 8-bit, non-interlaced PNG."""
    data = Path(path).read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, color, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(color)
    if depth != 8 or channels is None or interlace:
        raise ValueError(f"unsupported PNG form: depth {depth}, color type {color}")
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = row[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + a) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + b) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(bytes(row))
        previous = row
    return width, height, rows


def distinct_colors(rows: list[bytes], channels: int, limit: int = 64) -> int:
    """How many different pixel values the picture has (counting stops at limit)."""
    seen = set()
    for row in rows:
        for i in range(0, len(row), channels):
            seen.add(row[i:i + channels])
            if len(seen) >= limit:
                return limit
    return len(seen)


def pack_app(app_dir: Path, out_dir: Path, include_library: bool = True) -> Path:
    """A bundle of the app for torvo: the packing script's output, with the
    library copied into the app so that the packed app can import it."""
    pack = binary("TORVO_PACK")
    staged = Path(tempfile.mkdtemp(prefix="torvo-app-")) / Path(app_dir).name
    shutil.copytree(app_dir, staged, ignore=shutil.ignore_patterns("__pycache__"))
    if include_library:
        shutil.copytree(LIBRARY / "torvo", staged / "torvo", ignore=shutil.ignore_patterns("__pycache__"))
    subprocess.run(
        [sys.executable, pack, "--exe", binary("TORVO_BIN"), "--out", str(out_dir), str(staged)],
        check=True,
    )
    return Path(out_dir)
