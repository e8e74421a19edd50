"""A small WebSocket server side (RFC 6455): handshake and frames."""

from __future__ import annotations

import base64
import hashlib
import socket
import struct

from .protocol import MAX_FRAME_BYTES, ProtocolError

_GUID = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11"
_MAX_HEADER_BYTES = 16 * 1024

OP_CONTINUATION, OP_TEXT, OP_BINARY, OP_CLOSE, OP_PING, OP_PONG = 0x0, 0x1, 0x2, 0x8, 0x9, 0xA


class Closed(Exception):
    """The peer closed the WebSocket."""


def accept_key(key: str) -> str:
    digest = hashlib.sha1((key + _GUID).encode("ascii")).digest()
    return base64.b64encode(digest).decode("ascii")


def read_request(sock: socket.socket, start: bytes) -> tuple[str, str, dict[str, str]]:
    """Reads an HTTP request head; returns (method, path, headers in lower case)."""
    data = bytearray(start)
    while b"\r\n\r\n" not in data:
        if len(data) > _MAX_HEADER_BYTES:
            raise ProtocolError("HTTP request head too long")
        chunk = sock.recv(4096)
        if not chunk:
            raise ProtocolError("connection closed inside the HTTP request head")
        data += chunk
    head = bytes(data).split(b"\r\n\r\n", 1)[0].decode("latin-1")
    lines = head.split("\r\n")
    parts = lines[0].split(" ")
    if len(parts) != 3:
        raise ProtocolError(f"malformed request line {lines[0]!r}")
    headers = {}
    for line in lines[1:]:
        name, sep, value = line.partition(":")
        if sep:
            headers[name.strip().lower()] = value.strip()
    return parts[0], parts[1], headers


def handshake_response(headers: dict[str, str]) -> bytes:
    return (
        "HTTP/1.1 101 Switching Protocols\r\n"
        "Upgrade: websocket\r\n"
        "Connection: Upgrade\r\n"
        f"Sec-WebSocket-Accept: {accept_key(headers['sec-websocket-key'])}\r\n\r\n"
    ).encode("ascii")


def is_upgrade(method: str, headers: dict[str, str]) -> bool:
    return (
        method == "GET"
        and headers.get("upgrade", "").lower() == "websocket"
        and "upgrade" in headers.get("connection", "").lower()
        and headers.get("sec-websocket-version") == "13"
        and bool(headers.get("sec-websocket-key"))
    )


def plain_response(status: str, text: str) -> bytes:
    body = text.encode("utf-8")
    return (
        f"HTTP/1.1 {status}\r\nContent-Type: text/plain; charset=utf-8\r\n"
        f"Content-Length: {len(body)}\r\nConnection: close\r\n\r\n"
    ).encode("ascii") + body


def encode_frame(opcode: int, payload: bytes) -> bytes:
    """One final, unmasked frame (a server does not mask)."""
    head = bytes([0x80 | opcode])
    n = len(payload)
    if n < 126:
        head += bytes([n])
    elif n < 1 << 16:
        head += bytes([126]) + struct.pack(">H", n)
    else:
        head += bytes([127]) + struct.pack(">Q", n)
    return head + payload


def _unmask(data: bytes, mask: bytes) -> bytes:
    n = len(data)
    key = (mask * (n // 4 + 1))[:n]
    return (int.from_bytes(data, "big") ^ int.from_bytes(key, "big")).to_bytes(n, "big")


class FrameReader:
    """Reads the messages of a WebSocket from a socket, answering pings."""

    def __init__(self, sock: socket.socket, send_raw, max_message: int = MAX_FRAME_BYTES):
        self._sock = sock
        self._send_raw = send_raw
        self._buffer = bytearray()
        self._max = max_message

    def _take(self, n: int) -> bytes:
        while len(self._buffer) < n:
            chunk = self._sock.recv(65536)
            if not chunk:
                raise Closed()
            self._buffer += chunk
        data = bytes(self._buffer[:n])
        del self._buffer[:n]
        return data

    def read_message(self) -> str:
        """The next text message; raises Closed at the end."""
        parts: list[bytes] = []
        size = 0
        while True:
            b0, b1 = self._take(2)
            fin, opcode = b0 & 0x80, b0 & 0x0F
            if not b1 & 0x80:
                raise ProtocolError("unmasked frame from the client")
            n = b1 & 0x7F
            if n == 126:
                (n,) = struct.unpack(">H", self._take(2))
            elif n == 127:
                (n,) = struct.unpack(">Q", self._take(8))
            if n > self._max or size + n > self._max:
                raise ProtocolError(f"message over {self._max} bytes")
            mask = self._take(4)
            payload = _unmask(self._take(n), mask)
            if opcode == OP_PING:
                self._send_raw(encode_frame(OP_PONG, payload))
            elif opcode == OP_PONG:
                pass
            elif opcode == OP_CLOSE:
                self._send_raw(encode_frame(OP_CLOSE, payload[:2]))
                raise Closed()
            elif opcode in (OP_TEXT, OP_BINARY, OP_CONTINUATION):
                if (opcode == OP_CONTINUATION) != bool(parts):
                    raise ProtocolError("fragment out of order")
                parts.append(payload)
                size += n
                if fin:
                    return b"".join(parts).decode("utf-8", errors="replace")
            else:
                raise ProtocolError(f"unknown opcode {opcode}")
