"""The library against a client stand-in over real sockets."""

import asyncio
import base64
import json
import os
import random
import socket
import struct
import threading
import unittest

import torvo
from torvo import websocket
from torvo.testing import StubClient, python_shape


class ServerCase(unittest.TestCase):
    """Starts a server for `main` on a free port; `self.ready` is set when
    main has returned."""

    def start(self, main=None, **options):
        self.ready = threading.Event()

        def run(page):
            self.page = page
            if main is not None:
                main(page)
            self.ready.set()

        self.server = torvo.Server(run, port=0, **options).start()
        self.addCleanup(self.server.stop)
        return self.server

    def connect(self):
        client = StubClient(self.server.port)
        self.addCleanup(client.close)
        return client

    def connect_and_wait(self, client=None):
        """Registers and applies what main sent until the trees agree."""
        client = client or self.connect()
        client.register()
        self.assertTrue(self.ready.wait(5))
        self.sync(client)
        return client

    def sync(self, client):
        """Receives messages until the client's tree equals the Python one."""
        for _ in range(50):
            if client.tree.shape() == python_shape(self.page):
                return
            client.receive()
        self.assertEqual(client.tree.shape(), python_shape(self.page))

    def call_soon(self, fn):
        """Runs fn on another thread (as an event handler would) and returns
        a holder of its result or exception."""
        holder = {}

        def run():
            try:
                holder["result"] = fn()
            except Exception as error:  # handed to the test
                holder["error"] = error

        thread = threading.Thread(target=run)
        thread.start()
        holder["thread"] = thread
        return holder


class RegistrationTest(ServerCase):
    def test_first_registration_gets_tree_and_page_attributes_then_main_runs(self):
        calls = []
        self.start(lambda page: (calls.append(1), page.add(torvo.Text("hello"))))
        client = self.connect()
        payload = client.register()
        self.assertFalse(payload["appInactive"])
        controls = payload["session"]["controls"]
        page = controls["page"]
        self.assertEqual((page["t"], page["p"]), ("page", ""))
        self.assertEqual(page["width"], "800.0")
        self.assertEqual(page["windowleft"], "20.0")
        self.assertEqual(page["route"], "/")
        self.assertEqual([controls[c]["t"] for c in page["c"]], ["view"])
        self.assertTrue(self.ready.wait(5))
        self.sync(client)
        self.assertEqual(self.page.client_platform, "linux")
        self.assertIsNone(self.page.platform)  # the page's own attribute stays unset
        self.assertEqual(self.page.width, 800.0)
        self.assertEqual(calls, [1])

    def test_reregistration_with_same_session_resends_current_tree(self):
        self.start(lambda page: page.add(torvo.Text("one")))
        first = self.connect_and_wait()
        session_id = first.session_id
        first.close()
        self.page.add(torvo.Text("two"))  # while no client is connected
        self.page.window.height = 500  # a request not sent yet
        second = self.connect()
        payload = second.register(session_id, pageWidth="900.0", windowHeight="700.0")
        # the client's present size is taken, the app's pending request kept
        self.assertEqual(second.tree.attrs("page")["width"], "900.0")
        self.assertEqual(second.tree.attrs("page")["windowheight"], "500")
        self.assertEqual(payload["session"]["id"], session_id)
        self.assertEqual(second.tree.shape(), python_shape(self.page))
        texts = [c["value"] for c in second.tree.controls.values() if c["t"] == "text"]
        self.assertEqual(sorted(texts), ["one", "two"])
        # the session goes on: handlers still work on the new connection
        clicked = threading.Event()
        button = torvo.ElevatedButton("b", on_click=lambda e: clicked.set())
        self.page.add(button)
        self.sync(second)
        second.event(button.id, "click")
        self.assertTrue(clicked.wait(5))

    def test_serves_on_the_ipv6_loopback(self):
        server = torvo.Server(None, host="::1", port=0).start()
        self.addCleanup(server.stop)
        self.assertEqual(server.url, f"tcp://[::1]:{server.port}")
        client = StubClient(server.port, host="::1")
        self.addCleanup(client.close)
        self.assertEqual(client.register()["session"]["id"], server.session.id)

    def test_new_connection_replaces_the_old_one(self):
        self.start()
        first = self.connect_and_wait()
        second = self.connect()
        second.register("")
        self.assertEqual(second.session_id, first.session_id)
        # the old connection is closed by the server
        while first.receive() is not None:
            pass


