"""Test helpers: a stand-in for the desktop client that speaks the wire
protocol over a real socket, and a model of the client's control tree that
applies the messages the way the client's store does."""

from __future__ import annotations

import json
import queue
import socket
import struct
import threading


class TreeError(Exception):
    """A message the client's store would reject as a whole."""


class ClientTree:
    """The client's control map and the tree operations applied to it."""

    def __init__(self):
        self.controls: dict[str, dict] = {}

    def replace(self, controls: dict):
        self.controls = {k: dict(v) for k, v in controls.items()}

    def _descendants(self, control_id):
        result = []
        for child in self.controls[control_id]["c"] if control_id in self.controls else []:
            result.append(child)
            result.extend(self._descendants(child))
        return result

    def add(self, payload, controls):
        items = payload["controls"]
        if not items:
            return
        anchor = items[0]["p"]
        for item in items:
            _check_control(item)
            previous = controls.get(item["i"])
            item = dict(item)
            if previous is not None:
                item["c"] = list(previous["c"])
            controls[item["i"]] = item
            if item["p"] == anchor and previous is None:
                parent = controls.get(anchor)
                if parent is None:
                    raise TreeError(f"parent {anchor} absent")
                children = list(parent["c"])
                if "at" in item:
                    at = int(item["at"])
                    if not 0 <= at <= len(children):
                        raise TreeError(f"at {at} out of range")
                    children.insert(at, item["i"])
                else:
                    children.append(item["i"])
                controls[anchor] = dict(parent, c=children)
        self._remove(payload.get("trimIDs", []), controls)

    def _remove(self, ids, controls):
        for control_id in ids:
            control = controls.get(control_id)
            if control is None:
                raise TreeError(f"removed control {control_id} absent")
            saved, self.controls = self.controls, controls
            for gone in self._descendants(control_id):
                controls.pop(gone, None)
            self.controls = saved
            del controls[control_id]
            parent = controls.get(control["p"])
            if parent is None:
                raise TreeError(f"parent of {control_id} absent")
            controls[control["p"]] = dict(parent, c=[c for c in parent["c"] if c != control_id])

    def _change(self, props, controls):
        for change in props:
            control = controls.get(change["i"])
            if control is None:
                continue
            control = dict(control)
            for key, value in change.items():
                if key == "i":
                    continue
                if not isinstance(value, str):
                    raise TreeError("attribute value not text")
                if value == "":
                    control.pop(key, None)
                else:
                    control[key] = value
            controls[change["i"]] = control

    def apply(self, action, payload):
        """Applies one message; a failing message leaves the map unchanged."""
        controls = dict(self.controls)
        self._apply(action, payload, controls)
        self.controls = controls

    def _apply(self, action, payload, controls):
        if action == "addPageControls":
            self.add(payload, controls)
        elif action == "removeControl":
            self._remove(payload["ids"], controls)
        elif action == "updateControlProps":
            self._change(payload["props"], controls)
        elif action == "pageControlsBatch":
            for inner in payload:
                if inner["action"] in ("addPageControls", "removeControl", "updateControlProps"):
                    self._apply(inner["action"], inner["payload"], controls)
        else:
            raise TreeError(f"unexpected action {action}")

    def attrs(self, control_id):
        return {k: v for k, v in self.controls[control_id].items() if k not in "iptcn"}

    def shape(self, control_id="page"):
        """(type, slot, attrs without "at", children shapes): for comparisons."""
        control = self.controls[control_id]
        attrs = {k: v for k, v in self.attrs(control_id).items() if k != "at"}
        return (
            control["t"],
            control.get("n"),
            attrs,
            [self.shape(child) for child in control["c"]],
        )


def _check_control(item):
    for key in ("i", "p", "t", "c"):
        if key not in item:
            raise TreeError(f"control without {key!r}")
    for key, value in item.items():
        if key not in "iptcn" and not isinstance(value, str):
            raise TreeError(f"attribute {key} is not text")


