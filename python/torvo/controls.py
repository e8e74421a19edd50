"""Controls: Python objects that mirror the client's control tree."""

from __future__ import annotations

import itertools
import json
import threading
from typing import Any, Callable, Iterable

from . import protocol

# Type names the client renders as controls of their own. Parts of other
# controls (segments, chart data, canvas shapes and the like) have further
# type names; `Control` accepts any name.
KNOWN_TYPES = frozenset(
    """
    alertdialog animatedswitcher appbar autocomplete autofillgroup banner barchart
    bottomappbar bottomsheet canvas card checkbox chip circleavatar clipboard column
    container cupertinoactionsheet cupertinoactionsheetaction cupertinoactivityindicator
    cupertinoalertdialog cupertinoappbar cupertinobottomsheet cupertinobutton
    cupertinocheckbox cupertinocontextmenu cupertinocontextmenuaction
    cupertinodatepicker cupertinodialogaction cupertinolisttile cupertinonavigationbar
    cupertinopicker cupertinoradio cupertinosegmentedbutton cupertinoslider
    cupertinoslidingsegmentedbutton cupertinoswitch cupertinotextfield
    cupertinotimerpicker datacell datacolumn datarow datatable datepicker dismissible
    divider draggable dragtarget dropdown elevatedbutton expansionpanellist
    expansiontile filepicker filledbutton filledtonalbutton floatingactionbutton
    gesturedetector gridview hapticfeedback icon iconbutton image interactiveviewer
    linechart listtile listview markdown menubar menuitembutton mergesemantics
    navigationbar navigationdrawer navigationdrawerdestination navigationrail offstage
    outlinedbutton page pagelet piechart placeholder popupmenubutton progressbar
    progressring radio radiogroup rangeslider responsiverow row safearea searchbar
    segmentedbutton selectionarea semantics semanticsservice shadermask shakedetector
    slider snackbar stack submenubutton switch tabs text textbutton textfield textspan
    timepicker torvoapp transparentpointer verticaldivider view windowdragarea
    """.split()
)

_next_id = itertools.count(1)
_id_lock = threading.Lock()


def _new_id() -> str:
    with _id_lock:
        return f"_{next(_next_id)}"


def _is_control_list(value: Any) -> bool:
    return (
        isinstance(value, (list, tuple))
        and len(value) > 0
        and all(isinstance(v, Control) for v in value)
    )


def gate_attribute(event: str) -> str:
    """The boolean attribute that asks the client to send `event`."""
    return "on" + event.replace("_", "").lower()


class Event:
    """One event the client sent for a control."""

    def __init__(self, control: "Control", name: str, data: str, page: Any):
        self.control = control
        self.name = name
        self.data = data
        self.page = page

    def json(self) -> Any:
        """The event data decoded as JSON (structured events send JSON text)."""
        return json.loads(self.data)

    def __repr__(self) -> str:
        return f"Event({self.control.id!r}, {self.name!r}, {self.data!r})"


class Attr:
    """A typed attribute of a control class: `value = Attr("value", bool)`."""

    def __init__(self, name: str, kind: type = str, default: Any = None):
        self.key = protocol.attr_key(name)
        self.kind = kind
        self.default = default

    def __set_name__(self, owner, name):
        self.name = name

    def __get__(self, obj, owner=None):
        if obj is None:
            return self
        text = obj._attrs.get(self.key)
        if self.kind is bool:
            return protocol.parse_bool(text, self.default)
        if self.kind is float:
            return protocol.parse_float(text, self.default)
        if self.kind is int:
            return protocol.parse_int(text, self.default)
        if self.kind is object:
            return self.default if text is None else json.loads(text)
        return self.default if text is None else text

    def __set__(self, obj, value):
        obj.set(self.key, value)


