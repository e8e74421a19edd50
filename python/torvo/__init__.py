"""Torvo: write a desktop app's user interface in Python.

    import torvo

    def main(page):
        count = torvo.Text("0")
        def add(e):
            count.value = str(int(count.value) + 1)
            page.update()
        page.add(count, torvo.ElevatedButton("Add", on_click=add))

    torvo.app(main)
"""

from .controls import (
    KNOWN_TYPES,
    AppBar,
    Attr,
    Card,
    Checkbox,
    Column,
    Container,
    Control,
    Divider,
    Dropdown,
    ElevatedButton,
    Event,
    FilledButton,
    FilledTonalButton,
    FloatingActionButton,
    GridView,
    Icon,
    IconButton,
    Image,
    ListView,
    Markdown,
    OutlinedButton,
    ProgressBar,
    ProgressRing,
    ResponsiveRow,
    Row,
    Slider,
    Stack,
    Switch,
    Text,
    TextButton,
    TextField,
    View,
    create,
)
from .env import Environment
from .page import ClientStorage, Page, Window
from .protocol import ProtocolError
from .server import Server, app
from .session import MethodError, Session

__all__ = [name for name in dir() if not name.startswith("_")]
