"""The environment the client gives the Python program it starts."""

from __future__ import annotations

import os
from dataclasses import dataclass
from typing import Mapping


@dataclass(frozen=True)
class Environment:
    """What the client's start-up told this program; all None when the
    program was started some other way."""

    storage_data: str | None  # a directory for the app's own data
    storage_temp: str | None  # a directory for temporary files
    console_log: str | None  # where standard output and error go
    platform: str | None  # the client's platform ("linux")
    server_port: int | None  # the port to serve the UI session on
    callback_address: str | None  # where the start-up script reports the exit code

    @property
    def under_client(self) -> bool:
        """Whether the client started this program (and waits for its exit code)."""
        return bool(self.callback_address)

    @classmethod
    def read(cls, environ: Mapping[str, str] | None = None) -> "Environment":
        environ = os.environ if environ is None else environ

        def text(name):
            return environ.get(name) or None

        port = text("TORVO_SERVER_PORT")
        if port is not None:
            try:
                port = int(port)
            except ValueError:
                raise ValueError(f"TORVO_SERVER_PORT is not a port number: {port!r}") from None
            if not 0 < port < 65536:
                raise ValueError(f"TORVO_SERVER_PORT is out of range: {port}")
        return cls(
            storage_data=text("TORVO_APP_STORAGE_DATA"),
            storage_temp=text("TORVO_APP_STORAGE_TEMP"),
            console_log=text("TORVO_APP_CONSOLE"),
            platform=text("TORVO_PLATFORM"),
            server_port=port,
            callback_address=text("TORVO_PYTHON_CALLBACK_SOCKET_ADDR"),
        )
