"""One client session: the control tree as the client has it, diffs, events
and method calls."""

from __future__ import annotations

import asyncio
import inspect
import itertools
import json
import logging
import queue
import threading
import uuid
from dataclasses import dataclass, field
from typing import Any, Callable

from . import protocol
from .controls import Control, Event
from .page import Page

log = logging.getLogger("torvo")


class MethodError(Exception):
    """A method invoked on the client failed; the message is the client's."""


@dataclass
class _Sent:
    """What the client holds for one control after our last message."""

    parent: str
    slot: str | None
    children: list[str]
    attrs: dict[str, str] = field(default_factory=dict)


class _Pending:
    def __init__(self):
        self.done = threading.Event()
        self.result: str | None = None
        self.error: str | None = None
        self.lost = False


def control_json(control: Control, parent_id: str) -> dict:
    data = {"i": control.id, "p": parent_id, "t": control.type}
    if control.slot is not None:
        data["n"] = control.slot
    data["c"] = [child.id for child in control.children]
    data.update(control._attrs)
    return data


class Session:
    """Holds the page of one client session and keeps the client's copy equal.

    `send` is set while a client is registered; it takes one message dict.
    Messages from the client arrive through `handle()`, on the connection's
    thread; event handlers run one at a time on the session's own thread.
    """

    def __init__(
        self,
        main: Callable[[Page], Any] | None,
        on_exit: Callable[[int], None] = lambda code: None,
        session_id: str | None = None,
    ):
        self.id = session_id or uuid.uuid4().hex
        self.page = Page(self)
        self._main = main
        self._on_exit = on_exit
        self._lock = threading.RLock()
        self._send: Callable[[dict], None] | None = None
        self._sent: dict[str, _Sent] = {}
        self._controls: dict[str, Control] = {"page": self.page}
        self._pending: dict[str, _Pending] = {}
        self._method_ids = itertools.count(1)
        self._events: queue.Queue = queue.Queue()
        self._started = False
        threading.Thread(target=self._dispatch_events, name="torvo-events", daemon=True).start()

    # the tree -----------------------------------------------------------

    def _walk(self) -> list[tuple[Control, str]]:
        """Every control from the page down, pre-order, with its parent id."""
        order: list[tuple[Control, str]] = []
        seen: set[str] = set()
        stack: list[tuple[Control, str]] = [(self.page, "")]
        while stack:
            control, parent_id = stack.pop()
            if control.id in seen:
                raise ValueError(f"{control!r} is in the tree twice; a control has one parent")
            seen.add(control.id)
            object.__setattr__(control, "_page", self.page)
            order.append((control, parent_id))
            stack.extend((child, control.id) for child in reversed(control.children))
        self._controls = {control.id: control for control, _ in order}
        return order

    def _full_tree(self) -> dict[str, dict]:
        """The whole tree in its wire form; the client's copy starts over."""
        tree = {}
        self._sent = {}
        for control, parent_id in self._walk():
            tree[control.id] = control_json(control, parent_id)
            self._sent[control.id] = _Sent(
                parent_id, control.slot, [c.id for c in control.children], dict(control._attrs)
            )
        return tree

    def _diff(self) -> list[dict]:
        """Messages that turn the client's copy into the current tree."""
        order = self._walk()
        sent = self._sent
        removed: list[str] = []

        def remove(control_id: str):
            record = sent.get(control_id)
            if record is None:
                return
            removed.append(control_id)
            parent = sent.get(record.parent)
            if parent is not None:
                parent.children.remove(control_id)
            stack = [control_id]
            while stack:
                gone = sent.pop(stack.pop(), None)
                if gone is not None:
                    stack.extend(gone.children)

        # Removals: children that left their parent, changed their child name,
        # or moved against their siblings (there is no move message).
        for control, parent_id in order:
            record = sent.get(control.id)
            if record is None:
                continue
            if record.parent != parent_id or record.slot != control.slot:
                remove(control.id)
                continue
            new_ids = [child.id for child in control.children]
            new_set = set(new_ids)
            for child_id in list(record.children):
                if child_id not in new_set:
                    remove(child_id)
            position = {child_id: i for i, child_id in enumerate(record.children)}
            kept = [child_id for child_id in new_ids if child_id in position]
            keep = _longest_increasing([position[child_id] for child_id in kept])
            for i, child_id in enumerate(kept):
                if i not in keep:
                    remove(child_id)

        # Additions: one message per parent with new children, each placed at
        # its index ("at") unless it goes last, followed by its descendants.
        added: list[dict] = []
        for control, parent_id in order:
            record = sent.get(control.id)
            if record is None:
                continue
            current = record.children
            entries: list[dict] = []
            descendants: list[dict] = []
            for index, child in enumerate(control.children):
                if child.id in sent:
                    continue
                entry = control_json(child, control.id)
                if index < len(current):
                    entry["at"] = str(index)
                current.insert(index, child.id)
                entries.append(entry)
                sent[child.id] = _Sent(
                    control.id, child.slot, [c.id for c in child.children], dict(child._attrs)
                )
                stack = [(c, child.id) for c in reversed(child.children)]
                while stack:
                    node, node_parent = stack.pop()
                    descendants.append(control_json(node, node_parent))
                    sent[node.id] = _Sent(
                        node_parent, node.slot, [c.id for c in node.children], dict(node._attrs)
                    )
                    stack.extend((c, node.id) for c in reversed(node.children))
            if entries:
                added.append({"controls": entries + descendants, "trimIDs": []})

        # Attribute changes of controls the client already had.
        changes: list[dict] = []
        for control, _ in order:
            record = sent[control.id]
            if record.attrs == control._attrs:
                continue
            change: dict[str, str] = {"i": control.id}
            for key in record.attrs:
                if key not in control._attrs:
                    change[key] = ""
            for key, value in control._attrs.items():
                if record.attrs.get(key) != value:
                    change[key] = value
            record.attrs = dict(control._attrs)
            changes.append(change)

        messages = []
        if removed:
            messages.append(protocol.envelope(protocol.REMOVE_CONTROL, {"ids": removed}))
        messages.extend(protocol.envelope(protocol.ADD_PAGE_CONTROLS, p) for p in added)
        if changes:
            messages.append(protocol.envelope(protocol.UPDATE_CONTROL_PROPS, {"props": changes}))
        return messages

    def update(self):
        """Sends the changes since the last update as one message (a batch
        when there are several). Without a client nothing is sent: the next
        registration gets the whole tree."""
        with self._lock:
            if self._send is None:
                self._walk()
                return
            messages = self._diff()
            if not messages:
                return
            if len(messages) == 1:
                self._send(messages[0])
            else:
                self._send(protocol.envelope(protocol.PAGE_CONTROLS_BATCH, messages))

    # messages from the client --------------------------------------------

    def handle(self, action: str, payload: Any, send: Callable[[dict], None]):
        """One message from the client on the connection whose sender is
        `send`. Unreadable messages raise ProtocolError; the caller logs them."""
        if action == protocol.REGISTER_WEB_CLIENT:
            self._register(_object(payload), send)
        elif action == protocol.UPDATE_CONTROL_PROPS:
            props = _object(payload).get("props")
            if not isinstance(props, list):
                raise protocol.ProtocolError("updateControlProps without a props list")
            # In line with the events: a handler sees the values as they
            # were when its event was sent.
            self._events.put((self._update_props, (props,)))
        elif action == protocol.PAGE_EVENT_FROM_WEB:
            self._page_event(_object(payload))
        else:
            raise protocol.ProtocolError(f"unexpected action {action!r}")

    def _register(self, request: dict, send: Callable[[dict], None]):
        texts = {k: v for k, v in request.items() if isinstance(v, str)}
        with self._lock:
            first = not self._started
            self._started = True
            self._send = send
            page = self.page
            object.__setattr__(page, "client_platform", texts.get("platform", page.client_platform))
            # Every registration reports the client's present geometry, route
            # and media, which may have changed while it was away; a value the
            # app set and has not sent yet is its request and stays.
            sent = self._sent.get("page")
            for key, attr in _REGISTRATION_ATTRS:
                pending = sent is not None and page._attrs.get(attr) != sent.attrs.get(attr)
                if texts.get(key) and not pending:
                    page._attrs[attr] = texts[key]
            if not first and texts.get("sessionId") not in ("", self.id):
                log.info("client registered with unknown session %r", texts.get("sessionId"))
            tree = self._full_tree()
            send(
                protocol.envelope(
                    protocol.REGISTER_WEB_CLIENT,
                    {"session": {"id": self.id, "controls": tree}, "appInactive": False, "error": None},
                )
            )
        if first and self._main is not None:
            threading.Thread(target=self._run_main, name="torvo-main", daemon=True).start()

    def _update_props(self, props: list):
        with self._lock:
            for change in props:
                if not isinstance(change, dict) or not all(isinstance(v, str) for v in change.values()):
                    log.warning("dropped a malformed attribute change: %r", change)
                    continue
                control = self._controls.get(change.get("i", ""))
                if control is None:
                    log.warning("attribute change for unknown control %r", change.get("i"))
                    continue
                record = self._sent.get(control.id)
                for key, value in change.items():
                    if key == "i":
                        continue
                    key = key.lower()
                    # A value the app set and has not sent yet is its request and stays; the
                    # client's report only tells what the client now has.
                    pending = record is not None and control._attrs.get(key) != record.attrs.get(key)
                    for attrs in (None if pending else control._attrs, record.attrs if record else None):
                        if attrs is None:
                            continue
                        if value == "":
                            attrs.pop(key, None)
                        else:
                            attrs[key] = value

    def _page_event(self, payload: dict):
        target = payload.get("eventTarget")
        name = payload.get("eventName")
        data = payload.get("eventData", "")
        if not all(isinstance(v, str) for v in (target, name, data)):
            raise protocol.ProtocolError("pageEventFromWeb with non-text members")
        if target == "page" and name == "invoke_method_result":
            self._method_result(data)
            return
        self._events.put((self._dispatch, (target, name, data)))

    def _method_result(self, data: str):
        try:
            result = json.loads(data)
            method_id = result["method_id"]
        except (ValueError, KeyError, TypeError):
            log.warning("unreadable method result: %r", data)
            return
        with self._lock:
            pending = self._pending.pop(method_id, None)
        if pending is None:
            if result.get("error"):
                log.warning("method %s failed: %s", method_id, result.get("error"))
            return
        pending.result = result.get("result")
        pending.error = result.get("error")
        pending.done.set()

    # running the app ------------------------------------------------------

    def _run_main(self):
        try:
            _call(self._main, self.page)
        except SystemExit as stop:
            self.request_exit(_exit_code(stop))
        except Exception as error:  # the app's own failure: show it
            log.exception("the app's main function failed")
            self.crash(f"{type(error).__name__}: {error}")

    def _dispatch_events(self):
        while True:
            work, arguments = self._events.get()
            work(*arguments)

    def _dispatch(self, target: str, name: str, data: str):
        with self._lock:
            control = self._controls.get(target)
        if control is None:
            log.warning("event %r for unknown control %r", name, target)
            return
        for handler in control.handlers(name):
            try:
                _call(handler, Event(control, name, data, self.page))
            except SystemExit as stop:
                self.request_exit(_exit_code(stop))
            except Exception:
                log.exception("handler of %r on %s failed", name, control.id)

    def crash(self, message: str):
        """Tells the client the session failed; it shows the message."""
        with self._lock:
            if self._send is not None:
                self._send(protocol.envelope(protocol.SESSION_CRASHED, {"message": message}))

    def request_exit(self, code: int):
        self._on_exit(code)

    def detach(self, send: Callable[[dict], None]):
        """The connection with this sender ended."""
        with self._lock:
            if self._send != send:  # bound methods: compare, not identity
                return
            self._send = None
            pending, self._pending = self._pending, {}
        for call in pending.values():
            call.lost = True
            call.done.set()

    @property
    def connected(self) -> bool:
        return self._send is not None

    def invoke_method(self, method, arguments, control_id, wait_for_result, timeout):
        texts = {}
        for key, value in arguments.items():
            text = protocol.to_text(value)
            if text is not None:
                texts[key] = text
        method_id = str(next(self._method_ids))
        call = _Pending()
        with self._lock:
            if self._send is None:
                raise ConnectionError("no client is connected")
            if wait_for_result:
                self._pending[method_id] = call
            self._send(
                protocol.envelope(
                    protocol.INVOKE_METHOD,
                    {
                        "methodId": method_id,
                        "methodName": method,
                        "controlId": control_id,
                        "arguments": texts,
                    },
                )
            )
        if not wait_for_result:
            return None
        if not call.done.wait(timeout):
            with self._lock:
                self._pending.pop(method_id, None)
            raise TimeoutError(f"no result of {method!r} within {timeout} s")
        if call.lost:
            raise ConnectionError(f"the client left before answering {method!r}")
        if call.error:
            raise MethodError(call.error)
        return call.result