class UpdateTest(ServerCase):
    def test_update_sends_only_what_changed(self):
        a, b = torvo.Text("a"), torvo.Text("b", color="red")
        self.start(lambda page: page.add(a, b))
        client = self.connect_and_wait()
        b.value = "B"
        b.color = None
        self.page.update()
        message = client.receive()
        self.assertEqual(
            message,
            {"action": "updateControlProps", "payload": {"props": [{"i": b.id, "color": "", "value": "B"}]}},
        )
        self.page.update()  # nothing changed: nothing is sent
        client.expect_none()

        # A change the app made but has not sent yet outlives a report from the client.
        applied = threading.Event()
        b.on("ping", lambda e: applied.set())
        b.value = "from the app"
        client.set_props(b.id, value="from the client")
        client.event(b.id, "ping")
        self.assertTrue(applied.wait(5))
        self.page.update()
        self.assertEqual(client.receive()["payload"]["props"][0]["value"], "from the app")

        c = torvo.Text("c")
        self.page.controls.insert(0, c)
        self.page.controls.append(torvo.Text("d"))
        self.page.update()
        message = client.receive()
        self.assertEqual(message["action"], "addPageControls")  # one parent: one message
        entries = message["payload"]["controls"]
        self.assertEqual(entries[0]["i"], c.id)
        self.assertEqual(entries[0]["at"], "0")
        self.assertNotIn("at", entries[1])  # appended
        self.assertEqual(client.tree.shape(), python_shape(self.page))

        self.page.remove(a)
        self.assertEqual(client.receive()["payload"], {"ids": [a.id]})

    def test_several_changes_go_as_one_batch(self):
        row = torvo.Row([torvo.Text("x")])
        self.start(lambda page: page.add(row, torvo.Column([torvo.Text("y")])))
        client = self.connect_and_wait()
        row.controls.append(torvo.Text("z"))
        self.page.controls[1].controls.clear()
        row.spacing = 4
        self.page.update()
        message = client.receive()
        self.assertEqual(message["action"], "pageControlsBatch")
        self.assertEqual(
            [inner["action"] for inner in message["payload"]],
            ["removeControl", "addPageControls", "updateControlProps"],
        )
        self.assertEqual(client.tree.shape(), python_shape(self.page))

    def test_random_edits_keep_the_client_tree_equal(self):
        # Moves, reparenting, named children and nested additions, checked
        # against the client's own tree operations after every update.
        rng = random.Random(7)
        self.start()
        client = self.connect_and_wait()
        containers = [self.page.view]
        for step in range(150):
            parent = rng.choice(containers)
            kids = parent.controls
            choice = rng.random()
            if choice < 0.3 or not kids:
                new = rng.choice([torvo.Column, torvo.Row])([torvo.Text(str(step))])
                containers.append(new)
                kids.insert(rng.randint(0, len(kids)), new)
            elif choice < 0.45:
                kids.insert(rng.randint(0, len(kids)), kids.pop(rng.randrange(len(kids))))
            elif choice < 0.55:
                kids.reverse()
            elif choice < 0.65:
                gone = kids.pop(rng.randrange(len(kids)))
                alive = [c for c in containers if c is not gone and not _inside(c, gone)]
                rng.choice(alive).controls.append(gone)  # moved to another parent
            elif choice < 0.75:
                gone = kids.pop(rng.randrange(len(kids)))
                containers = [c for c in containers if c is not gone and not _inside(c, gone)]
            elif choice < 0.85:
                parent.set_child("leading", torvo.Text(f"lead {step}") if rng.random() < 0.7 else None)
            else:
                target = rng.choice(kids)
                target.set("tooltip", rng.choice([None, "tip", f"t{step}"]))
            self.page.update()
            self.sync(client)

    def test_a_control_in_two_places_is_refused(self):
        text = torvo.Text("twice")
        self.start()
        self.connect_and_wait()
        self.page.controls.extend([text, torvo.Row([text])])
        with self.assertRaises(ValueError):
            self.page.update()


def _inside(control, ancestor):
    return any(child is control or _inside(control, child) for child in ancestor.children)