class Control:
    """One node of the control tree.

    Keyword arguments become attributes (named as the client spells them,
    camelCase or lower case: `bgcolor`, `keyboardType`), named child controls
    (a control or a list of controls: `content=Text("hi")`, `action=[...]`)
    or event handlers (`on_click=handler`, which also sets the gate attribute
    "onclick"). Unnamed children go in `controls`; `slot` names this control
    among its parent's unnamed children.
    """

    def __init__(
        self,
        type: str,
        controls: Iterable["Control"] | None = None,
        *,
        slot: str | None = None,
        **props: Any,
    ):
        object.__setattr__(self, "_type", type.lower())
        object.__setattr__(self, "_id", _new_id())
        object.__setattr__(self, "_slot", slot)
        object.__setattr__(self, "_own_slot", slot)  # the slot when among `controls`
        object.__setattr__(self, "_attrs", {})
        object.__setattr__(self, "_named", {})
        object.__setattr__(self, "_controls", list(controls or []))
        object.__setattr__(self, "_handlers", {})
        object.__setattr__(self, "_page", None)
        for key, value in props.items():
            setattr(self, key, value)

    # identity -----------------------------------------------------------

    @property
    def id(self) -> str:
        return self._id

    @property
    def type(self) -> str:
        return self._type

    @property
    def slot(self) -> str | None:
        """The child name under which the parent holds this control, or None."""
        return self._slot

    @property
    def page(self):
        """The page this control was last sent with, or None."""
        return self._page

    # children -----------------------------------------------------------

    @property
    def controls(self) -> list["Control"]:
        """Unnamed children, in order; change the list and call update()."""
        return self._controls

    @controls.setter
    def controls(self, value: Iterable["Control"]):
        object.__setattr__(self, "_controls", list(value))

    @property
    def children(self) -> list["Control"]:
        """All children as sent: named ones first, then `controls`."""
        result = []
        for slot, value in self._named.items():
            for child in value if isinstance(value, list) else [value]:
                object.__setattr__(child, "_slot", slot)
                result.append(child)
        for child in self._controls:
            object.__setattr__(child, "_slot", child._own_slot)
            result.append(child)
        return result

    def set_child(self, slot: str, value: "Control | Iterable[Control] | None"):
        """Puts one control or a list of controls under a child name."""
        if value is None:
            self._named.pop(slot, None)
        elif isinstance(value, Control):
            self._named[slot] = value
        else:
            value = list(value)
            if not all(isinstance(v, Control) for v in value):
                raise TypeError(f"children named {slot!r} must be controls")
            self._named[slot] = value

    def child(self, slot: str):
        return self._named.get(slot)

    # attributes ---------------------------------------------------------

    @property
    def attrs(self) -> dict[str, str]:
        """A copy of the attributes as sent (lower-case name → text)."""
        return dict(self._attrs)

    def get(self, name: str, default: str | None = None) -> str | None:
        return self._attrs.get(protocol.attr_key(name), default)

    def set(self, name: str, value: Any):
        """Sets an attribute; None or "" removes it."""
        key = protocol.attr_key(name)
        text = protocol.to_text(value)
        if text is None or text == "":
            self._attrs.pop(key, None)
        else:
            self._attrs[key] = text

    def __getitem__(self, name: str) -> str | None:
        return self.get(name)

    def __setitem__(self, name: str, value: Any):
        self.set(name, value)

    def __setattr__(self, name: str, value: Any):
        if name.startswith("_") or hasattr(type(self), name):
            object.__setattr__(self, name, value)
        elif name.startswith("on_") and (value is None or callable(value)):
            self.on(name[3:], value)
        elif isinstance(value, Control) or _is_control_list(value):
            self.set_child(name, value)
        elif name in self._named and (value is None or value == []):
            self.set_child(name, None)
        else:
            self.set(name, value)

    def __getattr__(self, name: str):
        if name.startswith("_"):
            raise AttributeError(name)
        if name.startswith("on_"):
            handlers = self._handlers.get(name[3:])
            return handlers[0] if handlers else None
        if name in self._named:
            return self._named[name]
        return self._attrs.get(protocol.attr_key(name))

    # events -------------------------------------------------------------

    def on(self, event: str, handler: Callable[[Event], Any] | None):
        """Sets the handler of an event (None removes it).

        The client sends several events only when asked to through a boolean
        attribute named after the handler ("onChange", "onHover"); it is set
        here as the handler comes and goes.
        """
        if handler is None:
            self._handlers.pop(event, None)
            self._attrs.pop(gate_attribute(event), None)
        else:
            self._handlers[event] = [handler]
            self._attrs[gate_attribute(event)] = "true"
        return handler

    def handlers(self, event: str) -> list[Callable[[Event], Any]]:
        return list(self._handlers.get(event, ()))

    # session ------------------------------------------------------------

    def update(self):
        """Sends what changed on the page this control belongs to."""
        if self._page is None:
            raise RuntimeError(f"control {self._id} is not on a page yet")
        self._page.update()

    def invoke_method(self, method: str, arguments: dict | None = None, **options):
        """Calls a method of this control on the client; see Page.invoke_method."""
        if self._page is None:
            raise RuntimeError(f"control {self._id} is not on a page yet")
        return self._page.invoke_method(method, arguments, control_id=self._id, **options)

    def __repr__(self) -> str:
        return f"{type(self).__name__}({self._type!r}, id={self._id!r})"