def python_shape(control):
    """The same shape, read from the Python side's objects."""
    return (
        control.type,
        control.slot,
        control.attrs,
        [python_shape(child) for child in control.children],
    )


class StubClient:
    """Connects like the client, registers, and records what arrives."""

    def __init__(self, port, host="127.0.0.1"):
        self.sock = socket.create_connection((host, port), timeout=10)
        self.tree = ClientTree()
        self.session_id = ""
        self.messages: queue.Queue = queue.Queue()
        self.frames: list[dict] = []
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        buffer = b""
        try:
            while True:
                data = self.sock.recv(65536)
                if not data:
                    break
                buffer += data
                while len(buffer) >= 4:
                    (n,) = struct.unpack(">I", buffer[:4])
                    if len(buffer) < 4 + n:
                        break
                    text = buffer[4 : 4 + n].decode("latin-1")  # one byte per character
                    buffer = buffer[4 + n :]
                    self.messages.put(json.loads(text))
        except OSError:
            pass
        self.messages.put(None)

    def send_raw(self, data: bytes):
        self.sock.sendall(data)

    def send(self, action, payload):
        data = json.dumps({"action": action, "payload": payload}).encode("utf-8")
        self.sock.sendall(struct.pack(">I", len(data)) + data)

    def receive(self, timeout=5.0):
        """The next message, applied to the tree; None when the server left."""
        message = self.messages.get(timeout=timeout)
        if message is None:
            return None
        self.frames.append(message)
        action, payload = message["action"], message["payload"]
        if action == "registerWebClient":
            self.session_id = payload["session"]["id"]
            self.tree.replace(payload["session"]["controls"])
        elif action in ("addPageControls", "removeControl", "updateControlProps", "pageControlsBatch"):
            self.tree.apply(action, payload)
        return message

    def expect_none(self, wait=0.2):
        try:
            message = self.messages.get(timeout=wait)
        except queue.Empty:
            return
        raise AssertionError(f"unexpected message {message}")

    def register(self, session_id=None, **extra):
        request = {
            "pageName": "",
            "pageRoute": "/",
            "pageWidth": "800.0",
            "pageHeight": "600.0",
            "windowWidth": "816.0",
            "windowHeight": "639.0",
            "windowTop": "10.0",
            "windowLeft": "20.0",
            "isPWA": "false",
            "isWeb": "false",
            "isDebug": "false",
            "platform": "linux",
            "platformBrightness": "light",
            "media": json.dumps({"padding": {}, "view_padding": {}, "view_insets": {}}),
            "sessionId": self.session_id if session_id is None else session_id,
        }
        request.update(extra)
        self.send("registerWebClient", request)
        message = self.receive()
        assert message["action"] == "registerWebClient", message
        return message["payload"]

    def event(self, target, name, data=""):
        self.send("pageEventFromWeb", {"eventTarget": target, "eventName": name, "eventData": data})

    def set_props(self, control_id, **props):
        self.tree.apply("updateControlProps", {"props": [dict(i=control_id, **props)]})
        self.send("updateControlProps", {"props": [dict(i=control_id, **props)]})

    def find(self, type_name, **attrs):
        """Id of the first control of this type with these attributes."""
        for control_id, control in self.tree.controls.items():
            if control["t"] == type_name and all(control.get(k) == v for k, v in attrs.items()):
                return control_id
        raise KeyError(f"no {type_name} with {attrs}")

    def find_key(self, name):
        """Id of the control whose "key" attribute is "test:" + name."""
        return self.find_attrs(key="test:" + name)

    def find_attrs(self, **attrs):
        for control_id, control in self.tree.controls.items():
            if all(control.get(k) == v for k, v in attrs.items()):
                return control_id
        raise KeyError(f"no control with {attrs}")

    def close(self):
        try:
            self.sock.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        self.sock.close()