class EventTest(ServerCase):
    def test_written_back_value_is_visible_to_the_change_handler(self):
        seen = []
        done = threading.Event()
        field = torvo.TextField(on_change=lambda e: (seen.append((e.data, e.control.value)), done.set()))
        box = torvo.Checkbox("c")
        self.start(lambda page: page.add(field, box))
        client = self.connect_and_wait()
        self.assertEqual(client.tree.attrs(field.id)["onchange"], "true")
        client.set_props(field.id, value="abc")
        client.event(field.id, "change", "abc")
        self.assertTrue(done.wait(5))
        self.assertEqual(seen, [("abc", "abc")])
        resized, sizes = threading.Event(), []
        self.page.on_resized = lambda e: (sizes.append(e.json()), resized.set())
        self.page.update()
        self.sync(client)
        client.set_props(box.id, value="true")
        client.set_props("page", width="1024.0", windowmaximized="true")
        client.event("page", "resized", json.dumps({"width": 1024.0, "height": 700.0}))
        self.assertTrue(resized.wait(5))
        self.assertEqual(sizes, [{"width": 1024.0, "height": 700.0}])
        self.assertIs(box.value, True)
        self.assertEqual(self.page.width, 1024.0)
        self.assertIs(self.page.window.maximized, True)
        # what the client wrote is not echoed back
        self.page.update()
        client.expect_none()

    def test_bad_input_is_dropped_and_the_session_goes_on(self):
        clicked = threading.Event()
        button = torvo.ElevatedButton("b", on_click=lambda e: clicked.set())
        self.start(lambda page: page.add(button))
        client = self.connect_and_wait()

        def raw(text):
            data = text.encode()
            client.send_raw(struct.pack(">I", len(data)) + data)

        logs = self.enterContext(self.assertLogs("torvo", "WARNING"))
        raw("not json")
        raw("[1, 2]")
        raw('{"action": "noSuchAction", "payload": {}}')
        raw('{"action": "pageEventFromWeb", "payload": {"eventTarget": 5}}')
        raw('{"action": "updateControlProps", "payload": {"props": [{"i": "nope", "value": "x"}]}}')
        raw('{"action": "updateControlProps", "payload": {"props": [{"i": "page", "value": 3}]}}')
        client.event("no-such-control", "click")
        client.event("page", "invoke_method_result", "garbage")
        client.send_raw(struct.pack(">I", 0))
        client.event(button.id, "click")
        self.assertTrue(clicked.wait(5))
        self.assertNotIn("value", self.page.attrs)
        self.assertEqual(len(logs.records), 8)

    def test_failing_handler_is_logged_and_the_next_async_one_runs(self):
        done = threading.Event()

        def fail(e):
            raise RuntimeError("boom")

        a = torvo.ElevatedButton("a", on_click=fail)
        async def later(e):
            await asyncio.sleep(0)
            done.set()

        b = torvo.ElevatedButton("b", on_click=later)
        self.start(lambda page: page.add(a, b))
        client = self.connect_and_wait()
        with self.assertLogs("torvo", "ERROR"):
            client.event(a.id, "click")
            client.event(b.id, "click")
            self.assertTrue(done.wait(5))

    def test_main_that_raises_crashes_the_session_with_its_message(self):
        server = torvo.Server(lambda page: 1 / 0, port=0).start()
        self.addCleanup(server.stop)
        client = StubClient(server.port)
        self.addCleanup(client.close)
        with self.assertLogs("torvo", "ERROR"):
            client.register()
            message = client.receive()
        self.assertEqual(message["action"], "sessionCrashed")
        self.assertIn("ZeroDivisionError", message["payload"]["message"])


class MethodTest(ServerCase):
    def test_results_errors_and_timeouts(self):
        self.start()
        client = self.connect_and_wait()
        cases = [
            ("ok", {"result": "42", "error": None}, "42", None),
            ("none", {"result": None, "error": None}, None, None),
            ("fails", {"result": None, "error": "no clipboard"}, None, torvo.MethodError),
        ]
        for label, answer, expected, error in cases:
            with self.subTest(label):
                call = self.call_soon(lambda: self.page.invoke_method("getClipboard"))
                message = client.receive()
                payload = message["payload"]
                self.assertEqual(message["action"], "invokeMethod")
                self.assertEqual((payload["methodName"], payload["controlId"], payload["arguments"]),
                                 ("getClipboard", "", {}))
                client.event("page", "invoke_method_result",
                             json.dumps(dict(answer, method_id=payload["methodId"])))
                call["thread"].join(5)
                if error:
                    self.assertIsInstance(call["error"], error)
                    self.assertEqual(str(call["error"]), "no clipboard")
                else:
                    self.assertEqual(call["result"], expected)

        with self.assertRaises(TimeoutError):
            self.page.invoke_method("getClipboard", timeout=0.1)
        client.receive()
        # a control method carries the control id and text arguments
        text = torvo.Text("t")
        self.page.add(text)
        self.sync(client)
        text.invoke_method("focus", {"n": 3, "on": True}, wait_for_result=False)
        payload = client.receive()["payload"]
        self.assertEqual((payload["controlId"], payload["arguments"]), (text.id, {"n": "3", "on": "true"}))

    def test_client_storage_decodes_json_results(self):
        self.start()
        client = self.connect_and_wait()
        call = self.call_soon(lambda: self.page.client_storage.get("k"))
        payload = client.receive()["payload"]
        self.assertEqual((payload["methodName"], payload["arguments"]), ("clientStorage:get", {"key": "k"}))
        client.event("page", "invoke_method_result",
                     json.dumps({"method_id": payload["methodId"], "result": '"abc"', "error": None}))
        call["thread"].join(5)
        self.assertEqual(call["result"], "abc")

    def test_a_pending_call_fails_when_the_client_leaves(self):
        self.start()
        client = self.connect_and_wait()
        call = self.call_soon(lambda: self.page.invoke_method("getClipboard"))
        client.receive()
        client.close()
        call["thread"].join(5)
        self.assertIsInstance(call["error"], ConnectionError)
        with self.assertRaises(ConnectionError):
            self.page.invoke_method("getClipboard")