def _simple(type_name: str, doc: str, first: str | None = None, **typed: Attr):
    """Builds a convenience class for one control type."""

    def __init__(self, *args, **props):
        if first is not None and args and not isinstance(args[0], (list, tuple)):
            props.setdefault(first, args[0])
            args = args[1:]
        Control.__init__(self, type_name, *args, **props)

    namespace = {"__init__": __init__, "__doc__": doc, **typed}
    return type(type_name.capitalize(), (Control,), namespace)


Text = _simple("text", "A run of text: Text(value, size=20).", "value", value=Attr("value", str, ""))
Icon = _simple("icon", "An icon by name: Icon(name, size=24).", "name")
Image = _simple("image", "A picture: Image(src).", "src")
Divider = _simple("divider", "A horizontal line.")
ProgressBar = _simple("progressbar", "A linear progress indicator.", "value")
ProgressRing = _simple("progressring", "A circular progress indicator.", "value")
Markdown = _simple("markdown", "A markdown document.", "value")

ElevatedButton = _simple("elevatedbutton", "A button: ElevatedButton(text, on_click=...).", "text")
FilledButton = _simple("filledbutton", "A filled button.", "text")
FilledTonalButton = _simple("filledtonalbutton", "A filled tonal button.", "text")
OutlinedButton = _simple("outlinedbutton", "An outlined button.", "text")
TextButton = _simple("textbutton", "A text button.", "text")
IconButton = _simple("iconbutton", "A button showing an icon: IconButton(icon).", "icon")
FloatingActionButton = _simple("floatingactionbutton", "A floating action button.", "text")

TextField = _simple(
    "textfield",
    "A text field; `value` follows what the user types.",
    "value",
    value=Attr("value", str, ""),
)
Checkbox = _simple(
    "checkbox",
    "A checkbox: Checkbox(label, value=False); `value` is None when indeterminate.",
    "label",
    value=Attr("value", bool, False),
)
Switch = _simple("switch", "A switch: Switch(label, value=False).", "label", value=Attr("value", bool, False))
Slider = _simple("slider", "A slider over min..max.", None, value=Attr("value", float, 0.0))
Dropdown = _simple("dropdown", "A drop-down choice; its options are children.", None)

Row = _simple("row", "Children side by side: Row([a, b], spacing=10).")
Column = _simple("column", "Children one below the other.")
Stack = _simple("stack", "Children on top of each other.")
ListView = _simple("listview", "A scrolling list.")
GridView = _simple("gridview", "A scrolling grid.")
ResponsiveRow = _simple("responsiverow", "A row of columns that wraps by page width.")


class Container(Control):
    """A box around one child: Container(content, padding=10, bgcolor="blue")."""

    def __init__(self, content: Control | None = None, **props):
        Control.__init__(self, "container", **props)
        if content is not None:
            self.set_child("content", content)


class Card(Control):
    """A material card around one child."""

    def __init__(self, content: Control | None = None, **props):
        Control.__init__(self, "card", **props)
        if content is not None:
            self.set_child("content", content)


class AppBar(Control):
    """The bar at the top of a view: AppBar(title=Text("..."), action=[...])."""

    def __init__(self, **props):
        Control.__init__(self, "appbar", **props)


class View(Control):
    """One screen of the page; `route` tells views apart."""

    route = Attr("route", str)

    def __init__(self, route: str | None = None, controls=None, **props):
        Control.__init__(self, "view", controls, **props)
        if route is not None:
            self.route = route


def create(type_name: str, controls=None, **props) -> Control:
    """A control of any type by name: create("navigationrail", selected_index=0)."""
    return Control(type_name, controls, **props)
