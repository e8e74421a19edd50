"""The page: root of the control tree, its views, overlays and window."""

from __future__ import annotations

import json
from typing import Any

from . import protocol
from .controls import Attr, Control, View

# Page events named in camelCase on the wire, reachable as on_media_change etc.
_EVENT_ALIASES = {
    "media_change": "mediaChange",
    "platform_brightness_change": "platformBrightnessChange",
}


class Window:
    """The desktop window, driven through the page's "window…" attributes.

    Setting a property asks the client to change the window (call
    page.update() to send it); reading gives what the client last reported.
    """

    _BOOLS = (
        "fullScreen minimized maximized shadow minimizable maximizable alwaysOnTop "
        "alwaysOnBottom resizable movable preventClose titleBarHidden "
        "titleBarButtonsHidden visible focused skipTaskBar frameless"
    ).split()
    _NUMBERS = (
        "width height minWidth minHeight maxWidth maxHeight top left opacity progressBar"
    ).split()
    _TEXTS = "bgcolor alignment badgeLabel icon".split()

    def __init__(self, page: "Page"):
        object.__setattr__(self, "_page", page)

    @staticmethod
    def _key(name: str) -> str:
        return "window" + name[0].upper() + name[1:]

    def __getattr__(self, name: str):
        page = self._page
        if name in self._BOOLS:
            return protocol.parse_bool(page.get(self._key(name)), None)
        if name in self._NUMBERS:
            return protocol.parse_float(page.get(self._key(name)))
        if name in self._TEXTS:
            return page.get(self._key(name))
        raise AttributeError(name)

    def __setattr__(self, name: str, value: Any):
        if name not in self._BOOLS + self._NUMBERS + self._TEXTS:
            raise AttributeError(f"the window has no property {name!r}")
        self._page.set(self._key(name), value)

    def center(self):
        """Centers the window at the next update (each call centers once)."""
        self._page._tokens += 1
        self._page.set("windowCenter", str(self._page._tokens))

    def close(self):
        """Closes the window at the next update."""
        self._page._tokens += 1
        self._page.set("windowClose", str(self._page._tokens))

    def to_front(self):
        """Brings the window to the front now."""
        self._page.invoke_method("windowToFront", wait_for_result=False)


class ClientStorage:
    """Text values kept by the client between runs, under keys of our choice."""

    def __init__(self, page: "Page"):
        self._page = page

    def _call(self, operation: str, **arguments):
        result = self._page.invoke_method("clientStorage:" + operation, arguments)
        return None if result is None else json.loads(result)

    def set(self, key: str, value: str) -> bool:
        return bool(self._call("set", key=key, value=value))

    def get(self, key: str) -> str | None:
        return self._call("get", key=key)

    def contains_key(self, key: str) -> bool:
        return bool(self._call("containskey", key=key))

    def get_keys(self, key_prefix: str = "") -> list[str]:
        return self._call("getkeys", key_prefix=key_prefix) or []

    def remove(self, key: str) -> bool:
        return bool(self._call("remove", key=key))

    def clear(self) -> bool:
        return bool(self._call("clear"))


class Page(Control):
    """The root control "page" of a session.

    `page.views` are its screens (one to start with); `page.controls` and
    `page.add()` work on the first view; `page.overlay` holds dialogs, snack
    bars and the other controls that float over the views. `client_platform`
    is the platform the client registered from ("linux"); the attribute
    `platform` sets the platform the page renders for.
    """

    title = Attr("title", str)
    route = Attr("route", str)
    width = Attr("width", float)
    height = Attr("height", float)
    theme_mode = Attr("themeMode", str)
    platform = Attr("platform", str)
    platform_brightness = Attr("platformBrightness", str)

    def __init__(self, session):
        Control.__init__(self, "page")
        object.__setattr__(self, "_id", "page")
        object.__setattr__(self, "_session", session)
        object.__setattr__(self, "_views", [View()])
        object.__setattr__(self, "_offstage", Control("offstage"))
        object.__setattr__(self, "_tokens", 0)
        object.__setattr__(self, "window", Window(self))
        object.__setattr__(self, "client_storage", ClientStorage(self))
        object.__setattr__(self, "client_platform", "")

    @property
    def session_id(self) -> str:
        return self._session.id

    @property
    def views(self) -> list[View]:
        return self._views

    @views.setter
    def views(self, value):
        object.__setattr__(self, "_views", list(value))

    @property
    def view(self) -> View:
        """The first view, which `controls` and `add()` work on."""
        return self._views[0]

    @property
    def controls(self) -> list[Control]:
        return self.view.controls

    @controls.setter
    def controls(self, value):
        self.view.controls = value

    @property
    def overlay(self) -> list[Control]:
        return self._offstage.controls

    @property
    def children(self) -> list[Control]:
        result = list(self._views)
        if self._offstage.controls:
            result.append(self._offstage)
        return result

    @property
    def media(self) -> Any:
        text = self.get("media")
        return None if text is None else json.loads(text)

    def on(self, event, handler):
        return Control.on(self, _EVENT_ALIASES.get(event, event), handler)

    def add(self, *controls: Control):
        """Appends controls to the first view and sends the change."""
        self.view.controls.extend(controls)
        self.update()

    def remove(self, *controls: Control):
        for control in controls:
            self.view.controls.remove(control)
        self.update()

    def clean(self):
        self.view.controls.clear()
        self.update()

    def go(self, route: str):
        """Changes the route; the client answers with "route_change"."""
        self.route = route
        self.update()

    def update(self):
        """Sends every change of the tree since the last update."""
        self._session.update()

    def invoke_method(
        self,
        method: str,
        arguments: dict | None = None,
        *,
        control_id: str = "",
        wait_for_result: bool = True,
        timeout: float = 10.0,
    ) -> str | None:
        """Calls a method on the client and returns its result text.

        Raises MethodError with the client's error text, TimeoutError when no
        result comes within `timeout` seconds and ConnectionError when no
        client is connected or it leaves before answering. Methods that answer
        nothing must be called with wait_for_result=False.
        """
        return self._session.invoke_method(
            method, arguments or {}, control_id, wait_for_result, timeout
        )

    def set_clipboard(self, text: str):
        self.invoke_method("setClipboard", {"data": text}, wait_for_result=False)

    def get_clipboard(self) -> str | None:
        return self.invoke_method("getClipboard")

    def launch_url(self, url: str, window_name: str | None = None):
        arguments = {"url": url}
        if window_name is not None:
            arguments["web_window_name"] = window_name
        self.invoke_method("launchUrl", arguments, wait_for_result=False)

    def can_launch_url(self, url: str) -> bool:
        return self.invoke_method("canLaunchUrl", {"url": url}) == "true"

    def exit(self, code: int = 0):
        """Ends the app with this exit code."""
        self._session.request_exit(code)

    def __repr__(self) -> str:
        return f"Page(session={self._session.id!r})"
