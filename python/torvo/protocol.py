"""Wire format: message envelopes, length-prefixed frames and attribute texts."""

from __future__ import annotations

import enum
import json
import math
import struct
from typing import Any

# Actions the client sends.
REGISTER_WEB_CLIENT = "registerWebClient"
PAGE_EVENT_FROM_WEB = "pageEventFromWeb"
UPDATE_CONTROL_PROPS = "updateControlProps"
# Actions only this side sends.
APP_BECOME_ACTIVE = "appBecomeActive"
APP_BECOME_INACTIVE = "appBecomeInactive"
SESSION_CRASHED = "sessionCrashed"
INVOKE_METHOD = "invokeMethod"
ADD_PAGE_CONTROLS = "addPageControls"
REPLACE_PAGE_CONTROLS = "replacePageControls"
PAGE_CONTROLS_BATCH = "pageControlsBatch"
APPEND_CONTROL_PROPS = "appendControlProps"
CLEAN_CONTROL = "cleanControl"
REMOVE_CONTROL = "removeControl"

# Keys of a control's JSON form that are not attributes.
RESERVED_KEYS = frozenset({"i", "p", "t", "c", "n"})

# Frames larger than this are refused: the peer is out of step or hostile.
MAX_FRAME_BYTES = 64 * 1024 * 1024


class ProtocolError(Exception):
    """A message or frame from the client that cannot be read."""


def envelope(action: str, payload: Any) -> dict:
    return {"action": action, "payload": payload}


def encode_message(message: dict) -> str:
    """JSON text of a message; everything outside ASCII is escaped.

    The client reads a frame one byte per character, so only escaped text
    survives the trip intact.
    """
    return json.dumps(message, ensure_ascii=True, separators=(",", ":"))


def decode_message(text: str) -> tuple[str, Any]:
    """Returns (action, payload) of a received message text."""
    try:
        message = json.loads(text)
    except ValueError as error:
        raise ProtocolError(f"not JSON: {error}") from None
    if not isinstance(message, dict):
        raise ProtocolError("message is not a JSON object")
    action = message.get("action")
    if not isinstance(action, str):
        raise ProtocolError("message without an action name")
    return action, message.get("payload")


def frame(text: str) -> bytes:
    data = text.encode("utf-8")
    return struct.pack(">I", len(data)) + data


class FrameReader:
    """Splits a byte stream into the texts of length-prefixed frames."""

    def __init__(self, max_frame: int = MAX_FRAME_BYTES):
        self._buffer = bytearray()
        self._max = max_frame

    def feed(self, data: bytes) -> list[str]:
        """Adds received bytes; returns the texts of the frames now complete.

        Raises ProtocolError for a frame longer than the limit; the stream
        cannot be resynchronised after that.
        """
        self._buffer += data
        texts = []
        while len(self._buffer) >= 4:
            (length,) = struct.unpack_from(">I", self._buffer)
            if length > self._max:
                raise ProtocolError(f"frame of {length} bytes exceeds the limit")
            if len(self._buffer) < 4 + length:
                break
            payload = bytes(self._buffer[4 : 4 + length])
            del self._buffer[: 4 + length]
            if length == 0:
                continue
            texts.append(payload.decode("utf-8", errors="replace"))
        return texts


def to_text(value: Any) -> str | None:
    """Text form of an attribute or argument value; None means absent."""
    if value is None:
        return None
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, enum.Enum):
        return to_text(value.value)
    if isinstance(value, str):
        return value
    if isinstance(value, int):
        return str(value)
    if isinstance(value, float):
        if math.isnan(value):
            raise ValueError("NaN has no text form")
        if math.isinf(value):
            if value < 0:
                raise ValueError("negative infinity has no text form")
            return "inf"
        return repr(value)
    if isinstance(value, (dict, list, tuple)):
        return json.dumps(value, ensure_ascii=False, separators=(",", ":"))
    raise TypeError(f"cannot send a value of type {type(value).__name__}")


def attr_key(name: str) -> str:
    """Wire name of an attribute: its name in lower case."""
    key = name.lower()
    if not key or key in RESERVED_KEYS:
        raise ValueError(f"{name!r} cannot be used as an attribute name")
    return key


def parse_bool(text: str | None, default: bool | None = False) -> bool | None:
    if text is None or text == "":
        return default
    return text.lower() == "true"


def parse_float(text: str | None, default: float | None = None) -> float | None:
    return _parse(float, text, default)


def parse_int(text: str | None, default: int | None = None) -> int | None:
    return _parse(int, text, default)


def _parse(kind, text, default):
    if text is None or text == "":
        return default
    try:
        return kind(text)
    except ValueError:
        return default