# Registration members kept as page attributes (the names the client itself
# writes them under).
_REGISTRATION_ATTRS = (
    ("pageRoute", "route"),
    ("pageWidth", "width"),
    ("pageHeight", "height"),
    ("windowWidth", "windowwidth"),
    ("windowHeight", "windowheight"),
    ("windowTop", "windowtop"),
    ("windowLeft", "windowleft"),
    ("media", "media"),
    ("platformBrightness", "platformbrightness"),
)


def _call(function, argument):
    """Calls a function of the app; a coroutine function runs to its end."""
    if inspect.iscoroutinefunction(function):
        return asyncio.run(function(argument))
    return function(argument)


def _object(payload: Any) -> dict:
    if not isinstance(payload, dict):
        raise protocol.ProtocolError("payload is not a JSON object")
    return payload


def _exit_code(stop: SystemExit) -> int:
    code = stop.code
    if code is None:
        return 0
    return code if isinstance(code, int) else 1


def _longest_increasing(values: list[int]) -> set[int]:
    """Indices of one longest strictly increasing subsequence of `values`."""
    import bisect

    tails: list[int] = []  # value at the end of the best run of each length
    tail_index: list[int] = []
    previous = [-1] * len(values)
    for i, value in enumerate(values):
        at = bisect.bisect_left(tails, value)
        if at == len(tails):
            tails.append(value)
            tail_index.append(i)
        else:
            tails[at] = value
            tail_index[at] = i
        previous[i] = tail_index[at - 1] if at > 0 else -1
    result = set()
    i = tail_index[-1] if tail_index else -1
    while i >= 0:
        result.add(i)
        i = previous[i]
    return result
