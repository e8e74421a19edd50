import struct
import unittest

from torvo import protocol
from torvo.controls import Control, Text


def frame(data: bytes) -> bytes:
    return struct.pack(">I", len(data)) + data


class FrameReaderTest(unittest.TestCase):
    def test_splits_and_joins_frames(self):
        a, b = frame(b'{"a":1}'), frame(b'{"b":2}')
        cases = [
            ("two frames in one block", [a + b], ['{"a":1}', '{"b":2}']),
            ("header split 2+2, body apart", [a[:2], a[2:4], a[4:]], ['{"a":1}']),
            ("empty frame skipped", [frame(b"") + a], ['{"a":1}']),
            ("byte by byte", [bytes([x]) for x in a], ['{"a":1}']),
            ("utf-8 body", [frame("é".encode())], ["é"]),
        ]
        for label, blocks, expected in cases:
            with self.subTest(label):
                reader = protocol.FrameReader()
                texts = []
                for block in blocks:
                    texts += reader.feed(block)
                self.assertEqual(texts, expected)

    def test_oversized_frame_is_refused(self):
        reader = protocol.FrameReader(max_frame=10)
        with self.assertRaises(protocol.ProtocolError):
            reader.feed(struct.pack(">I", 11))

    def test_sent_text_is_ascii_and_length_counts_bytes(self):
        text = protocol.encode_message(protocol.envelope("x", {"v": "é✓"}))
        self.assertTrue(text.isascii())
        data = protocol.frame("é")
        self.assertEqual(struct.unpack(">I", data[:4])[0], 2)


class ValueTextTest(unittest.TestCase):
    def test_text_forms(self):
        cases = [
            (True, "true"),
            (False, "false"),
            (3, "3"),
            (800.0, "800.0"),
            (1.5, "1.5"),
            (0.1, "0.1"),
            (float("inf"), "inf"),
            ("x", "x"),
            ({"a": [1, 2]}, '{"a":[1,2]}'),
            (None, None),
        ]
        for value, text in cases:
            with self.subTest(value=value):
                self.assertEqual(protocol.to_text(value), text)
        for bad in (float("nan"), object()):
            with self.subTest(bad=bad), self.assertRaises((ValueError, TypeError)):
                protocol.to_text(bad)

    def test_attributes_children_and_handlers_from_keywords(self):
        label = Text("hi")
        control = Control(
            "textfield", bgColor="red", keyboardType="email", label=label, on_change=print
        )
        self.assertEqual(control.attrs, {"bgcolor": "red", "keyboardtype": "email", "onchange": "true"})
        self.assertEqual(control.children, [label])
        self.assertEqual(label.slot, "label")
        control.on_change = None
        control.bgcolor = ""
        self.assertEqual(control.attrs, {"keyboardtype": "email"})
        # a control moved from a named slot to the unnamed children loses the name
        control.controls.append(control.child("label"))
        control.set_child("label", None)
        self.assertEqual([c.slot for c in control.children], [None])
        self.assertEqual(Control("row", [Control("text", slot="leading")]).children[0].slot, "leading")
        for reserved in ("i", "t", "C"):
            with self.subTest(reserved=reserved), self.assertRaises(ValueError):
                control.set(reserved, "x")


class EnvironmentTest(unittest.TestCase):
    def test_reads_what_the_client_sets(self):
        from torvo.env import Environment

        environment = Environment.read({
            "TORVO_APP_STORAGE_DATA": "/d", "TORVO_APP_STORAGE_TEMP": "/t",
            "TORVO_APP_CONSOLE": "/t/console.log", "TORVO_PLATFORM": "linux",
            "TORVO_SERVER_PORT": "4321", "TORVO_PYTHON_CALLBACK_SOCKET_ADDR": "127.0.0.1:9",
        })
        self.assertEqual((environment.storage_data, environment.platform, environment.server_port),
                         ("/d", "linux", 4321))
        self.assertTrue(environment.under_client)
        alone = Environment.read({})
        self.assertEqual((alone.server_port, alone.under_client), (None, False))
        for bad in ("x", "0", "70000"):
            with self.subTest(port=bad), self.assertRaises(ValueError):
                Environment.read({"TORVO_SERVER_PORT": bad})


if __name__ == "__main__":
    unittest.main()
