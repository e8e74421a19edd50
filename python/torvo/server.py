"""The UI server: serves one session over length-prefixed TCP frames and,
on the same port, over WebSocket."""

from __future__ import annotations

import json
import logging
import os
import socket
import sys
import threading
from typing import Any, Callable

from . import protocol, websocket
from .env import Environment
from .page import Page
from .session import Session

log = logging.getLogger("torvo")

DEFAULT_PORT = 8550
# How long an app started by the client waits for it to come back after the
# connection dropped before it ends.
CLIENT_GRACE_SECONDS = 5.0


class _Connection:
    """One client connection; `send` writes one message, from any thread."""

    def __init__(self, sock: socket.socket, peer: str, web: bool, trace):
        self.sock = sock
        self.peer = peer
        self.web = web
        self._trace = trace
        self._lock = threading.Lock()
        self.closed = False

    def send_raw(self, data: bytes):
        with self._lock:
            self.sock.sendall(data)

    def send(self, message: dict):
        text = protocol.encode_message(message)
        self._trace("out", message)
        if self.web:
            data = websocket.encode_frame(websocket.OP_TEXT, text.encode("utf-8"))
        else:
            data = protocol.frame(text)
        try:
            self.send_raw(data)
        except OSError as error:
            log.warning("sending to %s failed: %s", self.peer, error)
            self.close()

    def close(self):
        if self.closed:
            return
        self.closed = True
        try:
            self.sock.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        self.sock.close()


class Server:
    """Serves `main` to one client at a time.

    `host` and `port` say where to listen (port 0 picks a free one); a
    loopback host also listens on the IPv6 loopback when it can. With
    `exit_grace` set, the server stops (exit code 0) when the client has been
    gone that many seconds. `allowed_origins` lists the browser origins that
    may open the WebSocket; requests without an Origin header (native
    clients) are always let in.
    """

    def __init__(
        self,
        main: Callable[[Page], Any] | None,
        *,
        host: str = "127.0.0.1",
        port: int = 0,
        exit_grace: float | None = None,
        allowed_origins: tuple[str, ...] = (),
        trace_file: str | None = None,
    ):
        self.session = Session(main, on_exit=self.stop)
        self.host = host
        self.port = port
        self._exit_grace = exit_grace
        self._allowed_origins = set(allowed_origins)
        self._listeners: list[socket.socket] = []
        self._active: _Connection | None = None
        self._connections: set[_Connection] = set()
        self._lock = threading.Lock()
        self._stopped = threading.Event()
        self._exit_code = 0
        self._timer: threading.Timer | None = None
        self._trace_file = open(trace_file, "a", buffering=1, encoding="utf-8") if trace_file else None
        self._trace_lock = threading.Lock()

    @property
    def page(self) -> Page:
        return self.session.page

    @property
    def url(self) -> str:
        return f"tcp://{self._authority()}"

    @property
    def web_url(self) -> str:
        return f"http://{self._authority()}/"

    def _authority(self) -> str:
        host = f"[{self.host}]" if ":" in self.host else self.host
        return f"{host}:{self.port}"

    def start(self) -> "Server":
        family = socket.AF_INET6 if ":" in self.host else socket.AF_INET
        main_socket = socket.create_server((self.host, self.port), family=family)
        self.port = main_socket.getsockname()[1]
        self._listeners.append(main_socket)
        if self.host in ("127.0.0.1", "localhost") and socket.has_ipv6:
            try:
                self._listeners.append(
                    socket.create_server(("::1", self.port), family=socket.AF_INET6)
                )
            except OSError:
                pass  # no IPv6 loopback here
        for listener in self._listeners:
            threading.Thread(target=self._accept, args=(listener,), daemon=True).start()
        return self

    def wait(self, timeout: float | None = None) -> int | None:
        """Waits until the server stops; returns the exit code, or None on timeout."""
        if not self._stopped.wait(timeout):
            return None
        return self._exit_code

    def stop(self, code: int = 0):
        with self._lock:
            if self._stopped.is_set():
                return
            self._exit_code = code
            connections = list(self._connections)
        for listener in self._listeners:
            try:
                listener.close()
            except OSError:
                pass
        for connection in connections:
            connection.close()
        self._stopped.set()

    # connections ---------------------------------------------------------

    def _trace(self, direction: str, message: Any):
        if self._trace_file is None:
            return
        with self._trace_lock:
            self._trace_file.write(json.dumps({"dir": direction, "message": message}) + "\n")

    def _accept(self, listener: socket.socket):
        while not self._stopped.is_set():
            try:
                sock, address = listener.accept()
            except OSError:
                return
            threading.Thread(
                target=self._serve, args=(sock, f"{address[0]}:{address[1]}"), daemon=True
            ).start()

    def _serve(self, sock: socket.socket, peer: str):
        sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        connection = None
        try:
            start = b""
            while len(start) < 4:
                chunk = sock.recv(4 - len(start))
                if not chunk:
                    return
                start += chunk
            # A frame never starts with "GET ": that length is over the limit.
            web = start == b"GET "
            connection = _Connection(sock, peer, web, self._trace)
            with self._lock:
                if self._stopped.is_set():
                    return
                self._connections.add(connection)
            if web:
                self._serve_web(connection, start)
            else:
                self._serve_frames(connection, start)
        except (OSError, protocol.ProtocolError, websocket.Closed) as error:
            if not isinstance(error, websocket.Closed):
                log.info("connection %s ended: %s", peer, error)
        finally:
            if connection is None:
                sock.close()
            else:
                connection.close()
                self._ended(connection)

    def _serve_frames(self, connection: _Connection, start: bytes):
        reader = protocol.FrameReader()
        data = start
        while data:
            for text in reader.feed(data):
                self._message(connection, text)
            data = connection.sock.recv(65536)

    def _serve_web(self, connection: _Connection, start: bytes):
        method, path, headers = websocket.read_request(connection.sock, start)
        if not websocket.is_upgrade(method, headers):
            if method == "GET" and path.split("?")[0] == "/":
                body = f"A Torvo app. Open it with: torvo-view {self.web_url}\n"
                connection.send_raw(websocket.plain_response("200 OK", body))
            else:
                connection.send_raw(websocket.plain_response("404 Not Found", "not found\n"))
            return
        origin = headers.get("origin")
        if origin is not None and origin not in self._allowed_origins:
            log.warning("refused a WebSocket from origin %r", origin)
            connection.send_raw(websocket.plain_response("403 Forbidden", "origin not allowed\n"))
            return
        if not path.split("?")[0].endswith("/ws"):
            connection.send_raw(websocket.plain_response("404 Not Found", "not found\n"))
            return
        connection.send_raw(websocket.handshake_response(headers))
        reader = websocket.FrameReader(connection.sock, connection.send_raw)
        while True:
            self._message(connection, reader.read_message())

    def _message(self, connection: _Connection, text: str):
        try:
            action, payload = protocol.decode_message(text)
            self._trace("in", {"action": action, "payload": payload})
            if action == protocol.REGISTER_WEB_CLIENT:
                self._activate(connection)
            elif connection is not self._active:
                raise protocol.ProtocolError("message before registration")
            self.session.handle(action, payload, connection.send)
        except protocol.ProtocolError as error:
            log.warning("dropped a message from %s: %s", connection.peer, error)
        except Exception:  # a fault of ours or of the app: the connection goes on
            log.exception("handling a message from %s failed", connection.peer)

    def _activate(self, connection: _Connection):
        with self._lock:
            previous, self._active = self._active, connection
            if self._timer is not None:
                self._timer.cancel()
                self._timer = None
        if previous is not None and previous is not connection:
            log.info("client %s replaces %s", connection.peer, previous.peer)
            self.session.detach(previous.send)
            previous.close()

    def _ended(self, connection: _Connection):
        with self._lock:
            self._connections.discard(connection)
            was_active = connection is self._active
            if was_active:
                self._active = None
        if not was_active:
            return
        self.session.detach(connection.send)
        if self._exit_grace is not None and not self._stopped.is_set():
            with self._lock:
                self._timer = threading.Timer(self._exit_grace, self._grace_over)
                self._timer.daemon = True
                self._timer.start()

    def _grace_over(self):
        with self._lock:
            gone = self._active is None
        if gone:
            log.info("the client did not come back; stopping")
            self.stop(0)