class LifecycleTest(ServerCase):
    def test_exit_code_from_a_handler(self):
        button = torvo.ElevatedButton("quit", on_click=lambda e: e.page.exit(3))
        self.start(lambda page: page.add(button))
        client = self.connect_and_wait()
        client.event(button.id, "click")
        self.assertEqual(self.server.wait(5), 3)

    def test_stops_when_the_client_stays_away(self):
        self.start(exit_grace=0.2)
        client = self.connect_and_wait()
        self.assertIsNone(self.server.wait(0.3))  # connected: keeps running
        client.close()
        self.assertEqual(self.server.wait(5), 0)

    def test_comes_back_within_the_grace_time(self):
        self.start(exit_grace=0.5)
        client = self.connect_and_wait()
        client.close()
        again = self.connect()
        again.register(client.session_id)
        self.assertIsNone(self.server.wait(1.0))


class WebSocketTest(ServerCase):
    def handshake(self, path="/ws", origin=None):
        sock = socket.create_connection(("127.0.0.1", self.server.port), timeout=5)
        self.addCleanup(sock.close)
        key = base64.b64encode(os.urandom(16)).decode()
        head = (f"GET {path} HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                f"Sec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n")
        if origin:
            head += f"Origin: {origin}\r\n"
        sock.sendall((head + "\r\n").encode())
        response = b""
        while b"\r\n\r\n" not in response:
            chunk = sock.recv(4096)
            if not chunk:
                break
            response += chunk
        return sock, response, key

    def send_ws(self, sock, text, fragments=1):
        data = text.encode()
        size = -(-len(data) // fragments)
        pieces = [data[i:i + size] for i in range(0, len(data), size)]
        for index, piece in enumerate(pieces):
            opcode = 0x1 if index == 0 else 0x0
            fin = 0x80 if index == len(pieces) - 1 else 0
            mask = os.urandom(4)
            masked = bytes(b ^ mask[i % 4] for i, b in enumerate(piece))
            n = len(piece)
            head = bytes([fin | opcode]) + (bytes([0x80 | n]) if n < 126 else bytes([0x80 | 126]) + struct.pack(">H", n))
            sock.sendall(head + mask + masked)

    def read_ws(self, sock):
        def take(n):
            data = b""
            while len(data) < n:
                chunk = sock.recv(n - len(data))
                if not chunk:
                    raise EOFError
                data += chunk
            return data

        b0, b1 = take(2)
        n = b1 & 0x7F
        if n == 126:
            (n,) = struct.unpack(">H", take(2))
        elif n == 127:
            (n,) = struct.unpack(">Q", take(8))
        return json.loads(take(n))

    def test_register_over_websocket_on_the_same_port(self):
        self.start(lambda page: page.add(torvo.Text("over the web")))
        sock, response, key = self.handshake("/app/ws")
        self.assertTrue(response.startswith(b"HTTP/1.1 101"))
        self.assertIn(websocket.accept_key(key).encode(), response)
        request = {"sessionId": "", "pageRoute": "/", "platform": "linux"}
        self.send_ws(sock, json.dumps({"action": "registerWebClient", "payload": request}), fragments=3)
        reply = self.read_ws(sock)
        self.assertEqual(reply["action"], "registerWebClient")
        self.assertTrue(self.ready.wait(5))
        message = self.read_ws(sock)
        self.assertEqual(message["action"], "addPageControls")
        self.assertEqual(message["payload"]["controls"][0]["value"], "over the web")

    def test_browser_origins_are_refused_unless_allowed(self):
        self.start(allowed_origins=("https://ok.example",))
        with self.assertLogs("torvo", "WARNING"):
            _, refused, _ = self.handshake(origin="https://evil.example")
        self.assertTrue(refused.startswith(b"HTTP/1.1 403"))
        _, allowed, _ = self.handshake(origin="https://ok.example")
        self.assertTrue(allowed.startswith(b"HTTP/1.1 101"))


if __name__ == "__main__":
    unittest.main()