def app(
    main: Callable[[Page], Any],
    *,
    port: int | None = None,
    host: str | None = None,
    exit_grace: float | None = None,
    allowed_origins: tuple[str, ...] = (),
) -> None:
    """Runs a Torvo app: serves `main(page)` until the app ends.

    The port is TORVO_SERVER_PORT when the client started the app, else
    `port`, else 8550. `host` defaults to the loopback interface; give
    "0.0.0.0" to serve clients on other machines. Started by the client, the
    app ends when the client has been gone for a few seconds; the process
    then ends with the exit code given to page.exit() (0 by default).
    """
    environment = Environment.read()
    if environment.server_port is not None:
        port = environment.server_port
    elif port is None:
        port = DEFAULT_PORT
    under_client = environment.under_client
    if exit_grace is None and under_client:
        exit_grace = CLIENT_GRACE_SECONDS
    server = Server(
        main,
        host=host or "127.0.0.1",
        port=port,
        exit_grace=exit_grace,
        allowed_origins=allowed_origins,
        trace_file=os.environ.get("TORVO_TRACE_FILE") or None,
    )
    server.start()
    if not under_client:
        print(f"Serving at {server.url} and {server.web_url}", file=sys.stderr, flush=True)
    try:
        code = server.wait()
    except KeyboardInterrupt:
        server.stop(0)
        code = 0
    if code:
        sys.exit(code)
        # Under the client's start-up script sys.exit reports the code and
        # returns; end the process here.
        os._exit(code)
